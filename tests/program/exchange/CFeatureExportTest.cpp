// The shapefile export read back by GDAL's ogrinfo: the project's points with their own columns,
// every figure with its number and code (arcs densified), and each attribute table with the
// shapes of the points or figures that own its records.
#include "FeatureTestSupport.h"
#include "shared-library/model/CCgPointDB.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/FigureDB.h"
#include "tests/support/OutsideTools.h"

#include <array>
#include <cstdio>
#include <memory>

namespace {

std::string ogrinfo(const std::filesystem::path& file) {
    const std::string command = "ogrinfo -ro -al '" + file.string() + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 4096> buffer;
    while (pipe && std::fgets(buffer.data(), int(buffer.size()), pipe.get()))
        out += buffer.data();
    return out;
}

class ShapefileExportTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        project.pointTable = L"\\Jobs\\Site.dbf";
        CCgPointDB table(app.GetCodebase());
        ASSERT_EQ(table.DBCreate(project.pointTable), 1);
        const std::tuple<const wchar_t*, double, double, double> points[] = {
            {L"P1", 1000, 2000, 10}, {L"P2", 1010, 2000, UNDEFINED_VALUE}, {L"P3", 1020, 2005, 12}};
        for (const auto& [id, e, n, z] : points) {
            CgPoint point;
            point.setName(id);
            point.setEasting(e);
            point.setNorthing(n);
            point.setElevation(z);
            ASSERT_EQ(table.RecAdd(&point), 1);
            project.points[id] = Pnt(e, n, z);
        }
        table.DBClose();
        FigureDB figureTable(app.GetCodebase());
        ASSERT_EQ(figureTable.DBCreate(L"\\Jobs\\Site_figures.dbf"), 1);
        figureTable.DBClose();
        // A straight figure of three nodes, a one-node figure and an arc of 90 degrees by its centre.
        project.figures.Add(1, L"FENCE", {{1000, 2000, 10, 0}, {1010, 2000, 11, 0}, {1020, 2005, 12, 0}});
        project.figures.Add(2, L"TREE", {{1000, 2000, 10, 0}});
        project.figures.Add(3, L"CURB", {{1000, 2010, 0, 0}, {1000, 2000, 0, 1}, {1010, 2000, 0, 0}});
        ASSERT_EQ(db.LoadDefinitions(writeFea(kCodes), CFeatureDB::kPoints), 1);
        ASSERT_EQ(db.LoadDefinitions(writeFea(kCodes), CFeatureDB::kFigures), 1);
    }
    void attach(const CString& key, int kind, int table) {
        db.ResetPending();
        db.FindRecord(key, kind, nullptr);
        db.SetChosenTable(table);
        db.SaveAttributes(key, kind);
    }
    std::filesystem::path exported(const char* name) const {
        return root / "Jobs" / "Shapefile Export" / name;
    }

    static constexpr const char* kCodes = "$F1\nTrees,x,1,x,x,x,,\n2,Height,1,50,0,7.5,\n1,Species,12,\n"
                                          "500,Lit,LIT,0,TRUE,\n$F2\nWalls,x,2,x,x,x,,\n1,Kind,8,\n";
    CFeatureDB db;
};

