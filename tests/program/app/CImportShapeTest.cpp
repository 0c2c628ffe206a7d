// Shapefiles written here with shapelib (and by GDAL's ogr2ogr where it is installed) imported
// into an open project: points, figures per part, descriptions from the chosen field.
#include "program/exchange/shapefile/CImportShape.h"
#include "ProjectTestSupport.h"
#include "program/exchange/shapefile/CImportShapeDlg.h"
#include "program/exchange/shapefile/DbfCodePage.h"
#include "program/points/CEdFcfDoc.h"
#include "program/points/CFigureServices.h"
#include "program/points/CFigures.h"
#include "program/projectmodel/AutomapCollectionQV.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/Screens.h"

#include <shapefil.h>

#include <algorithm>
#include <cstdlib>

namespace {

// One shape and its row in the attribute table. Empty x means a null shape and empty z a shape
// without elevations. The parts hold the index of each part's first vertex: {0, 3} with five
// vertices means vertices 0 to 2 and 3 to 4.
struct Row {
    std::vector<double> x, y, z;
    std::vector<int> parts;
    const char* text;
    // Marks just the table's record as deleted; the shape itself is written as usual.
    bool deleted = false;
};

// The test's figures beside the document's feature-code library and its automap collection.
class FigureHolder : public CFigureServices {
public:
    // Keeps a reference, so the document must outlive the holder. The figures belong to the holder
    // itself, while codes and definitions are the document's.
    explicit FigureHolder(CQuovaleDoc& doc) : doc_(doc) {}
    CFigures* GetFigures() override { return &figures; }
    CEdFcfDocBase* GetFeatureLibrary() override { return doc_.GetFeatDocBase(); }
    AutomapCollectionQV* GetAutomapCollection() override { return doc_.GetAutomapCollection(); }
    CFigures figures;

private:
    CQuovaleDoc& doc_;
};

// The field choice answered by the test: the index it gives, and what it was offered.
class ScriptedImport : public CImportShape {
public:
    // A zero-based field index, or one of the importer's special values for no field and for a
    // cancelled choice. The count of calls lets a test show that the user was not asked at all.
    int choice = 0;
    int asked = 0;
    std::vector<CShapeDBFRecordInfo> offered;
    CString typeName;

protected:
    // Takes the place of the dialog. The field list is copied because the reference is promised
    // for this call alone.
    int ChooseField(const std::vector<CShapeDBFRecordInfo>& fields, const CString& type) override {
        ++asked;
        offered = fields;
        typeName = type;
        return choice;
    }
};

class CImportShapeTest : public ProjectTest {
protected:
    // The holder is installed once the project's points are open, so an import finds both the
    // points and the figures.
    void SetUp() override {
        ProjectTest::SetUp();
        openPoints();
        CFigureServices::Install(&holder);
    }
    // The services pointer is static while the holder is a member of the test, so it is taken back
    // before the fixture goes away.
    void TearDown() override {
        CFigureServices::Install(nullptr);
        ProjectTest::TearDown();
    }
    std::string host(const char* name) const { return hostFile(name).string(); }
    // The project's automap file with the one code CP, loaded by the library; null when it could
    // not load it.
    CEdFcfDoc* loadControlPointCode() {
        // The header line comes first, so the code stands on a line of its own; a test below
        // searches the file for codes at a line's start.
        writeFile("Job1_automap.csv", "KEY,DESC TEXT\nCP,Control point\n");
        const CString file = CString(kProject) + L"\\Job1_automap.csv";
        auto* codes = dynamic_cast<CEdFcfDoc*>(doc.GetFeatDocBase());
        return codes && codes->LoadAutomapFile(file) == 1 ? codes : nullptr;
    }
    // A shapefile with an attribute table of two fields, NAME and ID, unless withTable is false.
    void writeShapes(const char* name, int type, const std::vector<Row>& rows, bool withTable = true) {
        // Shapes go to the .shp file first and the table is made second, with one row per shape in
        // the same order. An assertion here ends just this helper and not the test that called it.
        SHPHandle shp = SHPCreate(host(name).c_str(), type);
        ASSERT_NE(shp, nullptr);
        for (const Row& row : rows) {
            // A null shape is still written as a record, so the numbering of shapes and table rows
            // stays in step. Part types and measures are left to shapelib, and missing elevations
            // are written as zeros where the type has them.
            SHPObject* object = row.x.empty()
                                    ? SHPCreateSimpleObject(SHPT_NULL, 0, nullptr, nullptr, nullptr)
                                    : SHPCreateObject(type, -1, int(row.parts.size()), row.parts.data(),
                                                      nullptr, int(row.x.size()), row.x.data(), row.y.data(),
                                                      row.z.empty() ? nullptr : row.z.data(), nullptr);
            // The -1 appends the shape. The object remains the caller's and is released after each
            // write.
            SHPWriteObject(shp, -1, object);
            SHPDestroyObject(object);
        }
        SHPClose(shp);
        if (!withTable) return;
        // shapelib replaces the extension, so the same name gives the .dbf file beside the .shp
        // file.
        DBFHandle dbf = DBFCreate(host(name).c_str());
        DBFAddField(dbf, "NAME", FTString, 40, 0);
        DBFAddField(dbf, "ID", FTInteger, 6, 0);
        for (int i = 0; i < int(rows.size()); ++i) {
            DBFWriteStringAttribute(dbf, i, 0, rows[std::size_t(i)].text);
            // The ID counts from 1 while records count from 0.
            DBFWriteIntegerAttribute(dbf, i, 1, i + 1);
            if (rows[std::size_t(i)].deleted) DBFMarkRecordDeleted(dbf, i, TRUE);
        }
        DBFClose(dbf);
    }
    // The test's importer is used for each call, so its choice stays in force and its count of
    // questions adds up over several imports. Result and error may be null where a test does not
    // need them.
    int import(const char* name, CString* result = nullptr, CString* error = nullptr) {
        return importer.Import(CString(L"\\QV Projects\\Job1\\") + CString(name), result, error, nullptr);
    }
    // A missing point fails the test but does not stop it; the values returned are then those of a
    // fresh Pnt.
    Pnt stored(const wchar_t* id) {
        Pnt p;
        EXPECT_EQ(doc.GetPoints()->GetPnt(&p, id), 1) << CString(id).utf8();
        return p;
    }
    // The collection hands out its newest figure first. Inserting each one at the front turns that
    // round, so index 0 is the figure made first.
    std::vector<FigInfo*> figures() const {
        std::vector<FigInfo*> list;
        for (FigInfo* f = holder.figures.GetFirstFigure(); f; f = f->next)
            list.insert(list.begin(), f);
        return list;
    }
    // Follows the figure's nodes in drawing order, which shows both which points belong to it and
    // how they are joined.
    static std::vector<std::string> ids(const FigInfo* figure) {
        std::vector<std::string> list;
        for (const SegmentPnt* v = figure->firstNode; v; v = v->next)
            list.push_back(v->pnt.GetIdTxt().utf8());
        return list;
    }

