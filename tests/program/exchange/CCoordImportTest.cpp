// The coordinate import: field classification of the four layouts as a table, the byte-order
// mark, long lines read in pieces, the questions for refused points and bad lines, automatic
// names, raw records, and a geodetic-only line converted to grid against PROJ's cs2cs; input
// files made by Python's csv module and by GDAL's ogr2ogr.
#include "ImportTestSupport.h"

#include <algorithm>

#include "program/exchange/coords/CCoordImport.h"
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
        // Between commas an empty field keeps its place and counts as absent, in every layout.
        {CCoordImport::kExtended, L',', "1,100,,50", "1", 100, U, 50, "", ""},
        {CCoordImport::kSimple, L',', "1,100,,50", "1", 100, U, 50, "", ""},
        // A run of blanks is one delimiter, as in files aligned in columns.
        {CCoordImport::kSimple, L' ', "  2   100.5    50    7  ", "2", 100.5, 50, 7, "", ""},
        {CCoordImport::kSimple, L' ', "7 10 20 . EP:two words", "7", 10, 20, U, "EP", "two words"},
        {CCoordImport::kSimple, L',', "8,10,20,big tree", "8", 10, 20, U, "big tree", ""},
        // With the space delimiter the second word is a later description that replaces the first.
        {CCoordImport::kSimple, L' ', "9 10 20 big tree", "9", 10, 20, U, "tree", ""},
        {CCoordImport::kSimple, L',', "10,1,2,3," + longText, "10", 1, 2, 3, "", ""},
        {CCoordImport::kSimple, L',', ",11,1,2,3", "QV_Auto_1", 11, 1, 2, "3", ""},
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

    // A line longer than a read's 998 characters is one line: its tail is no point of its own.
    imports = StoredImports();
    const std::string first = "6,1,2,3," + std::string(990, 'd');
    EXPECT_EQ(Import(first + "7,4,5,6\n", CCoordImport::kSimple), 1);
    EXPECT_EQ(imports.order, (std::vector<std::string>{"6"}));
    EXPECT_EQ(imports.stored["6"].GetDesc().narrow(), std::string(65, 'd'));

    // Nor is a number cut where a read ends.
    imports = StoredImports();
    EXPECT_EQ(Import("9,1," + std::string(990, ' ') + "5,+34\n", CCoordImport::kSimple), 1);
    EXPECT_EQ(imports.stored["9"].north, 5.0);
    EXPECT_EQ(imports.stored["9"].elev, 34.0);

    // UTF-16 after its big-endian mark.
    imports = StoredImports();
    const std::string utf16be("\xFE\xFF"
                              "\0"
                              "8\0,\0"
                              "1\0,\0"
                              "2\0,\0"
                              "3\0\n",
                              18);
    EXPECT_EQ(Import(utf16be, CCoordImport::kSimple), 1);
    EXPECT_EQ(imports.order, std::vector<std::string>{"8"});
}

TEST_F(CoordImportTest, QuestionsForRefusedPointsAndBadLines) {
    questions.answer = 1;
    EXPECT_EQ(Import("1,1,2,3\n\n1,4,5,6\n2,x,5,6\n3,4\n4,1,1,1\n", CCoordImport::kSimple), 2);
    ASSERT_EQ(questions.choices.size(), 1u); // the id in use: skipped
    EXPECT_NE(questions.choices[0].find(" 2 "), std::string::npos) << questions.choices[0];
    ASSERT_EQ(questions.asked.size(), 2u);
    EXPECT_NE(questions.asked[0].find("Line 3 "), std::string::npos) << questions.asked[0];
    EXPECT_NE(questions.asked[0].find("2,x,5,6"), std::string::npos) << questions.asked[0];
    EXPECT_NE(questions.asked[1].find("Line 4 "), std::string::npos) << questions.asked[1];
    EXPECT_EQ(ids.next, "4+");
    EXPECT_EQ(imports.stored["1"].east, 1.0);
    EXPECT_EQ(Import("5,1,1,1\n6,x\n", CCoordImport::kSimple), 1);
    EXPECT_EQ(ids.next, "5+") << "after the last point stored, not the last line read";

    overwrite = 1;
    questions.asked.clear();
    EXPECT_EQ(Import("1,7,8,9\n", CCoordImport::kSimple), 1);
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_EQ(imports.stored["1"].east, 7.0);

    overwrite = 0;
    questions.choice = CProjectPromptServices::kSecondChoice;
    EXPECT_EQ(Import("1,1,1,1\n9,1,1,1\n", CCoordImport::kSimple), 0) << "End ends the import";
    EXPECT_EQ(ids.next, "") << "no point stored";
    EXPECT_EQ(Import("", CCoordImport::kSimple), 0);
    CCoordImport import(imports, nullptr, nullptr);
    EXPECT_EQ(import.ImportFile(L"\\missing.txt", {}, nullptr), 0);
}

