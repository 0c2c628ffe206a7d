// The station set-up record: when it counts as complete, the orientation correction by face,
// what a reset keeps, and the point tests by instrument type.
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "tests/program/measure/SetupTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Checks the station set-up record on two stored points and an instrument type that each test can
// swap. The point store and the instrument type are services that install themselves on
// construction and install null on destruction, so the record finds them without being handed
// them. Most tests build a finished set-up, alter one part and ask again.
class InstrumentType : public CT2Services {
public:
    explicit InstrumentType(int type) : type_(type) { Install(this); }
    ~InstrumentType() override { Install(nullptr); }
    int GetInstType() override { return type_; }

private:
    int type_;
};

class COrientateTest : public ::testing::Test {
protected:
    COrientateTest() {
        // The backsight lies 100 due north of the station, so the computed azimuth starts at 0.
        points.Add(L"STN", 1000, 1000, 50);
        points.Add(L"BS", 1000, 1100, 51);
    }
    SetupPoints points;
    InstrumentType type{T2::kInstTotalStation};
};

TEST_F(COrientateTest, CompleteAsksForTheBacksightOnlyWhenTheArgumentIsOne) {
    COrientate setup = SetupPoints::Setup(L"STN", L"BS", 0, 1.5);
    // With the backsight unobserved, only the argument 1 makes the set-up incomplete; 2 and -1
    // behave like 0.
    setup.m_backsightObserved = 0;
    const struct {
        int argument;
        int expected;
    } cases[] = {{0, 1}, {1, 0}, {2, 1}, {-1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(setup.IsComplete(c.argument), c.expected) << "argument " << c.argument;

    COrientate noHeight = SetupPoints::Setup(L"STN", L"BS", 0, 1.5);
    noHeight.m_heightSet = 0;
    EXPECT_EQ(noHeight.IsComplete(0), 0);
    COrientate noStation = SetupPoints::Setup(L"NONE", L"BS", 0, 1.5);
    EXPECT_EQ(noStation.IsComplete(0), 0) << "an unknown id sets no point";
}

TEST_F(COrientateTest, CompleteRecomputesTheAzimuthFromPointsThatMoved) {
    COrientate setup = SetupPoints::Setup(L"STN", L"BS", 0, 1.5);
    ASSERT_EQ(setup.IsComplete(1), 1);
    EXPECT_NEAR(setup.m_backsightAzimuth, 0.0, 1e-9);
    // The stored point itself is moved, from due north to due east of the station. The azimuth
    // must turn from 0 to 90 on the next completeness check, which writes the field as well as
    // answering.
    points.GetPoint(L"BS")->setEasting(1100);
    points.GetPoint(L"BS")->setNorthing(1000);
    ASSERT_EQ(setup.IsComplete(1), 1);
    EXPECT_NEAR(setup.m_backsightAzimuth, 90.0, 1e-9);

    COrientate byAzimuth = SetupPoints::Setup(L"STN", L"", 0, 1.5);
    byAzimuth.m_backsightAzimuth = 123.25;
    ASSERT_EQ(byAzimuth.IsComplete(1), 1);
    EXPECT_EQ(byAzimuth.m_backsightAzimuth, 123.25) << "an entered azimuth stays without a backsight point";
}

// Face two reads the backsight half a circle from face one; the correction is the azimuth less
// the face-one reading.
TEST_F(COrientateTest, TheOrientationCorrectionTurnsByHalfACircleInFaceTwo) {
    const struct {
        double azimuth, circle, zenith, expected, faceOne;
    } cases[] = {{10, 350, 90, 20, 350}, {10, 350, 270, 200, 170}, {0, 0, 180, 0, 0},
                 {359, 1, 90, 358, 1},   {0, 90, 90, 270, 90},     {45, 300, 265, 285, 120}};
    for (const auto& c : cases) {
        COrientate setup;
        setup.m_backsightAzimuth = c.azimuth;
        setup.m_backsightShot.InitShot(c.circle, c.zenith, 100, 0);
        EXPECT_NEAR(setup.GetOrientationCorrection(), c.expected, 1e-9)
            << c.azimuth << " " << c.circle << " " << c.zenith;
        EXPECT_NEAR(setup.GetBacksightCircle(), c.faceOne, 1e-9) << c.circle << " " << c.zenith;
    }
}

TEST_F(COrientateTest, ResetClearsOnlyThePointsAndTheFlags) {
    COrientate setup = SetupPoints::Setup(L"STN", L"BS", 12.5, 1.5);
    setup.m_backsightAzimuth = 33;
    // This call is needed for the later check: it fills m_stationPnt, the copy that must outlive
    // the reset.
    ASSERT_NE(setup.GetStationPnt(), nullptr);
    setup.Reset();
    EXPECT_EQ(setup.m_station, nullptr);
    EXPECT_EQ(setup.m_backsight, nullptr);
    EXPECT_EQ(setup.m_orientationSet + setup.m_backsightObserved + setup.m_heightSet, 0);
    EXPECT_EQ(setup.m_backsightAzimuth, 33);
    EXPECT_EQ(setup.m_backsightShot.hzCircle, 12.5);
    EXPECT_EQ(setup.m_instrumentHeight, 1.5);
    EXPECT_EQ(setup.m_stationPnt.east, 1000) << "the copy made before stays";
    EXPECT_EQ(setup.GetStationPnt(), nullptr);
}

TEST_F(COrientateTest, PointTestsAnswerForConventionalInstrumentsOnly) {
    COrientate setup = SetupPoints::Setup(L"STN", L"BS", 0, 1.5);
    // The id matches whatever its case.
    EXPECT_EQ(setup.IsStationPoint(L"stn"), 1);
    EXPECT_EQ(setup.IsBacksightPoint(L"BS"), 1);
    EXPECT_EQ(setup.IsStationPoint(L"BS"), 0);
    for (int gnss : {0, 1, 4}) {
        // Replaces the fixture's instrument for one pass. Its destructor installs null and not the
        // previous instrument, so the checks that need the total station have to come before this
        // loop.
        InstrumentType other(gnss);
        EXPECT_EQ(setup.IsStationPoint(L"STN"), 0) << "instrument type " << gnss;
    }
    InstrumentType disto(T2::kInstDisto);
    EXPECT_EQ(setup.IsStationPoint(L"STN"), 1);
}

} // namespace
