// What the GIS attribute tables cost where a surveyor waits: the shapefile export of an attribute
// table of 1,000,000 points against shapelib writing the same points and columns alone; storing a
// point's attributes and deleting a point's record with 10 tables of 10,000 records, and deleting
// 1,000 points at once, each against the same appends and deletes on a plain table of the same
// schema without the lookup, in the same iteration. Each ratio_to_limit is at most 1 within 2x of
// its floor, from the medians (the slower of store and delete for the ten tables).
#include "Measure.h"
#include "outside/pldatabase/Code4.h"
#include "outside/pldatabase/Data4.h"
#include "outside/pldatabase/Field4.h"
#include "program/exchange/features/CFeatureDB.h"
#include "program/exchange/features/CFeatureServices.h"
#include "shared-library/computation/Pnt.h"

#include <benchmark/benchmark.h>
#include <shapefil.h>

#include <algorithm>
#include <fstream>
#include <unordered_map>

namespace {

using measure::median;
using measure::seconds;

constexpr double kLimitTimesShapelib = 2.0;
constexpr double kLimitTimesPlain = 2.0;

class Project : public CFeatureServices {
public:
    Project() { Install(this); }
    ~Project() override { Install(nullptr); }
    int TablesLoaded() override { return 1; }
    CString GetProjectFolder() override { return L"\\"; }
    void ForEachPoint(const std::function<void(const CString& name, const Pnt& point)>& visit) override {
        for (const auto& [name, point] : points)
            visit(CString(name), point);
    }
    std::unordered_map<std::wstring, Pnt> points;
};

CString pointName(int i) {
    return FormatText(L"P%d", i).c_str();
}

// A definitions file of tables T0 to T(n-1), each a text, a number and a yes/no attribute.
CString writeDefinitions(const std::filesystem::path& folder, int tables) {
    std::ofstream out(folder / "codes.fea", std::ios::binary);
    for (int t = 0; t < tables; ++t)
        out << "$F" << t + 1 << "\nT" << t
            << ",x,1,x,x,x,,\n1,Species,16,\n2,Height,2,100,0,1,\n500,Lit,LIT,0,TRUE,\n";
    return L"\\codes.fea";
}

// Fills the table's file with records for points first to first + count - 1 at once.
void fill(Code4& session, CFeatureDB& db, FeatureTable& table, int first, int count) {
    db.CreateTable(table, CFeatureDB::kPoints);
    Data4& data = table.m_data;
    Field4 name(data, "NAME"), species(data, "SPECIES"), height(data, "HEIGHT"), lit(data, "LIT");
    for (int i = first; i < first + count; ++i) {
        data.appendStart(0);
        data.blank();
        name.assign(pointName(i).narrow().c_str());
        species.assign("Oak");
        height.assignDouble(12.5);
        lit.assign("T");
        data.append();
    }
    db.CloseTable(table);
}

void BM_ExportAgainstShapelib(benchmark::State& state) {
    const int points = int(state.range(0));
    measure::BenchFolder folder("pl-bench-gis-");
    Project project;
    CFeatureDB db;
    db.LoadDefinitions(writeDefinitions(folder.path(), 1), CFeatureDB::kPoints);
    Code4 session;
    fill(session, db, *db.GetTable(0, CFeatureDB::kPoints), 0, points);
    for (int i = 0; i < points; ++i)
        project.points[std::wstring(pointName(i).GetString())] = Pnt(1000 + i * 0.01, 2000 + i * 0.02, 10);
    std::vector<double> exporting, bare;
    const std::string bareBase = (folder.path() / "bare").string();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        db.ExportShapefiles(11, 0);
        exporting.push_back(seconds(start));
        start = std::chrono::steady_clock::now();
        SHPHandle shp = SHPCreate(bareBase.c_str(), SHPT_POINTZ);
        DBFHandle dbf = DBFCreate(bareBase.c_str());
        DBFAddField(dbf, "NAME", FTString, 32, 0);
        DBFAddField(dbf, "SPECIES", FTString, 16, 0);
        DBFAddField(dbf, "HEIGHT", FTDouble, 7, 2);
        DBFAddField(dbf, "LIT", FTLogical, 1, 0);
        for (int i = 0; i < points; ++i) {
            const Pnt& p = project.points[std::wstring(pointName(i).GetString())];
            SHPObject* o = SHPCreateSimpleObject(SHPT_POINTZ, 1, &p.east, &p.north, &p.elev);
            const int shape = SHPWriteObject(shp, -1, o);
            SHPDestroyObject(o);
            DBFWriteStringAttribute(dbf, shape, 0, pointName(i).narrow().c_str());
            DBFWriteStringAttribute(dbf, shape, 1, "Oak");
            DBFWriteDoubleAttribute(dbf, shape, 2, 12.5);
            DBFWriteLogicalAttribute(dbf, shape, 3, 'T');
        }
        SHPClose(shp);
        DBFClose(dbf);
        bare.push_back(seconds(start));
    }
    state.counters["export_s"] = median(exporting);
    state.counters["shapelib_s"] = median(bare);
    state.counters["x_shapelib"] = median(exporting) / median(bare);
    state.counters["ratio_to_limit"] = median(exporting) / median(bare) / kLimitTimesShapelib;
}
BENCHMARK(BM_ExportAgainstShapelib)->Arg(1000000)->Iterations(3)->Unit(benchmark::kSecond);