// A file of points the project holds already asks once, at its first such line, and the choice
// holds for the rest of the file; the next import asks again.
TEST_F(CoordImportTest, PointsInUseAreOverwrittenOrSkippedByOneChoiceForTheFile) {
    std::string file, again;
    for (int id = 1; id <= 12; ++id) {
        file += std::to_string(id) + ",1,1,1\n";
        again += std::to_string(id) + ",2,2,2\n";
    }
    EXPECT_EQ(Import(file, CCoordImport::kSimple), 12);
    EXPECT_TRUE(questions.choices.empty());
    const struct {
        int choice;
        int stored;
        double east;
    } cases[] = {
        {CProjectPromptServices::kThirdChoice, 0, 1.0},  // skip: the project's points stay
        {CProjectPromptServices::kFirstChoice, 12, 2.0}, // overwrite: every point of the file
        {CProjectPromptServices::kSecondChoice, 0, 2.0}, // end at the first
    };
    for (const auto& c : cases) {
        questions.choices.clear();
        questions.choice = c.choice;
        EXPECT_EQ(Import(again + "13,3,3,3\n", CCoordImport::kSimple), c.stored + (c.choice ? 1 : 0))
            << c.choice;
        ASSERT_EQ(questions.choices.size(), 1u) << c.choice;
        EXPECT_EQ(questions.choices[0].rfind("The point of line 1 ", 0), 0u) << questions.choices[0];
        EXPECT_EQ(imports.stored["12"].east, c.east) << c.choice;
        EXPECT_TRUE(questions.asked.empty());
    }
}

// An id longer than the point table's 32 characters would be stored cut, and the next one that
// shares those 32 refused as in use: its line is asked about with the reason, before any store.
TEST_F(CoordImportTest, AnIdThePointTableCannotHoldIsAskedAbout) {
    const std::string held(32, 'A');
    EXPECT_EQ(Import(held + ",1,1,1\n" + held + "B,2,2,2\n" + held + "C,3,3,3\n", CCoordImport::kSimple), 1);
    EXPECT_EQ(imports.order, std::vector<std::string>{held});
    ASSERT_EQ(questions.asked.size(), 2u);
    EXPECT_EQ(questions.asked[0], "Line 2 is not imported: its point id \"" + held +
                                      "B\" is longer than the 32 characters the point table holds. Go on "
                                      "with the next line?");
    EXPECT_EQ(questions.asked[1].rfind("Line 3 ", 0), 0u) << questions.asked[1];
}