    FigureHolder holder{doc};
    ScriptedImport importer;
};

TEST_F(CImportShapeTest, PointsWithoutTableAreImportedWithoutAsking) {
    writeShapes("pts.shp", SHPT_POINT, {{{1}, {2}, {}, {}, ""}, {{3}, {4}, {}, {}, ""}}, false);
    CString result;
    EXPECT_EQ(import("pts.shp", &result), 1);
    EXPECT_EQ(importer.asked, 0);
    EXPECT_EQ(doc.GetPoints()->GetCount(), 2);
    const Pnt first = stored(L"1");
    EXPECT_DOUBLE_EQ(first.east, 1);
    EXPECT_DOUBLE_EQ(first.north, 2);
    EXPECT_DOUBLE_EQ(first.elev, 0.0) << "a POINT has elevation 0";
    EXPECT_TRUE(first.desc.IsEmpty());
    CString expected;
    // The first number counts the shapes and the second their points, here 2 and 2.
    expected.Format(CLoadStr(CImportShape::kTextSummary).GetString(), L"", 2, L"POINT", 2);
    EXPECT_EQ(result, expected);
}

// The four records give points 1, 2 and 3: the null shape makes no point and takes no id, but its
// row is skipped with it, so point 2 has the text of the third row. The record marked as deleted
// is imported all the same.
TEST_F(CImportShapeTest, NullShapesAndDeletedRecordsKeepTheirAttributeRows) {
    writeShapes("pts.shp", SHPT_POINT,
                {{{1}, {1}, {}, {}, "MH"},
                 {{}, {}, {}, {}, "none"},
                 {{3}, {3}, {}, {}, "TREE", true},
                 {{4}, {4}, {}, {}, "EDGE,OLD"}});
    importer.choice = 0;
    EXPECT_EQ(import("pts.shp"), 1);
    ASSERT_EQ(importer.offered.size(), 2u);
    EXPECT_EQ(importer.offered[0].name, L"NAME");
    EXPECT_EQ(importer.offered[0].type, L"C");
    EXPECT_EQ(importer.offered[0].length, 40);
    EXPECT_EQ(importer.typeName, L"POINT");
    EXPECT_EQ(doc.GetPoints()->GetCount(), 3);
    EXPECT_EQ(stored(L"1").desc, L"MH");
    EXPECT_EQ(stored(L"2").desc, L"TREE") << "the null shape used up its own row";
    EXPECT_EQ(stored(L"3").desc, L"EDGE,OLD");
    const AutomapCollectionQV& library = *doc.GetAutomapCollection();
    EXPECT_NE(library.Find(L"MH"), nullptr);
    EXPECT_NE(library.Find(L"TREE"), nullptr);
    EXPECT_EQ(library.Entries().size(), 2u) << "a text with a comma makes no code";
}

TEST_F(CImportShapeTest, NoFieldChosenLeavesDescriptionsEmpty) {
    writeShapes("pts.shp", SHPT_MULTIPOINT, {{{1, 2}, {1, 2}, {}, {}, "MH"}});
    importer.choice = CImportShape::kNoField;
    EXPECT_EQ(import("pts.shp"), 1);
    EXPECT_TRUE(stored(L"1").desc.IsEmpty());
    // A MULTIPOINT without z gets the program's value for no elevation, whereas a plain POINT gets
    // 0.
    EXPECT_DOUBLE_EQ(stored(L"2").elev, -99999999.0) << "a MULTIPOINT has no elevation";
    // Codes are made from descriptions, so an import without a description field leaves the
    // library empty.
    EXPECT_TRUE(doc.GetAutomapCollection()->Entries().empty());
}

TEST_F(CImportShapeTest, PolygonRingGivesOneClosedFigureWithoutTheRepeatedPoint) {
    // Five vertices are written, the last equal to the first. The import stores four points and
    // marks the figure closed, so the repeated corner neither becomes a point nor is lost as a
    // line.
    writeShapes("ring.shp", SHPT_POLYGONZ,
                {{{0, 10, 10, 0, 0}, {0, 0, 10, 10, 0}, {5, 6, 7, 8, 5}, {0}, "FENCE"}});
    CString result;
    EXPECT_EQ(import("ring.shp", &result), 1);
    EXPECT_EQ(doc.GetPoints()->GetCount(), 4);
    EXPECT_DOUBLE_EQ(stored(L"3").elev, 7);
    const auto list = figures();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->desc, L"FENCE");
    EXPECT_EQ(list[0]->status, 1) << "closed";
    ASSERT_NE(list[0]->feature, nullptr);
    EXPECT_EQ(list[0]->feature->code, L"FENCE");
    CString expected;
    expected.Format(CLoadStr(CImportShape::kTextSummary).GetString(), L"", 1, L"POLYGONZ", 5);
    EXPECT_EQ(result, expected) << "the summary counts the repeated point";
}