TEST_F(ShapefileExportTest, PointsFiguresAndTablesAreWrittenAsShapefilesThatGdalReads) {
    ASSERT_TRUE(outside::Program("ogrinfo"));
    attach(L"P1", CFeatureDB::kPoints, 0);
    attach(L"P3", CFeatureDB::kPoints, 0);
    attach(L"GONE", CFeatureDB::kPoints, 0); // its point is not in the project: no shape
    attach(L"3", CFeatureDB::kFigures, 1);
    ASSERT_EQ(db.ExportShapefiles(11, 0), 1);
    ASSERT_EQ(db.ExportShapefiles(13, 1), 1);
    ASSERT_EQ(project.boxes.size(), 1u) << "the completion message";
    EXPECT_EQ(project.boxes[0].Find(L"could not"), -1) << project.boxes[0].utf8();

    const std::string points = ogrinfo(exported("Site.shp"));
    EXPECT_NE(points.find("Geometry: 3D Point"), std::string::npos) << points;
    EXPECT_NE(points.find("Feature Count: 3"), std::string::npos);
    EXPECT_NE(points.find("NAME: String (32.0)"), std::string::npos);
    EXPECT_EQ(points.find("NORTH:"), std::string::npos) << "the table's own coordinates are no columns";
    EXPECT_EQ(points.find("DESC_U"), std::string::npos) << "wide fields are left out";
    EXPECT_NE(points.find("POINT Z (1010 2000 -99999999)"), std::string::npos) << points;

    const std::string trees = ogrinfo(exported("Trees.shp"));
    EXPECT_NE(trees.find("Feature Count: 2"), std::string::npos) << trees;
    EXPECT_NE(trees.find("HEIGHT: Real (5.1)"), std::string::npos) << trees;
    EXPECT_NE(trees.find("SPECIES: String (12.0)"), std::string::npos);
    EXPECT_NE(trees.find("LIT: String (1.0)"), std::string::npos);
    EXPECT_NE(trees.find("HEIGHT (Real) = 7.5"), std::string::npos);
    EXPECT_NE(trees.find("POINT Z (1020 2005 12)"), std::string::npos);

    const std::string figures = ogrinfo(exported("Site_figures.shp"));
    EXPECT_NE(figures.find("Geometry: 3D Line String"), std::string::npos) << figures;
    EXPECT_NE(figures.find("Feature Count: 3"), std::string::npos);
    EXPECT_NE(figures.find("FIG_NUM: Integer64 (16.0)"), std::string::npos) << "16 digits read as 64 bits";
    EXPECT_NE(figures.find("CODE: String (32.0)"), std::string::npos);
    EXPECT_NE(figures.find("LINESTRING Z (1000 2000 10,1010 2000 11,1020 2005 12)"), std::string::npos);
    EXPECT_NE(figures.find("LINESTRING Z (1000 2000 10)"), std::string::npos);

    // The arc's 15 pieces: its ends and 14 vertices between them.
    const std::string walls = ogrinfo(exported("Walls_figures.shp"));
    EXPECT_NE(walls.find("Feature Count: 1"), std::string::npos) << walls;
    EXPECT_NE(walls.find("KIND: String (8.0)"), std::string::npos);
    const size_t line = walls.find("LINESTRING Z (");
    ASSERT_NE(line, std::string::npos);
    const std::string vertices = walls.substr(line, walls.find(')', line) - line);
    EXPECT_EQ(std::count(vertices.begin(), vertices.end(), ','), 15) << vertices;
}

// A point named with blanks around it and one whose name the 8-bit column cannot hold (stored
// as "?5") are points of the table all the same; their attribute records name them by the bytes
// the key field keeps. The table's texts are Windows-1252, which GDAL reads from the code page
// file: the euro sign is 0x80 there and U+0080 in ISO 8859-1.
TEST_F(ShapefileExportTest, EveryStoredPointIsWrittenAndItsTextsReadInTheirCodePage) {
    ASSERT_TRUE(outside::Program("ogrinfo"));
    {
        CCgPointDB table(app.GetCodebase());
        int version = 0;
        CString error;
        ASSERT_EQ(table.DBOpen(project.pointTable, &version, &error), 1) << error.utf8();
        const std::tuple<const wchar_t*, double, double> points[] = {{L" P4 ", 1030, 2010},
                                                                     {L"\u03A95", 1040, 2020}};
        for (const auto& [id, e, n] : points) {
            CgPoint point;
            point.setName(id);
            point.setEasting(e);
            point.setNorthing(n);
            point.setElevation(14);
            ASSERT_EQ(table.RecAdd(&point), 1);
            project.points[id] = Pnt(e, n, 14);
        }
        table.DBClose();
        // The euro sign as the table holds it.
        Data4 data;
        ASSERT_EQ(data.open(*app.GetCodebase(), "\\Jobs\\Site.dbf"), r4success);
        ASSERT_EQ(data.go(5), r4success);
        Field4(data, "CODE")
            .assign("\x80"
                    "12");
        ASSERT_EQ(data.flush(), r4success);
        data.close();
    }
    attach(L"P1", CFeatureDB::kPoints, 0);
    attach(L" P4 ", CFeatureDB::kPoints, 0);
    attach(L"\u03A95", CFeatureDB::kPoints, 0);
    attach(L"GONE", CFeatureDB::kPoints, 0);
    ASSERT_EQ(db.ExportShapefiles(11, 0), 1);
    ASSERT_EQ(db.ExportShapefiles(13, 1), 1);

    const std::string points = ogrinfo(exported("Site.shp"));
    EXPECT_NE(points.find("Feature Count: 5"), std::string::npos) << points;
    EXPECT_NE(points.find("POINT Z (1030 2010 14)"), std::string::npos);
    EXPECT_NE(points.find("POINT Z (1040 2020 14)"), std::string::npos);
    EXPECT_NE(points.find("CODE (String) = \u20AC12"), std::string::npos) << points;
    const std::string trees = ogrinfo(exported("Trees.shp"));
    EXPECT_NE(trees.find("Feature Count: 3"), std::string::npos) << trees;
    EXPECT_NE(trees.find("POINT Z (1030 2010 14)"), std::string::npos);
    EXPECT_NE(trees.find("POINT Z (1040 2020 14)"), std::string::npos);

    // The record of a point the project does not have is named in the completion message.
    ASSERT_EQ(project.boxes.size(), 1u);
    EXPECT_NE(project.boxes[0].Find(L"no such point (1): GONE (Trees)"), -1) << project.boxes[0].utf8();
}