// Lines a surveyor's files can hold, each after a good first line: either stored with exactly
// what the line says, or asked about with its line number and text and not stored at all.
TEST_F(CoordImportTest, HostileLinesAreStoredAsTheySayOrAskedAbout) {
    const struct {
        int layout;
        wchar_t delimiter;
        std::string line; // the second line of the file
        bool stored;
        double east, north, elevation;
        const char* desc;
        const char* note;
    } cases[] = {
        {CCoordImport::kSimple, L',', "P8,,5008,18", true, U, 5008, 18, "", ""},
        {CCoordImport::kExtended, L',', "P8,,5008,18,,N", true, U, 5008, 18, "", "N"},
        {CCoordImport::kSimple, L',', "P8,,,", false, 0, 0, 0, "", ""},
        {CCoordImport::kExtended, L',', "P8,,,4,D,N", false, 0, 0, 0, "", ""},
        {CCoordImport::kSimple, L',', "P8,1.2.3,5,6", false, 0, 0, 0, "", ""},
        {CCoordImport::kSimple, L',', "P8,12-34,5,6", false, 0, 0, 0, "", ""},
        {CCoordImport::kSimple, L',', "P8,1 000,5,6", false, 0, 0, 0, "", ""},
        {CCoordImport::kSimple, L',', "P8,-,5,6", false, 0, 0, 0, "", ""},
        {CCoordImport::kSimple, L',', "P8,.,5,6", false, 0, 0, 0, "", ""},
        {CCoordImport::kSimple, L',', "P8,+-5,5,6", false, 0, 0, 0, "", ""},
        {CCoordImport::kSimple, L',', "P8,1,2,--", false, 0, 0, 0, "", ""},
        {CCoordImport::kExtended, L',', "P8,1,2,3,D,N,1.2.3,4,5", false, 0, 0, 0, "", ""},
        {CCoordImport::kSimple, L',', "P8,1" + std::string(400, '0') + ",2,3", false, 0, 0, 0, "", ""},
        {CCoordImport::kExtended, L',', "P8,1.5.,2,3", false, 0, 0, 0, "", ""},
        {CCoordImport::kSimple, L',', std::string("P8\0X,1,2,3", 11), false, 0, 0, 0, "", ""},
        {CCoordImport::kSimple, L',', "P8,+1,-.5,3.", true, 1, -0.5, 3, "", ""},
        // Blanks about a number, or more digits than a quick read takes, still give the number.
        {CCoordImport::kSimple, L',', "P8, 5 ,  -2.25,3 ", true, 5, -2.25, 3, "", ""},
        {CCoordImport::kSimple, L',', "P8,1234567.12345678901,-0.0000000000000001,3", true,
         1234567.12345678901, -0.0000000000000001, 3, "", ""},
        {CCoordImport::kSimple, L',', "P8,1,2,3,\"FENCE, old\"", true, 1, 2, 3, "FENCE, old", ""},
        {CCoordImport::kSimple, L' ', "P8 1 2 3 \"12\"\" PIPE\"", true, 1, 2, 3, "12\" PIPE", ""},
        {CCoordImport::kExtended, L',', "\"P8\",1,2,3,\"A,\"\"B\"\",C\",\"two\nlines\"", true, 1, 2, 3,
         "A,\"B\",C", "two\nlines"},
        {CCoordImport::kExtended, L' ', "P8  1  2  3  \"\"  \"N, 1\"", true, 1, 2, 3, "", "N, 1"},
        {CCoordImport::kExtended, L',', "P8,1,2,3," + std::string(1200, 'x') + ",N", true, 1, 2, 3, nullptr,
         "N"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        imports = StoredImports();
        questions.asked.clear();
        const char d = char(c.delimiter);
        const std::string first = std::string("P1") + d + "1" + d + "1" + d + "1\n";
        const std::string last = std::string("P9") + d + "9" + d + "9" + d + "9\n";
        ASSERT_EQ(Import(first + c.line + "\n" + last, c.layout, c.delimiter), c.stored ? 3 : 2);
        EXPECT_EQ(imports.order.size(), c.stored ? 3u : 2u) << "nothing else added";
        if (!c.stored) {
            ASSERT_EQ(questions.asked.size(), 1u);
            EXPECT_EQ(questions.asked[0].rfind("Line 2 ", 0), 0u) << questions.asked[0];
            std::string shown = c.line;
            std::replace(shown.begin(), shown.end(), '\0', ' ');
            EXPECT_NE(questions.asked[0].find(shown.substr(0, 80)), std::string::npos) << questions.asked[0];
            continue;
        }
        EXPECT_TRUE(questions.asked.empty());
        const Pnt& pnt = imports.stored["P8"];
        EXPECT_EQ(pnt.east, c.east);
        EXPECT_EQ(pnt.north, c.north);
        EXPECT_EQ(pnt.elev, c.elevation);
        EXPECT_EQ(pnt.GetDesc().narrow(), c.desc ? c.desc : std::string(1200, 'x'));
        EXPECT_EQ(pnt.GetNote().narrow(), c.note);
    }

    // A quote left open runs to the end of the file, as in any reader of such files.
    imports = StoredImports();
    questions.asked.clear();
    EXPECT_EQ(Import("P1,1,1,1\nP8,1,2,3,\"open\nP9,9,9,9\n", CCoordImport::kSimple), 1);
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_NE(questions.asked[0].find("Line 2 "), std::string::npos) << questions.asked[0];
}

// A carriage return and line feed end a line; inside a quoted field they stay as the file holds
// them, as a lone carriage return or line feed there does, in an 8-bit file and after a byte-order
// mark of UTF-8 or UTF-16 alike.
TEST_F(CoordImportTest, LineBreaksInsideQuotesStayAsTheFileHoldsThem) {
    const std::string text = "P1,1,2,3,D,\"line\r\nbreak\"\r\n"
                             "P2,4,5,6,E,\"lone\rreturn, bare\nfeed\"\r\n"
                             "P3,7,8,9,F,N\r\n";
    std::string utf16 = "\xFF\xFE";
    for (const char c : text)
        utf16 += {c, '\0'};
    for (const std::string& bytes : {text, "\xEF\xBB\xBF" + text, utf16}) {
        imports = StoredImports();
        ASSERT_EQ(Import(bytes, CCoordImport::kExtended), 3) << bytes;
        EXPECT_EQ(imports.stored["P1"].GetNote().narrow(), "line\r\nbreak");
        EXPECT_EQ(imports.stored["P2"].GetNote().narrow(), "lone\rreturn, bare\nfeed");
        EXPECT_EQ(imports.stored["P3"].GetNote().narrow(), "N");
    }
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