// The code lists and the import add their codes to the one collection, which writes them all to
// the automap file.
TEST_F(CImportShapeTest, CodesOfTheCodeListsAndOfTheImportBothReachTheAutomapFile) {
    CEdFcfDoc* codes = loadControlPointCode();
    ASSERT_NE(codes, nullptr);
    ASSERT_NE(codes->GetAutomap().GetOrAdd(L"CURB", *codes), nullptr); // as the code list adds one
    ASSERT_EQ(codes->GetAutomap().Save(), 1);

    writeShapes("line.shp", SHPT_ARC, {{{0, 10}, {0, 0}, {}, {0}, "FENCE"}});
    EXPECT_EQ(import("line.shp"), 1);
    const std::string written = readFile("Job1_automap.csv");
    // The line break before and the comma after make sure that the code is found as the first
    // column of a line and not inside another text.
    for (const char* line : {"\nCP,", "\nCURB,", "\nFENCE,"})
        EXPECT_NE(written.find(line), std::string::npos) << line << " in " << written;
    const AutomapObjectQV* fence = codes->GetAutomap().Find(L"FENCE");
    ASSERT_NE(fence, nullptr) << "the code lists show the imported code";
    // The addresses are compared, so the library's search and the automap collection must share
    // one definition; an equal copy would not pass.
    EXPECT_EQ(codes->FindFeatNotDefault(L"FENCE"), fence->getFeature());
    EXPECT_EQ(codes->FindFeatNotDefault(L"CURB"), codes->GetAutomap().Find(L"CURB")->getFeature());
    const auto list = figures();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->feature, fence->getFeature()) << "the figure follows the library";
}

