// Recomputing GNSS points after a calibration change: mode 4 appends an AP record per GNSS point
// from its epoch (with its offset), mode 3 then moves the points, and a second replay keeps them.
#include "ReplayTestSupport.h"

#include "outside/plmap/CsMap.h"
#include "program/calibration/CTransform.h"
#include "program/geodesy/CGPSPosition.h"
#include "tests/support/GeodesyTestSupport.h"
#include "tests/support/ProjectCoordSys.h"

namespace {

// Each GS takes the EP before it. The GO between the second pair sets point 2 off from the
// measured place by 10 m at azimuth 90 and zenith 90, which is 10 m due east at the same height.
// The stored coordinates are far from the measured ones, so a recomputed point cannot be mistaken
// for an untouched one.
const std::vector<std::string> kGnssJob = {
    "SP,PN1,N 1.0000,E 1.0000,EL1.0000,--old",
    "SP,PN2,N 2.0000,E 2.0000,EL2.0000,--old",
    "--GNSS Statistics RT: Obs=5,Solution=RTK Fixed,PDOPMax=1.50,SVMin=12",
    "EP,TM10:00:00.0000,LA34.50000000000,LN-117.50000000000,HT100.0000,RN0.0100,RE0.0100,RV0.0200,DH1.0,DV1."
    "0,GM3,CL1",
    "GS,PN1,N 1.0000,E 1.0000,EL1.0000,--first",
    "EP,TM10:05:00.0000,LA34.50100000000,LN-117.50100000000,HT110.0000,RH0.0100,RV0.0200,DH1.0,DV1.0,GM3,CL1",
    "GO,PN2,AZ90.00000,ZE90.00000,SD10.0000,HI0.000,HR0.000,--",
    "GS,PN2,N 2.0000,E 2.0000,EL2.0000,--second",
};

// Sets up CS-MAP, the positioning engine and an active calibration, so that the replay and the
// expected values go through the same conversion.
class RecomputeTest : public ReplayTest {
protected:
    void SetUp() override {
        ReplayTest::SetUp();
        // The folder must exist before CS_altdr is pointed at it. CS_altdr and CS_geoctrSetUp both
        // report success with 0, and the engine is made only after them.
        std::filesystem::create_directories(root / "mapping");
        ASSERT_EQ(CS_altdr("\\mapping\\"), 0);
        ASSERT_EQ(CS_geoctrSetUp("WGS84", nullptr), 0);
        engine = std::make_unique<CGPSPosition>();
        replay.engine = engine.get();
        // A calibration that shifts every point 10 m east and 20 m north.
        calibration.Type = CTransform::kTypeSimilarity;
        calibration.Similarity.TransX = 10.0;
        calibration.Similarity.TransY = 20.0;
        calibration.Publish();
        // The transform is active by address, so it has to be filled and published first and must
        // stay alive until TearDown sets the pointer to null.
        CTransform::SetActive(&calibration);
        replay.addPoint(L"1", 1, 1, 1).setDesc(L"kept");
        replay.addPoint(L"2", 2, 2, 2);
        UseLines(kGnssJob);
    }
    void TearDown() override {
        CTransform::SetActive(nullptr);
        // The engine goes before CS_recvr, which releases what CS-MAP holds.
        engine.reset();
        CS_recvr();
        ReplayTest::TearDown();
    }
    // The calibrated grid position of a WGS84 position, in metres.
    std::string Expected(double latitude, double longitude, double height, double eastShift = 0.0) {
        double north = 0, east = 0, elevation = 0;
        EXPECT_EQ(engine->GeodeticToGrid(latitude, longitude, height, &north, &east, &elevation), 1);
        east += eastShift;
        calibration.TransformPoint(east, north, elevation);
        return CString(FormatText(L"%.3f,%.3f,%.3f", north, east, elevation)).utf8();
    }
    // Collects both outcomes of mode 4, in file order: an AP record for a recomputed point or a
    // note for one that failed. The job's own "--GNSS Statistics" line does not match the prefix.
    std::vector<std::string> AddedPoints() {
        std::vector<std::string> added;
        for (const std::string& line : Lines("job.raw"))
            if (line.rfind("AP,", 0) == 0 || line.rfind("--GNSS point", 0) == 0) added.push_back(line);
        return added;
    }

    std::unique_ptr<CGPSPosition> engine;
    CTransform calibration;
};

} // namespace

