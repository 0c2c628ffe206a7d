// The shapefile export over the project's own point store, read back by GDAL's ogrinfo.
#include "program/app/AppFeatureTables.h"
#include "ProjectTestSupport.h"
#include "program/app/AppServiceHandlers.h"
#include "program/exchange/features/CFeatureDB.h"
#include "program/projectmodel/CgPointsQV.h"
#include "shared-library/model/CCgPointDB.h"
#include "shared-library/model/CgPoint.h"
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

class AppFeatureTablesTest : public ProjectTest {
protected:
    // Points as the store holds them while the project is open: one named with blanks around it,
    // one whose name the table's 8-bit column cannot hold, and a code with the euro sign. The
    // store refuses such names now; a project stored before holds them, so they go into the point
    // group as it took them then.
    void storePoints(CSvPnts& points) {
        const std::tuple<const wchar_t*, double, double> stored[] = {
            {L"P1", 1000, 2000}, {L" P4 ", 1030, 2010}, {L"\u03A95", 1040, 2020}};
        for (const auto& [id, e, n] : stored) {
            Pnt p = pnt(id, e, n, 14, L"\u20AC12");
            if (CCgPointDB::CheckId(id) == CCgPointDB::kIdHeld) {
                ASSERT_EQ(points.StorePoint(&p, {.updateSurface = 0, .role = 1, .remember = 0, .mode = 1}),
                          1);
                continue;
            }
            auto point = std::make_unique<CgPoint>(points.GetPointGroup());
            point->setName(id);
            point->Init(&p, 1);
            ASSERT_EQ(points.GetPointGroup()->StorePoint(point.get(), 0, 1), 1);
            point.release();
        }
    }
    // The first point table's file with a record for each key.
    static void attach(CFeatureDB& db, std::initializer_list<const wchar_t*> keys) {
        FeatureTable& table = *db.GetTable(0, CFeatureDB::kPoints);
        ASSERT_EQ(db.CreateTable(table, CFeatureDB::kPoints), 1);
        for (const wchar_t* key : keys)
            EXPECT_EQ(db.AppendRecord(table, key, CFeatureDB::kPoints), 1);
        db.CloseTable(table);
    }
    std::filesystem::path exported(const char* name) const { return hostFile("Shapefile Export") / name; }

    AppServiceHandlers handlers{app};
};

TEST_F(AppFeatureTablesTest, EveryPointOfTheStoreAndOfItsAttributeTableIsExported) {
    ASSERT_TRUE(outside::Program("ogrinfo"));
    CSvPnts& points = openPoints();
    storePoints(points);
    AppFeatureTables& tables = handlers.FeatureTables();
    writeFile("codes.fea", "$F1\nTrees,x,1,x,x,x,,\n1,Species,12,\n");
    ASSERT_EQ(tables.LoadFeatureFile(L"\\QV Projects\\Job1\\codes.fea", 1), 1);
    ASSERT_NE(tables.GetFeatureDB(), nullptr);
    attach(*tables.GetFeatureDB(), {L" P4 ", L"\u03A95"});
    ASSERT_EQ(tables.ExportShapefiles(11, 0), 1);

    const std::string job = ogrinfo(exported("Job1.shp"));
    EXPECT_NE(job.find("Feature Count: 3"), std::string::npos) << job;
    EXPECT_NE(job.find("POINT Z (1030 2010 14)"), std::string::npos);
    EXPECT_NE(job.find("POINT Z (1040 2020 14)"), std::string::npos);
    EXPECT_NE(job.find("CODE (String) = \u20AC12"), std::string::npos) << job;
    const std::string trees = ogrinfo(exported("Trees.shp"));
    EXPECT_NE(trees.find("Feature Count: 2"), std::string::npos) << trees;
    EXPECT_NE(trees.find("POINT Z (1030 2010 14)"), std::string::npos);
    EXPECT_NE(trees.find("POINT Z (1040 2020 14)"), std::string::npos);
}

} // namespace