// Every imported point is linked to its code's definition in the library: for the codes the
// library held and for those an import added, through a later import too.
TEST_F(CImportShapeTest, PointsAreLinkedToTheLibrarysDefinitions) {
    CEdFcfDoc* codes = loadControlPointCode();
    ASSERT_NE(codes, nullptr);

    importer.choice = 0;
    writeShapes("first.shp", SHPT_POINT, {{{1}, {1}, {}, {}, "CP"}, {{2}, {2}, {}, {}, "MH"}});
    ASSERT_EQ(import("first.shp"), 1);
    // The second import adds another code to the library. That must not leave points 1 and 2
    // linked to definitions the library no longer uses.
    writeShapes("second.shp", SHPT_POINT, {{{3}, {3}, {}, {}, "TREE"}});
    ASSERT_EQ(import("second.shp"), 1);

    const std::pair<const wchar_t*, const wchar_t*> points[] = {
        {L"1", L"CP"}, {L"2", L"MH"}, {L"3", L"TREE"}};
    for (const auto& [id, code] : points) {
        const CgPoint* point = doc.GetPoints()->GetPoint(id);
        ASSERT_NE(point, nullptr) << CString(id).utf8();
        const FeatureControl* current = codes->FindFeatNotDefault(code);
        ASSERT_NE(current, nullptr) << CString(code).utf8();
        // An equal code is not enough here: the point must refer to the very object that the
        // library returns now.
        EXPECT_EQ(point->GetFeature(), current) << CString(id).utf8();
        ASSERT_NE(point->GetFeature(), nullptr);
        EXPECT_EQ(point->GetFeature()->code, CString(code));
    }
}