// Ten tables of 10,000 records: a new point's record appended to the middle table, and a point of
// the last table deleted (every table read until its record is found), each against a plain
// append to and delete from a table of the same size.
void BM_StoreAndDeleteWithTenTables(benchmark::State& state) {
    constexpr int kTables = 10, kRecords = 10000;
    measure::BenchFolder folder("pl-bench-gis-");
    Project project;
    CFeatureDB db;
    db.LoadDefinitions(writeDefinitions(folder.path(), kTables), CFeatureDB::kPoints);
    Code4 session;
    for (int t = 0; t < kTables; ++t)
        fill(session, db, *db.GetTable(t, CFeatureDB::kPoints), t * kRecords, kRecords);
    FeatureTable plain; // the same schema, without the lookup around it
    plain.m_file = L"plain";
    plain.m_attribs =
        std::make_unique<std::vector<FeatureAttrib>>(*db.GetTable(0, CFeatureDB::kPoints)->m_attribs);
    fill(session, db, plain, 0, kRecords);
    std::vector<double> store, storePlain, remove, removePlain;
    int next = kTables * kRecords;
    for (auto _ : state) {
        const CString added = pointName(next++);
        auto start = std::chrono::steady_clock::now();
        db.ResetPending();
        db.FindRecord(added, CFeatureDB::kPoints, nullptr);
        db.SetChosenTable(kTables / 2);
        db.SaveAttributes(added, CFeatureDB::kPoints);
        store.push_back(seconds(start));
        start = std::chrono::steady_clock::now();
        db.OpenTable(plain, nullptr);
        db.AppendRecord(plain, added, CFeatureDB::kPoints);
        db.CloseTable(plain);
        storePlain.push_back(seconds(start));

        const CString gone = pointName((kTables - 1) * kRecords + int(remove.size()));
        start = std::chrono::steady_clock::now();
        db.DeletePointAttributes(gone, CFeatureDB::kPoints);
        remove.push_back(seconds(start));
        start = std::chrono::steady_clock::now();
        db.OpenTable(plain, nullptr);
        plain.m_data.go(1);
        plain.m_data.deleteRec();
        plain.m_data.pack();
        db.CloseTable(plain);
        removePlain.push_back(seconds(start));
    }
    state.counters["store_ms"] = median(store) * 1e3;
    state.counters["x_plain_store"] = median(store) / median(storePlain);
    state.counters["delete_ms"] = median(remove) * 1e3;
    state.counters["x_plain_delete"] = median(remove) / median(removePlain);
    state.counters["ratio_to_limit"] =
        std::max(median(store) / median(storePlain), median(remove) / median(removePlain)) / kLimitTimesPlain;
}
BENCHMARK(BM_StoreAndDeleteWithTenTables)->Iterations(20)->Unit(benchmark::kMillisecond);

// 1,000 points deleted at once, each its attribute record looked up and deleted, against the
// same number of deletes from a table without the lookup.
void BM_DeleteThousandPoints(benchmark::State& state) {
    constexpr int kRecords = 10000, kDeleted = 1000;
    measure::BenchFolder folder("pl-bench-gis-");
    Project project;
    CFeatureDB db;
    db.LoadDefinitions(writeDefinitions(folder.path(), 1), CFeatureDB::kPoints);
    Code4 session;
    std::vector<double> attributes, plainTimes;
    for (auto _ : state) {
        state.PauseTiming();
        FeatureTable& table = *db.GetTable(0, CFeatureDB::kPoints);
        std::filesystem::remove(folder.path() / "T0.dbf");
        fill(session, db, table, 0, kRecords);
        FeatureTable plain;
        plain.m_file = L"plain";
        plain.m_attribs = std::make_unique<std::vector<FeatureAttrib>>(*table.m_attribs);
        std::filesystem::remove(folder.path() / "plain.dbf");
        fill(session, db, plain, 0, kRecords);
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kDeleted; ++i)
            db.DeletePointAttributes(pointName(i), CFeatureDB::kPoints);
        attributes.push_back(seconds(start));
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < kDeleted; ++i) {
            db.OpenTable(plain, nullptr);
            plain.m_data.go(1);
            plain.m_data.deleteRec();
            plain.m_data.pack();
            db.CloseTable(plain);
        }
        plainTimes.push_back(seconds(start));
    }
    state.counters["delete_s"] = median(attributes);
    state.counters["x_plain"] = median(attributes) / median(plainTimes);
    state.counters["ratio_to_limit"] = median(attributes) / median(plainTimes) / kLimitTimesPlain;
}
BENCHMARK(BM_DeleteThousandPoints)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