// A euro sign in a figure's code and in attribute texts is written in the code page that the .cpg
// file names, so GDAL reads it back as the euro sign (cut to its low byte it read as the not
// sign, U+00AC); a character the code page lacks reads as '?'.
TEST_F(ShapefileExportTest, EuroSignsInCodesAndAttributesReadBackAsEuroSigns) {
    ASSERT_TRUE(outside::Program("ogrinfo"));
    project.figures.Add(4, L"\u20ACF", {{1030, 2010, 0, 0}, {1040, 2010, 0, 0}});
    const auto attachText = [this](const CString& key, int kind, int index, const wchar_t* field,
                                   const CString& text) {
        db.ResetPending();
        db.FindRecord(key, kind, nullptr);
        FeatureTable* table = db.GetTable(index, kind);
        ASSERT_NE(table, nullptr);
        for (FeatureAttrib& a : *table->m_attribs)
            if (a.m_fieldName.CompareNoCase(field) == 0) a.m_text->m_value = text;
        db.SetChosenTable(index);
        db.SaveAttributes(key, kind);
    };
    attachText(L"P1", CFeatureDB::kPoints, 0, L"Species", L"\u20AC oak \u03A9");
    attachText(L"4", CFeatureDB::kFigures, 1, L"Kind", L"\u20ACwall");
    ASSERT_EQ(db.ExportShapefiles(11, 0), 1);
    ASSERT_EQ(db.ExportShapefiles(13, 1), 1);

    const std::string figures = ogrinfo(exported("Site_figures.shp"));
    EXPECT_NE(figures.find("CODE (String) = \u20ACF"), std::string::npos) << figures;
    const std::string trees = ogrinfo(exported("Trees.shp"));
    EXPECT_NE(trees.find("SPECIES (String) = \u20AC oak ?"), std::string::npos) << trees;
    const std::string walls = ogrinfo(exported("Walls_figures.shp"));
    EXPECT_NE(walls.find("KIND (String) = \u20ACwall"), std::string::npos) << walls;
}

TEST_F(ShapefileExportTest, AProjectWithoutDefinitionsExportsItsPointsAndFigures) {
    ASSERT_TRUE(outside::Program("ogrinfo"));
    CFeatureDB none;
    ASSERT_EQ(none.ExportShapefiles(11, 0), 1);
    ASSERT_EQ(none.ExportShapefiles(13, 1), 1);
    EXPECT_TRUE(std::filesystem::exists(exported("Site.shp")));
    EXPECT_TRUE(std::filesystem::exists(exported("Site_figures.dbf")));
    EXPECT_FALSE(std::filesystem::exists(exported("Trees.shp")));
    EXPECT_EQ(none.ExportShapefiles(15, 0), 0);
}

} // namespace