TEST_F(RecomputeTest, ModeFourAppendsRecomputedPointsThatModeThreeApplies) {
    ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayRecomputeGnss), 1);
    // The project is not changed by mode 4 itself.
    EXPECT_EQ(At(L"1"), "1.000,1.000,1.000");
    const std::vector<std::string> added = AddedPoints();
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0].rfind("AP,PN1,", 0), 0u);
    // The description is that of the project point, "kept", and not the "first" of the GS record.
    EXPECT_NE(added[0].find(",--kept"), std::string::npos) << "the project point's description";
    EXPECT_EQ(replay.progressTexts, std::vector<CString>{L"Recomputing GNSS points..."});
    ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayRebuild), 1);
    const std::string first = Expected(34.5, -117.5, 100.0);
    // The last argument is the 10 m of the GO record, all of it eastward.
    const std::string second = Expected(34.501, -117.501, 110.0, 10.0);
    EXPECT_EQ(At(L"1"), first);
    EXPECT_EQ(At(L"2"), second);
    // The GNSS points also take their measured position.
    EXPECT_DOUBLE_EQ(replay.GetPoint(L"1")->GetLat(), 34.5);
    // The epoch of point 2 gives RH0.0100 and neither RN nor RE, so the horizontal figure has to
    // serve for the latitude.
    EXPECT_DOUBLE_EQ(replay.GetPoint(L"2")->GetLatStdDev(), 0.01);
    // Replaying the same file again must give the same coordinates: the AP records set the points
    // and do not shift them a second time.
    ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayRebuild), 1);
    EXPECT_EQ(At(L"1"), first);
    EXPECT_EQ(At(L"2"), second);
    EXPECT_TRUE(replay.boxes.empty());
}

// Without an engine mode 4 still ends with 1. Each point gets its own note in the file, but the
// user sees one message for both, and the rebuild afterwards leaves the coordinates alone.
TEST_F(RecomputeTest, PointsThatCannotBeRecomputedAreNotedAndToldOnce) {
    replay.engine = nullptr;
    ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayRecomputeGnss), 1);
    EXPECT_EQ(AddedPoints(), (std::vector<std::string>{"--GNSS point 1 could not be recomputed.",
                                                       "--GNSS point 2 could not be recomputed."}));
    EXPECT_EQ(
        replay.boxes,
        std::vector<CString>{L"Some GNSS points could not be recomputed; the raw file names them in notes."});
    ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayRebuild), 1);
    EXPECT_EQ(At(L"1"), "1.000,1.000,1.000");
}

// A project in US feet on California zone 5: the epoch's height is read in feet, the engine's
// metres are turned into the project's feet and calibrated there, against cs2cs.
TEST_F(RecomputeTest, OnAUsFeetSystemTheRecomputedPointIsInTheProjectsFeet) {
    const geodesytest::FeetSystem& system = geodesytest::kUsFeetSystem;
    ProjectCoordSys project(CString(system.key));
    // The project's coordinate system and its length unit are set separately and have to agree,
    // since the epoch's height is read in the project's unit.
    app.utility.SetUnitLen(system.lengthUnit, 0);
    const auto grid = geodesytest::Cs2csGridMetres(system, system.latitude, system.longitude);
    ASSERT_TRUE(grid) << "cs2cs failed or is not installed";
    // The height of 328.0833 US survey feet is 100 m (3937 / 12). Latitude and longitude must be
    // those of the system entry, because cs2cs was asked for that position.
    UseLines({"EP,TM10:00:00.0000,LA34.05000000000,LN-118.25000000000,HT328.0833,RN0.01,RE0.01,RV0.02,DH1,"
              "DV1,GM3,CL1",
              "GS,PN1,N 1.0000,E 1.0000,EL1.0000,--"});
    ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayRecomputeGnss), 1);
    ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayRebuild), 1);
    const CgPoint* point = replay.GetPoint(L"1");
    const double foot = system.metresPerFoot;
    // The shift stays 20 m on a project in feet, which is about 65.617 US survey feet. Were it
    // added as 20 feet, the result would be nearly 14 m off, far outside the tolerance of 1 mm.
    EXPECT_NEAR(point->getNorthing() * foot, (*grid)[0] + 20.0, 0.001) << "with the calibration's 20 m north";
    EXPECT_NEAR(point->getEasting() * foot, (*grid)[1] + 10.0, 0.001);
    // The elevation is compared in feet as it stands: the calibration has no vertical shift, so
    // the height read must come back unchanged.
    EXPECT_NEAR(point->getElevation(), 328.0833, 0.001);
}

// A GNSS point without its own epoch never takes the one before it.
TEST_F(RecomputeTest, AStoredPointWithoutEpochTakesNoEarlierPosition) {
    // The second GS follows the first with no EP between them. The first has used the epoch up, so
    // point 2 must end without a geodetic position.
    UseLines({"EP,TM10:00:00.0000,LA34.50000000000,LN-117.50000000000,HT100.0000,RN0.01,RE0.01,RV0.02,DH1,"
              "DV1,GM3,CL1",
              "GS,PN1,N 1.0000,E 1.0000,EL1.0000,--", "GS,PN2,N 2.0000,E 2.0000,EL2.0000,--"});
    ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayRebuild), 1);
    EXPECT_EQ(replay.GetPoint(L"1")->HasGeodetic(), 1);
    EXPECT_EQ(replay.GetPoint(L"2")->HasGeodetic(), 0);
    ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayRecomputeGnss), 1);
    const std::vector<std::string> added = AddedPoints();
    ASSERT_EQ(added.size(), 2u);
    // Entry 0 belongs to point 1, which does have its epoch; only point 2 is noted as failed.
    EXPECT_EQ(added[1], "--GNSS point 2 could not be recomputed.");
}
