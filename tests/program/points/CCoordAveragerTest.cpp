// Coordinate averaging: the standard and weighted means, deviations and residuals against a
// computation of their own, duplicate observations, the collection's rules and the "PA" records
// written and replayed in project units.
#include "StorePointTestSupport.h"

#include "program/points/CCoordAv_CollectionManager.h"
#include "program/points/CCoordAverager.h"
#include "tests/support/RecordingRawHelper.h"

#include <cmath>

namespace {

// Values fill in declaration order, so a list may stop after source and keep zero deviations and
// used = 1. Switching a row off means writing all three deviations first, as in {200, 0, 0, 2, 0,
// 0, 0, 0}.
struct Obs {
    double n, e, z;
    int source;
    double sdLat = 0, sdLon = 0, sdHgt = 0;
    int used = 1;
};

// Takes north first, while SetCoords takes east first; the swap happens here, so the tables in the
// tests can be read as north, east, height.
Pnt at(double n, double e, double z) {
    Pnt p;
    p.SetCoords(e, n, z);
    return p;
}

// Rows are added in list order, so a row's position in the braces is the index that
// ComputeResidual and GetObservation expect. Rows need different coordinates: AddObservation hands
// back the held observation for a repeat, and SetGnssValues would then overwrite the deviations of
// the earlier row.
void fill(CCoordAverager& a, const std::vector<Obs>& obs) {
    for (const Obs& o : obs) {
        CCoordAv_Point* p = a.AddObservation(at(o.n, o.e, o.z), o.used, o.source, L"");
        p->SetGnssValues(1.0, 9, o.sdLat, o.sdLon, o.sdHgt, L"Fixed");
    }
}

class CoordAveragerTest : public ::testing::Test {
protected:
    StoreTestApp app;
    FakeStoreServices services;
};

TEST_F(CoordAveragerTest, StandardMeanAndPopulationDeviation) {
    CCoordAverager a;
    // The three used rows average to 100.010 north, 50.003 east and (10 + 10.006 + 10) / 3 =
    // 10.002 in height. The fourth lies far off, so letting it in would move every coordinate
    // visibly.
    fill(a, {{100.000, 50, 10, 2},
             {100.010, 50.003, 10.006, 2},
             {100.020, 50.006, 10.0, 2},
             {200, 0, 0, 2, 0, 0, 0, 0}});
    Pnt mean;
    ASSERT_EQ(a.ComputeMean(&mean), 3) << "the unused observation stays out";
    EXPECT_NEAR(mean.north, 100.010, 1e-9);
    EXPECT_NEAR(mean.east, 50.003, 1e-9);
    EXPECT_NEAR(mean.elev, 10.002, 1e-9);
    EXPECT_EQ(mean.cgPoint, nullptr);
    EXPECT_EQ(mean.idTxt, L"1") << "the traverse's next id";
    double sn = 0, se = 0, sz = 0;
    ASSERT_EQ(a.ComputeStdDev(mean, &sn, &se, &sz), 3);
    // The divisor is the count, 3, not the count less one: sqrt(0.0002 / 3) = 0.008165, where
    // dividing by 2 would give 0.01.
    EXPECT_NEAR(sn, std::sqrt((0.0001 + 0 + 0.0001) / 3), 1e-9);
    EXPECT_NEAR(sn, 0.008165, 1e-6);
    EXPECT_NEAR(sz, std::sqrt((0.002 * 0.002 + 0.004 * 0.004 + 0.002 * 0.002) / 3), 1e-9);
}

TEST_F(CoordAveragerTest, WeightedMeanUsesInverseDeviationsPerCoordinate) {
    CCoordAverager a;
    // Each coordinate has its own weights. The north deviations 0.01 and 0.02 weigh 100 and 50,
    // the east ones 0.04 and 0.01 weigh 25 and 100, and the equal height ones give a plain mean.
    fill(a, {{100.0, 50.0, 10.0, 1, 0.01, 0.04, 0.02},
             {100.3, 50.3, 10.3, 1, 0.02, 0.01, 0.02},
             {900.0, 900.0, 900.0, 1, 0.0, 0.01, 0.01}});
    Pnt mean;
    ASSERT_EQ(a.ComputeWeightedMean(&mean), 2)
        << "a zero deviation keeps the observation out of every coordinate";
    // The weight is 1/deviation, not 1/deviation squared: north comes to 100.1, while squared
    // weights would give 100.06. East comes to 50.24.
    EXPECT_NEAR(mean.north, (100.0 / 150) * 100.0 + (50.0 / 150) * 100.3, 1e-9);
    EXPECT_NEAR(mean.east, (25.0 / 125) * 50.0 + (100.0 / 125) * 50.3, 1e-9);
    EXPECT_NEAR(mean.elev, 10.15, 1e-9);
}

TEST_F(CoordAveragerTest, NothingUsedLeavesEveryResultUndefined) {
    CCoordAverager a;
    // Both rows have usable deviations, so the cleared used flag alone keeps them out of the
    // weighted mean.
    fill(a, {{1, 2, 3, 1, 0.01, 0.01, 0.01, 0}, {4, 5, 6, 1, 0.01, 0.01, 0.01, 0}});
    Pnt mean, weighted, residual;
    EXPECT_EQ(a.ComputeMean(&mean), 0);
    EXPECT_EQ(a.ComputeWeightedMean(&weighted), 0);
    EXPECT_FALSE(mean.IsDefined());
    EXPECT_FALSE(weighted.IsDefined());
    double sn = 0, se = 0, sz = 0;
    // The outputs start at 0 to show that the call overwrites them with UNDEFINED_VALUE even when
    // it counts no observation.
    EXPECT_EQ(a.ComputeStdDev(mean, &sn, &se, &sz), 0);
    EXPECT_EQ(sn, UNDEFINED_VALUE);
    EXPECT_EQ(a.ComputeResidual(at(1, 2, 3), 0, &residual), 0);
    EXPECT_EQ(a.ComputeMean(nullptr), 0);
}

TEST_F(CoordAveragerTest, ResidualIsDistanceAzimuthAndHeightDifference) {
    CCoordAverager a;
    // Seen from the mean at 100, 100 the first observation lies 3 north and 4 east: distance 5,
    // azimuth about 53.13 degrees. The height runs the other way, 10 - 9 = 1.
    fill(a, {{103, 104, 9, 2}, {100, 100, 10, 2, 0, 0, 0, 0}});
    Pnt residual;
    ASSERT_EQ(a.ComputeResidual(at(100, 100, 10), 0, &residual), 1);
    // The result reuses a Pnt as a container: east holds the distance, north the azimuth in
    // degrees and elev the height difference.
    EXPECT_NEAR(residual.east, 5.0, 1e-9);
    EXPECT_NEAR(residual.north, std::atan2(4.0, 3.0) * 180 / M_PI, 1e-9) << "azimuth from north";
    EXPECT_NEAR(residual.elev, 1.0, 1e-9) << "mean minus observation";
    // The same residual still holds the values of the call before, so the undefined east proves
    // that a failed call clears it.
    EXPECT_EQ(a.ComputeResidual(at(100, 100, 10), 1, &residual), 0) << "not used";
    EXPECT_EQ(residual.east, UNDEFINED_VALUE);
    EXPECT_EQ(a.ComputeResidual(at(100, 100, 10), 7, &residual), 0);
}

TEST_F(CoordAveragerTest, EffectiveMethodNeedsEveryObservationFromGnss) {
    // Weighting takes effect only when it is asked for and each source is 1. One source of 2 or 0
    // turns it off, and an empty averager counts as having no objection.
    struct Case {
        std::vector<int> sources;
        int weighted, expected;
    } cases[] = {{{1, 1}, 1, 1}, {{1, 1}, 0, 0}, {{1, 2}, 1, 0}, {{0, 1}, 1, 0}, {{}, 1, 1}};
    for (const Case& c : cases) {
        CCoordAverager a;
        // The index serves as the northing to keep the observations distinct; equal coordinates
        // would collapse into one.
        for (size_t i = 0; i < c.sources.size(); ++i)
            a.AddObservation(at(double(i), 0, 0), 1, c.sources[i], L"");
        a.SetWeighted(c.weighted);
        EXPECT_EQ(a.IsComplete(), c.expected) << c.sources.size() << " observations, weighted " << c.weighted;
    }
}

TEST_F(CoordAveragerTest, TheSameObservationIsHeldOnce) {
    CCoordAverager a;
    // The coordinates alone decide what is the same observation. The second call differs in used
    // flag, source and time, yet none of these replaces what the first call stored.
    CCoordAv_Point* first = a.AddObservation(at(1, 2, 3), 0, 2, L"2026-01-01T10:00:00");
    CCoordAv_Point* again = a.AddObservation(at(1, 2, 3), 1, 1, L"later");
    EXPECT_EQ(first, again);
    EXPECT_EQ(a.GetCount(), 1);
    EXPECT_EQ(again->IsUsed(), 0);
    EXPECT_EQ(again->GetTimeStamp(), L"2026-01-01T10:00:00");
    CCoordAverager copy(a);
    copy.SetObservationUsed(0, 1);
    EXPECT_EQ(a.IsObservationUsed(0), 0) << "a copy owns its own observations";
    EXPECT_EQ(a.GetObservation(3), nullptr);
}

TEST_F(CoordAveragerTest, CollectionRefusesASecondAveragerAndKeepsNamesSorted) {
    // 10 is added before 9, and a plain text comparison would also put it first, so finding 9 at
    // index 0 needs the length to be compared before the text.
    CgPoint& p10 = services.addPoint(L"10", 0, 0, 0);
    CgPoint& p9 = services.addPoint(L"9", 0, 0, 0);
    CCoordAv_CollectionManager& c = services.collection;
    ASSERT_NE(c.GetOrCreateForPoint(&p10), nullptr);
    ASSERT_NE(c.GetOrCreateForPoint(&p9), nullptr);
    EXPECT_EQ(c.GetOrCreateForPoint(&p9), c.FindByName(L"9")) << "an existing averager comes back";
    CString name;
    c.GetAt(0)->GetPointName(&name);
    EXPECT_EQ(name, L"9") << "shorter names first";
    auto second = std::make_unique<CCoordAverager>(&p10);
    // Ownership moves only on success: a refusal returns 0 and leaves the unique_ptr filled.
    EXPECT_EQ(c.AddAverager(second), 0);
    EXPECT_NE(second, nullptr) << "the caller keeps the refused averager";
    c.SetPendingRawHelper(std::make_unique<RecordingRawHelper>());
    c.Clear();
    EXPECT_EQ(c.GetCount(), 0);
    EXPECT_EQ(c.GetPendingRawHelper(), nullptr);
}

TEST_F(CoordAveragerTest, PaRecordsCarryProjectUnitsAndReplayInMetres) {
    RawRoot file;
    // The pointer leads into a local of this test, while services belongs to the fixture and lives
    // longer; it is therefore set back to null at the end.
    services.raw = &file.raw;
    app.utility.SetUnitLen(2, 0); // feet
    app.utility.SetPrecLen(4, 0);
    CgPoint& p = services.addPoint(L"7", 500, 1000, 50);
    // The deviations are metres picked to be round in feet: 0.03048 is 0.1, 0.06096 is 0.2 and
    // 0.3048 is 1.0, which the record shows with four decimals.
    p.SetGeodetic(45, 7, 100, 0.03048, 0.06096, 0.3048);
    // Creating the averager also takes the point's own position as observation 0 and writes its PA
    // record, so no AddObservation is needed here.
    CCoordAverager* a = services.collection.GetOrCreateForPoint(&p);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetObservation(0)->GetSourceType(), 1);
    EXPECT_EQ(a->GetObservation(0)->GetSatellites(), 12) << "from the raw file's GNSS record";
    const std::vector<std::string> written = file.records("PA,");
    ASSERT_EQ(written.size(), 1u);
    EXPECT_NE(written[0].find("DN0.1000,DE0.2000,DZ1.0000"), std::string::npos) << written[0];

