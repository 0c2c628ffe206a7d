// The coordinate import: field classification of the four layouts as a table, the byte-order
// mark, long lines read in pieces, the questions for refused points and bad lines, automatic
// names, raw records, and a geodetic-only line converted to grid against PROJ's cs2cs; input
// files made by Python's csv module and by GDAL's ogr2ogr.
#include "ImportTestSupport.h"

#include "program/exchange/CCoordImport.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/raw/CTDSRaw.h"

namespace {

class CoordImportTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        app.utility.SetUnitLen(1, 0);
        app.utility.SetCoordOrder(2); // easting first
    }
    int Import(const std::string& bytes, int layout, wchar_t delimiter = L',', CTDSRaw* raw = nullptr,
               CGPSPosition* engine = nullptr) {
        WriteFile("in.txt", bytes);
        CCoordImport::Options options;
        options.layout = layout;
        options.delimiter = delimiter;
        options.overwrite = overwrite;
        CCoordImport import(imports, raw, engine);
        const int stored = import.ImportFile(L"\\in.txt", options, nullptr);
        replaced = import.ReplacedIds();
        return stored;
    }
    const Pnt& Only() {
        EXPECT_EQ(imports.order.size(), 1u);
        return imports.stored[imports.order.empty() ? "" : imports.order[0]];
    }
    int overwrite = 0;
    bool replaced = false;
};

constexpr double U = UNDEFINED_VALUE;