TEST_F(CImportShapeTest, EachPartOfAPolylineIsItsOwnFigure) {
    // Parts start at vertices 0 and 3, so vertices 0 to 2 become points 1 to 3 and the other two
    // become points 4 and 5. Nothing joins point 3 to point 4.
    writeShapes("line.shp", SHPT_ARC, {{{0, 1, 2, 10, 11}, {0, 0, 0, 5, 5}, {}, {0, 3}, "KERB"}});
    EXPECT_EQ(import("line.shp"), 1);
    const auto list = figures();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(ids(list[0]), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(ids(list[1]), (std::vector<std::string>{"4", "5"}));
    EXPECT_DOUBLE_EQ(stored(L"4").elev, 0.0);
}

// Each case has its own text. The refused type is noticed before the field question, and a
// cancelled choice stores no points, which the later count of 1 depends on.
TEST_F(CImportShapeTest, RefusalsAndBrokenFilesGiveTheirErrors) {
    writeShapes("m.shp", SHPT_ARCM, {{{0, 1}, {0, 1}, {}, {0}, "A"}});
    CString error;
    EXPECT_EQ(import("m.shp", nullptr, &error), 0);
    CString refused;
    refused.Format(CLoadStr(CImportShape::kTextTypeRefused).GetString(), L"POLYLINEM");
    EXPECT_EQ(error, refused);
    EXPECT_EQ(importer.asked, 0);

    EXPECT_EQ(import("missing.shp", nullptr, &error), 0);
    EXPECT_EQ(error, CString(CLoadStr(CImportShape::kTextCannotOpen)));

    // A shapefile's header is 100 bytes long, so this file is long enough to be read but has the
    // wrong content.
    writeFile("junk.shp", std::string(100, 'x'));
    EXPECT_EQ(import("junk.shp", nullptr, &error), 0);
    EXPECT_EQ(error, CString(CLoadStr(CImportShape::kTextNotShapefile)));

    importer.choice = CImportShape::kChoiceCancelled;
    writeShapes("pts.shp", SHPT_POINT, {{{1}, {1}, {}, {}, "A"}, {{2}, {2}, {}, {}, "B"}});
    EXPECT_EQ(import("pts.shp", nullptr, &error), 0);
    EXPECT_EQ(error, CString(CLoadStr(CImportShape::kTextChoiceCancelled)));
    EXPECT_EQ(doc.GetPoints()->GetCount(), 0);

    // The second record's point count claims more than its content holds.
    importer.choice = CImportShape::kNoField;
    std::string bytes = readFile("pts.shp");
    // Two point records after the header make 100 + 2 x 28 = 156 bytes. Without the last 4 the
    // second record is incomplete while the first is whole, so one point is stored before the
    // import fails.
    std::string cut = bytes.substr(0, bytes.size() - 4);
    writeFile("cut.shp", cut);
    EXPECT_EQ(import("cut.shp", nullptr, &error), 0);
    EXPECT_EQ(error, CString(CLoadStr(CImportShape::kTextShapeFailed)));
    EXPECT_EQ(doc.GetPoints()->GetCount(), 1) << "the shape before the broken one stays";
}

// The name may come with a line end, as a bare number or as a driver mark of the form LDID/n. A
// name that is not recognised falls back to CP1252, so that decoding can still go on.
TEST(DbfCodePageTest, NamesFromTheCpgFileOrTheDriverMark) {
    EXPECT_EQ(DbfCodePage::CharsetName("UTF-8\r\n"), "UTF-8");
    EXPECT_EQ(DbfCodePage::CharsetName("1251"), "CP1251");
    EXPECT_EQ(DbfCodePage::CharsetName("LDID/201"), "CP1251");
    EXPECT_EQ(DbfCodePage::CharsetName("LDID/0"), "CP1252");
    EXPECT_EQ(DbfCodePage::CharsetName(""), "CP1252");
    EXPECT_EQ(DbfCodePage::CharsetName("no such set"), "CP1252");
    DbfCodePage latin("LDID/87");
    // The literal is split because a hex escape takes in every hex digit that follows, and the "e"
    // would become part of it. The byte 0x80 is the euro sign in CP1252 but not in Latin-1, so it
    // tells those two apart.
    EXPECT_EQ(latin.Decode("Stra\xdf"
                           "e \x80"),
              CString(L"Stra\u00dfe \u20ac"));
    DbfCodePage utf8("UTF-8");
    EXPECT_EQ(utf8.Decode("\xc3\xa4\xff"), CString(L"\u00e4")) << "an invalid byte is left out";
}

// GDAL's writer adds the measure block to Z shapes; the reader steps over it.
TEST_F(CImportShapeTest, OgrPolygonZWithMeasures) {
    ASSERT_TRUE(outside::Program("ogr2ogr"));
    const std::string csv = host("in.csv");
    // Each vertex of the polygon is x, y, z and measure. The measure is 7 throughout and the
    // elevations are 1, 2, 3, so a reader that mixed up the blocks would show 7 as an elevation.
    std::ofstream(csv) << "WKT,NAME\n\"POLYGON ZM ((0 0 1 7,10 0 2 7,10 10 3 7,0 0 1 7))\",LOT\n"
                       << "\"MULTILINESTRING ((0 0,1 1),(5 5,6 6,7 7))\",KERB\n";
    // A shapefile holds one kind of geometry, so the filter on NAME sends each of the two rows to
    // a file of its own.
    const std::string polygon = "ogr2ogr -q -f 'ESRI Shapefile' -nlt POLYGONZM -where \"NAME='LOT'\" '" +
                                host("lot.shp") + "' '" + csv + "' 2>/dev/null";
    const std::string lines = "ogr2ogr -q -f 'ESRI Shapefile' -nlt MULTILINESTRING -where \"NAME='KERB'\" '" +
                              host("kerb.shp") + "' '" + csv + "' 2>/dev/null";
    ASSERT_EQ(std::system(polygon.c_str()), 0);
    ASSERT_EQ(std::system(lines.c_str()), 0);
    importer.choice = 1; // WKT, NAME
    EXPECT_EQ(import("lot.shp"), 1);
    // The ring has four vertices, the last repeating the first, which leaves three points.
    EXPECT_EQ(doc.GetPoints()->GetCount(), 3);
    // The writer may turn the ring round; the z values stay with their vertices.
    std::vector<double> elevations{stored(L"1").elev, stored(L"2").elev, stored(L"3").elev};
    std::sort(elevations.begin(), elevations.end());
    EXPECT_EQ(elevations, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(stored(L"1").desc, L"LOT");
    EXPECT_EQ(import("kerb.shp"), 1);
    // The two lines have 2 and 3 vertices, so 3 + 5 = 8 points. The ring and the two lines make
    // three figures.
    EXPECT_EQ(doc.GetPoints()->GetCount(), 8);
    EXPECT_EQ(figures().size(), 3u);
}

// The field dialog at each screen, answered through the window's own list.
class CImportShapeDlgShotTest : public ::testing::Test {
protected:
    explicit CImportShapeDlgShotTest(const Screen& screen)
        : harness(screen.width, screen.height, screen.dpi) {}
    // The dialog's layout and texts come from the resource library, so the test stops here when
    // that cannot be opened.
    void SetUp() override { ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder())); }
    TestHarness harness;
    CQuovaleApp app;
};
using CImportShapeDlgShot = Shots<CImportShapeDlgShotTest>;