    // A second collection takes the replay, so what it holds can come only from the record text
    // and not from the averager that wrote it.
    CCoordAv_CollectionManager replayed;
    CCoordAv_CollectionManager& saved = services.collection;
    for (int pass = 0; pass < 2; ++pass)
        EXPECT_EQ(replayed.ReplayRecord(CString(written[0].c_str())), 1);
    CCoordAverager* back = replayed.FindByName(L"7");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetCount(), 1) << "replaying twice adds nothing";
    EXPECT_NEAR(back->GetObservation(0)->GetLatStdDev(), 0.03048, 1e-9);
    EXPECT_NEAR(back->GetObservation(0)->GetHgtStdDev(), 0.3048, 1e-9);
    EXPECT_NEAR(back->GetObservationPnt(0)->north, 1000, 1e-9);
    // Neither line is taken: the first names an id that was not stored here, the second is no PA
    // record.
    EXPECT_EQ(replayed.ReplayRecord(L"PA,PNmissing,TI0,MTTS,N 1,E 2,EL3,DT,PD,SV,DN,DE,DZ,ST"), 0);
    EXPECT_EQ(replayed.ReplayRecord(L"SP,PN7,N 1,E 2,EL3,--"), 0);
    EXPECT_EQ(saved.GetCount(), 1);
    services.raw = nullptr;
}

} // namespace
