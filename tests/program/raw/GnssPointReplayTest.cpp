// A GNSS point as the point measurement screen stores it: its raw records, written from the
// occupation's statistics, replay to the same point and give back the statistics the point was
// measured with.
#include "ReplayTestSupport.h"
#include "program/gnssdata/G2DataStatistics.h"
#include "program/raw/RawGnssRecord.h"

namespace {

G2DataStatistics occupation() {
    G2DataStatistics s;
    s.epochCount = 12;
    s.meanPosition = {34.5000012, -117.4999987, 251.234, 0.008, 0.009, 0.015};
    // The grid position lists the easting first, while MakePnt takes the north first, so the
    // test's point has the same two numbers the other way round.
    s.meanGrid = {454321.123, 3817654.321, 283.456, 0.009, 0.008, 0.015, 1};
    s.pdop = 1.6;
    s.satellitesUsed = 14;
    s.solutionType = G2Solution::kFixed;
    s.realTimeComplete = 1;
    s.realTimeStatusText = L"Occupation complete";
    return s;
}

TEST_F(ReplayTest, AStoredGnssPointReplaysToItsPointAndStatistics) {
    {
        const wchar_t* code = L"GS";
        UseLines({});
        // UseLines leaves a file with just its byte-order mark, and this opens it again so that
        // the writer adds to that file.
        UseRaw("job.raw");
        const G2DataStatistics stats = occupation();
        Pnt point = MakePnt(L"100", 3817654.321, 454321.123, 283.456, L"TREE");
        raw.WriteGnssPoint(point, 2.0, 1.9, 103015.0, RawGnssRecord::FromStatistics(stats), 0.0, 90.0, 0.0,
                           0.0, 0.0, 0.0, 0.0, 0, 0);
        const std::vector<std::string> lines = Lines("job.raw");
        ASSERT_FALSE(lines.empty());
        bool found = false;
        // The comma after the id keeps a longer id such as 1001 from passing for 100.
        for (const std::string& l : lines)
            found = found || l.rfind(CString(code).narrow() + ",PN100,", 0) == 0;
        EXPECT_TRUE(found) << CString(code).narrow();
        // The test itself puts no point 100 in the project, so At answers "none" unless a store
        // has come through the replay services.
        ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayAddMissing), 1);
        EXPECT_EQ(At(L"100"), "3817654.321,454321.123,283.456") << CString(code).narrow();
        // The sought id is set before the statistics replay, and its result is asked for
        // afterwards.
        raw.SetSoughtGnssPoint(L"100");
        ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayStatistics), 1);
        CString solution;
        int satellites = -1;
        double pdop = -1;
        ASSERT_EQ(raw.GetSoughtGnssStats(&solution, &satellites, &pdop), 1);
        EXPECT_EQ(satellites, 14);
        EXPECT_DOUBLE_EQ(pdop, 1.6);
        EXPECT_FALSE(solution.IsEmpty());
    }
}

} // namespace