// The list has one entry more than there are fields, because "no field" comes first. Entry 2 is
// therefore the second field, which the dialog reports as choice 1.
TEST_P(CImportShapeDlgShot, ListsTheFieldsAfterTheNoFieldEntry) {
    CImportShapeDlg dialog;
    CShapeDBFRecordInfo name, id;
    name.name = L"NAME";
    id.name = L"ID";
    dialog.SetFields({name, id}, L"POLYGONZ");
    bool saved = false;
    ModalResponders::AnswerDialogOfClass<CImportShapeDlg>([&](CDialog& d) {
        auto& shown = static_cast<CImportShapeDlg&>(d);
        TestHarness::PumpUntilIdle();
        saved = harness.SavePng(ShotPath("shape-field", GetParam()));
        auto* list = static_cast<CComboBox*>(shown.GetDlgItem(CImportShapeDlg::kFieldList));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetCount(), 3);
        EXPECT_EQ(list->GetCurSel(), 0);
        list->SetCurSel(2);
        // Calling OnOK directly reads the selection and ends the dialog, so GetChoice below gives
        // the result after the window is gone.
        shown.OnOK();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetChoice(), 1);
    EXPECT_TRUE(saved);
}

INSTANTIATE_TEST_SUITE_P(Screens, CImportShapeDlgShot, ::testing::ValuesIn(kScreens));

} // namespace