TEST_F(CoordImportTest, FieldClassification) {
    const std::string longText(70, 'x');
    const struct {
        int layout;
        wchar_t delimiter;
        std::string line;
        const char* id;
        double east, north, elevation;
        const char* desc;
        const char* note;
    } cases[] = {
        // Extended: the empty field is padded to a blank, which counts as absent.
        {CCoordImport::kExtended, L',', "1,100,,50", "1", 100, U, 50, "", ""},
        // Simple: empty fields collapse, so 50 is the second coordinate; no elevation stays undefined.
        {CCoordImport::kSimple, L',', "1,100,,50", "1", 100, 50, U, "", ""},
        {CCoordImport::kSimple, L' ', "7 10 20 . EP:two words", "7", 10, 20, U, "EP", "two words"},
        {CCoordImport::kSimple, L',', "8,10,20,big tree", "8", 10, 20, U, "big tree", ""},
        // With the space delimiter the second word is a later description that replaces the first.
        {CCoordImport::kSimple, L' ', "9 10 20 big tree", "9", 10, 20, U, "tree", ""},
        {CCoordImport::kSimple, L',', "10,1,2,3," + longText, "10", 1, 2, 3, "", ""},
        {CCoordImport::kSimple, L',', ",11,1,2,3", "11", 1, 2, 3, "", ""},
        {CCoordImport::kExtended, L',', "12,1,2,.,desc , note ,,,,,,", "12", 1, 2, U, "desc", "note"},
        {CCoordImport::kExtended, L',', "   ,1,2,3", "QV_Auto_1", 1, 2, 3, "", ""},
        {CCoordImport::kSimple, L',', "pt\xE9,1,2,3", "QV_Auto_1", 1, 2, 3, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        imports = StoredImports();
        ASSERT_EQ(Import(c.line + "\n", c.layout, c.delimiter), 1);
        const Pnt& pnt = Only();
        EXPECT_EQ(pnt.GetIdTxt().narrow(), c.id);
        EXPECT_EQ(pnt.east, c.east);
        EXPECT_EQ(pnt.north, c.north);
        EXPECT_EQ(pnt.elev, c.elevation);
        if (c.line.find(longText) != std::string::npos)
            EXPECT_EQ(pnt.GetDesc().narrow(), std::string(65, 'x'));
        else
            EXPECT_EQ(pnt.GetDesc().narrow(), c.desc);
        EXPECT_EQ(pnt.GetNote().narrow(), c.note);
        EXPECT_EQ(replaced, c.line[0] == 'p');
        EXPECT_EQ(imports.roles[0], CCoordImport::kDefaultRole);
    }
    EXPECT_EQ(questions.shown.size(), 1u) << "the replaced-id message once";
}

TEST_F(CoordImportTest, HeaderLinesEncodingsAndLongLines) {
    EXPECT_EQ(Import("1,1,2,3\n2,1,2,3\n", CCoordImport::kSimpleWithHeader), 1);
    EXPECT_EQ(imports.order, std::vector<std::string>{"2"});

    imports = StoredImports();
    EXPECT_EQ(Import("\xEF\xBB\xBF"
                     "\xC3\xA9"
                     "1,1,2,3\n",
                     CCoordImport::kSimple),
              1);
    EXPECT_EQ(imports.order, std::vector<std::string>{"QV_Auto_1"}) << "UTF-8 é is above 127";

    imports = StoredImports();
    const std::string utf16("\xFF\xFE"
                            "5\0,\0"
                            "1\0,\0"
                            "2\0,\0"
                            "3\0\n\0",
                            18);
    EXPECT_EQ(Import(utf16, CCoordImport::kSimple), 1);
    EXPECT_EQ(imports.order, std::vector<std::string>{"5"});

    // A 1,500-character line arrives as pieces of 998 and 502 characters.
    imports = StoredImports();
    const std::string first = "6,1,2,3," + std::string(990, 'd');
    EXPECT_EQ(Import(first + "7,4,5,6\n", CCoordImport::kSimple), 2);
    EXPECT_EQ(imports.order, (std::vector<std::string>{"6", "7"}));

    // A number cut by the piece's end is read as far as the piece goes.
    imports = StoredImports();
    EXPECT_EQ(Import("9,1," + std::string(990, ' ') + "5,+34\n", CCoordImport::kSimple), 1);
    EXPECT_EQ(imports.stored["9"].north, 5.0);
    EXPECT_EQ(imports.stored["9"].elev, 3.0);
}

TEST_F(CoordImportTest, QuestionsForRefusedPointsAndBadLines) {
    questions.answer = 1;
    EXPECT_EQ(Import("1,1,2,3\n\n1,4,5,6\n2,x,5,6\n3,4\n4,1,1,1\n", CCoordImport::kSimple), 2);
    ASSERT_EQ(questions.asked.size(), 3u);
    EXPECT_NE(questions.asked[0].find(" 2 "), std::string::npos) << questions.asked[0];
    EXPECT_EQ(ids.next, "4+");
    EXPECT_EQ(imports.stored["1"].east, 1.0);

    overwrite = 1;
    questions.asked.clear();
    EXPECT_EQ(Import("1,7,8,9\n", CCoordImport::kSimple), 1);
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_EQ(imports.stored["1"].east, 7.0);

    overwrite = 0;
    questions.answer = 0;
    EXPECT_EQ(Import("1,1,1,1\n9,1,1,1\n", CCoordImport::kSimple), 0) << "No ends the import";
    EXPECT_EQ(Import("", CCoordImport::kSimple), 0);
    CCoordImport import(imports, nullptr, nullptr);
    EXPECT_EQ(import.ImportFile(L"\\missing.txt", {}, nullptr), 0);
}

TEST_F(CoordImportTest, RawRecordsAndGeodeticLineAgainstCs2cs) {
    ASSERT_TRUE(outside::Program("cs2cs"));
    OpenDictionaries();
    WriteFile("job.rw5", "");
    CTDSRaw raw;
    ASSERT_EQ(raw.OpenAndReplay(L"\\job.rw5", 1), 1);
    raw.Close();
    CGPSPosition engine;
    ASSERT_EQ(Import("1,1,2,3,CODE\nG,x,y,,,,34.5,-117.25,100,0.01,0.02,0.03\n", CCoordImport::kExtended,
                     L',', &raw, &engine),
              2);
    const Pnt& g = imports.stored["G"];
    const std::string out = RunCommand("echo 34.5 -117.25 | cs2cs -f %.4f EPSG:4269 EPSG:26911");
    double east = 0, north = 0;
    std::istringstream(out) >> east >> north;
    EXPECT_NEAR(g.east, east, 0.001) << out;
    EXPECT_NEAR(g.north, north, 0.001);
    ASSERT_NE(imports.GetPoint(L"G"), nullptr);

    const std::string records = ReadFile("job.rw5");
    EXPECT_NE(records.find("--Import Coordinate File: \\in.txt"), std::string::npos) << records;
    EXPECT_NE(records.find("SP,PN1,"), std::string::npos) << records;
    EXPECT_NE(records.find("EP,"), std::string::npos) << records;
    EXPECT_NE(records.find("HT100.0000"), std::string::npos) << records;
    EXPECT_NE(records.find("GS,PNG,"), std::string::npos) << records;
}

TEST_F(CoordImportTest, FilesFromPythonCsvAndOgr2ogr) {
    ASSERT_TRUE(outside::Program("python3"));
    ASSERT_TRUE(outside::Program("ogr2ogr"));
    RunPython("import csv\nw = csv.writer(open('" + (root / "py.csv").string() +
              "', 'w', newline=''))\nw.writerow(['id', 'x', 'y', 'z', 'desc'])\n"
              "w.writerow(['1', 10.5, 20.25, 3, 'TREE:oak'])\nw.writerow(['2', 11, 21, '', ''])\n");
    EXPECT_EQ(Import(ReadFile("py.csv"), CCoordImport::kSimpleWithHeader), 2);
    EXPECT_EQ(imports.stored["1"].GetDesc(), L"TREE");
    EXPECT_EQ(imports.stored["1"].GetNote(), L"oak");
    EXPECT_EQ(imports.stored["2"].north, 21.0);

    imports = StoredImports();
    WriteFile("src.csv", "id,x,y,z\n3,1.5,2.5,3.5\n4,5,6,7\n");
    // Typed columns quoted only where needed: the layouts know no quoting.
    RunCommand("ogr2ogr -f CSV -oo AUTODETECT_TYPE=YES -lco STRING_QUOTING=IF_NEEDED '" +
               (root / "ogr.csv").string() + "' '" + (root / "src.csv").string() + "' 2>&1");
    EXPECT_EQ(Import(ReadFile("ogr.csv"), CCoordImport::kExtendedWithHeader), 2);
    EXPECT_EQ(imports.stored["3"].east, 1.5);
    EXPECT_EQ(imports.stored["4"].elev, 7.0);
}

} // namespace
