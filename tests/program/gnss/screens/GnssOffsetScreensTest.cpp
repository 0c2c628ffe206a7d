// The offset point and the tilt offset: the offset position against PROJ's topocentric frame
// (cct), the direction from a start and an end point, the circles and chords of two and three
// tilted measurements with their failure cases, and the stored tilt-offset point with its raw
// notes; both screens at the two handheld sizes.
#include "tests/program/gnss/screens/GnssMeasureTestSupport.h"
#include "tests/support/ShownTexts.h"

#include "program/gnss/screens/CGPSDlgTiltOffset.h"
#include "program/gnss/screens/CGPSOffsetDlg.h"

#include <cmath>
#include <sstream>

namespace {

// Builds the command line that turns longitude, latitude and height into east, north and up about
// the measurement point. With -I it runs backwards, from local metres to geodetic coordinates.
std::string topocentric(bool inverse = false) {
    std::ostringstream p;
    p.precision(12);
    p << "cct -d 9 " << (inverse ? "-I " : "")
      << "+proj=pipeline +step +proj=cart +ellps=WGS84 +step +proj=topocentric +ellps=WGS84 +lon_0="
      << kMeasureLon << " +lat_0=" << kMeasureLat << " +h_0=" << kMeasureHeight;
    return p.str();
}

// The stream's default of six digits would round a longitude such as -117.5005 to three decimals,
// an error of tens of metres. Fifteen digits keep it.
std::string line(double a, double b, double c) {
    std::ostringstream out;
    out.precision(15);
    out << a << " " << b << " " << c;
    return out.str();
}

class OffsetPoint : public MeasureTest {
protected:
    using MeasureTest::MeasureTest;
    // Puts a finished observation straight into the dialog, so the offset tests need not run the
    // measurement dialog first.
    void observe(CGPSOffsetDlg& d) {
        d.m_observation.present = 1;
        d.m_observation.statistics.meanPosition = {kMeasureLat, kMeasureLon, kMeasureHeight,
                                                   0.01,        0.01,        0.02};
        d.m_observation.point.idTxt = L"7";
        d.m_measured = 1;
    }
};

TEST_F(OffsetPoint, NinetyDegreesAndTenMetresLieTenMetresEastInTheTopocentricFrame) {
    // Without the cct program the test fails instead of being skipped, since there would be
    // nothing to compare with.
    ASSERT_TRUE(outside::Program("cct"));
    CGPSOffsetDlg d(*g2);
    observe(d);
    d.m_direction = 90;
    d.m_horizontal = 10;
    d.m_vertical = 0;
    Pnt point;
    GnssOffsetObservation offset;
    ASSERT_EQ(d.ComputeOffset(point, offset), CGPSPosition::kConverted);
    // With no vertical offset the line of sight is level, so the zenith angle is 90 degrees and
    // the slope distance equals the horizontal 10 m.
    EXPECT_DOUBLE_EQ(offset.zenith, 90.0);
    EXPECT_DOUBLE_EQ(offset.slope, 10.0);
    EXPECT_DOUBLE_EQ(offset.azimuth, 90.0);
    // PROJ's own way back from (10 E, 0 N, 0 U) to the ellipsoid, then the engine's grid.
    const auto rows = geodesytest::RunProjTool(topocentric(true), {line(10, 0, 0)});
    ASSERT_TRUE(rows && rows->size() == 1);
    double north = 0, east = 0, elevation = 0;
    // cct returns longitude first, so the columns are swapped for the engine. Passing the original
    // height is close enough: 10 m out, the tangent plane leaves the ellipsoid by less than 0.01
    // mm, against a tolerance of 1 mm.
    ASSERT_NE(engine->GeodeticToGrid((*rows)[0][1], (*rows)[0][0], kMeasureHeight, &north, &east, &elevation),
              CGPSPosition::kFailed);
    EXPECT_NEAR(point.east, east, 0.001);
    EXPECT_NEAR(point.north, north, 0.001);
    EXPECT_NEAR(point.elev, elevation, 0.001);
}

TEST_F(OffsetPoint, AnEndWestOfTheStartGivesTwoHundredSeventyDegrees) {
    ASSERT_TRUE(outside::Program("cct"));
    CGPSOffsetDlg d(*g2);
    // About 46 m west on the same parallel. The end is also 1 m higher, which must not disturb the
    // direction.
    const double west = kMeasureLon - 0.0005;
    d.m_start = {kMeasureLat, kMeasureLon, kMeasureHeight, 0, 0, 0};
    d.m_end = {kMeasureLat, west, kMeasureHeight + 1, 0, 0, 0};
    double degrees = 0;
    ASSERT_EQ(d.DirectionFromStartEnd(degrees), CGPSPosition::kConverted);
    const auto rows = geodesytest::RunProjTool(topocentric(), {line(west, kMeasureLat, kMeasureHeight + 1)});
    ASSERT_TRUE(rows && rows->size() == 1);
    // atan2 takes east before north to get an angle clockwise from north. West comes out near -90,
    // and adding 360 brings it to 270.
    double expected = std::atan2((*rows)[0][0], (*rows)[0][1]) * 180 / M_PI;
    if (expected < 0) expected += 360;
    EXPECT_NEAR(degrees, expected, 1e-9);
    // The direction is not exactly 270, because a parallel curves away from the straight line by
    // about 0.00014 degrees here. Hence the wide tolerance, while the check against PROJ above
    // stays tight.
    EXPECT_NEAR(degrees, 270, 0.01);
    double e = 0, n = 0, u = 0;
    engine->GeodeticToLocal(kMeasureLat, kMeasureLon, kMeasureHeight, kMeasureLat, west, kMeasureHeight + 1,
                            &e, &n, &u);
    EXPECT_NEAR(e, (*rows)[0][0], 1e-6);
    EXPECT_NEAR(n, (*rows)[0][1], 1e-6);
    EXPECT_NEAR(u, (*rows)[0][2], 1e-6);
}

TEST_F(OffsetPoint, OkStoresEachPointFromTheSameObservationAndStaysOpen) {
    int stored = 0;
    Script<CGPSOffsetDlg>([&](CGPSOffsetDlg& d) {
        TestHarness::PumpUntilIdle();
        observe(d);
        d.SetDlgItemText(int(CGPSOffsetDlg::kHorizontal), L"5");
        d.OnOK();
        d.OnOK();
        // Counted while the dialog is still open, so both stores must come from the two OK presses
        // and not from closing the screen.
        stored = int(services.stores.size());
        EXPECT_EQ(d.IsModalRunning(), 1);
        d.OnCancel();
    });
    g2->RunMeasureCommand(36);
    EXPECT_EQ(stored, 2);
    ASSERT_EQ(g2services.rawPoints.size(), 2u);
    EXPECT_DOUBLE_EQ(g2services.rawPoints[0].offset.slope, 5.0);
}

// Measurement i of a tilt-offset screen: antenna at (east, north, elevation), mean tilt in degrees.
void setMeasurement(CGPSDlgTiltOffset& d, int i, double east, double north, double tilt,
                    double elevation = 100) {
    // Fills a slot as a finished measurement would: a positive epoch count makes it present, and
    // tiltRecorded goes with the mean tilt.
    G2DataStatistics& m = d.m_Measurement[std::size_t(i)];
    m.epochCount = 5;
    m.tiltRecorded = 1;
    m.meanTilt = tilt;
    m.meanGrid.easting = east;
    m.meanGrid.northing = north;
    m.meanGrid.elevation = elevation;
}

// The tilt of a pole of length 2 whose tip lies r from the antenna.
double tiltFor(double r) {
    // Inverts radius = length * sin(tilt): a radius of 1.25 gives asin(0.625), about 38.7 degrees.
    // r must not exceed 2, or asin has no result, and the screen's pole length must be 2 as well.
    return std::asin(r / 2.0) * 180 / M_PI;
}

// The screen is built on the manager, so it is created after the base SetUp and destroyed before
// the base TearDown. A window that a test left open is closed first.
class TiltOffset : public MeasureTest {
protected:
    using MeasureTest::MeasureTest;
    std::unique_ptr<CGPSDlgTiltOffset> tilt;
    void SetUp() override {
        MeasureTest::SetUp();
        tilt = std::make_unique<CGPSDlgTiltOffset>(*g2);
        tilt->m_dPoleLength = 2.0;
    }
    void TearDown() override {
        if (tilt->GetSafeHwnd()) tilt->DestroyModeless();
        tilt.reset();
        MeasureTest::TearDown();
    }
};

TEST_F(TiltOffset, CirclesTouchingFromOutsideGiveOneCandidate) {
    // A lean of 90 degrees on a pole of 1 makes radii of exactly 1.
    tilt->m_dPoleLength = 1.0;
    setMeasurement(*tilt, 0, 0, 0, 90);
    // The centres are 2 apart and the radii add up to exactly 2, so the circles touch at (1, 0)
    // and both candidates coincide. The expected elevation of 101 fits 100 + 1 * (1 - cos 90).
    setMeasurement(*tilt, 1, 2, 0, 90);
    CGPSDlgTiltOffset::Solution s;
    ASSERT_EQ(tilt->ComputeSolution(s), 1);
    EXPECT_EQ(s.candidates, 1);
    EXPECT_NEAR(s.eastA, 1, 1e-9);
    EXPECT_NEAR(s.eastB, 1, 1e-9);
    EXPECT_NEAR(s.elevation, 101, 1e-9);
}

TEST_F(TiltOffset, TwoMeetingCirclesGiveBothCandidates) {
    setMeasurement(*tilt, 0, 0, 0, tiltFor(1.25));
    // The common chord lies halfway at 0.75, and half its length is sqrt(1.25² - 0.75²) = 1. The
    // points are therefore (0.75, 1) and (0.75, -1); the test leaves open which of them is A.
    setMeasurement(*tilt, 1, 1.5, 0, tiltFor(1.25));
    CGPSDlgTiltOffset::Solution s;
    ASSERT_EQ(tilt->ComputeSolution(s), 1);
    EXPECT_EQ(s.candidates, 2);
    EXPECT_NEAR(s.eastA, 0.75, 1e-9);
    EXPECT_NEAR(std::fabs(s.northA), 1.0, 1e-9);
    EXPECT_NEAR(s.northA, -s.northB, 1e-9);
}

TEST_F(TiltOffset, ThreeCirclesThroughTheGroundPointFindIt) {
    tilt->m_nMode = 3;
    const double gx = 10, gy = 20;
    // Each antenna stands exactly its own radius from (10, 20); the third is sqrt(0.25 + 0.25)
    // away. The three centres are not on one line, so the chords of the pairs cross in that one
    // point.
    setMeasurement(*tilt, 0, gx + 1.0, gy, tiltFor(1.0));
    setMeasurement(*tilt, 1, gx, gy + 1.2, tiltFor(1.2));
    setMeasurement(*tilt, 2, gx - 0.5, gy - 0.5, tiltFor(std::sqrt(0.5)));
    CGPSDlgTiltOffset::Solution s;
    ASSERT_EQ(tilt->ComputeSolution(s), 1);
    EXPECT_EQ(s.candidates, 1);
    EXPECT_NEAR(s.eastA, gx, 1e-6);
    EXPECT_NEAR(s.northA, gy, 1e-6);
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores. In the cases of mode 2 the third centre and radius are just filler.
struct NoSolutionCase {
    const char* name;
    int mode;
    double centres[3][2];
    double radii[3];
};

class TiltOffsetNoSolution : public TiltOffset, public ::testing::WithParamInterface<NoSolutionCase> {};

TEST_P(TiltOffsetNoSolution, GivesNone) {
    const NoSolutionCase& c = GetParam();
    tilt->m_nMode = c.mode;
    for (int i = 0; i < 3; ++i)
        setMeasurement(*tilt, i, c.centres[i][0], c.centres[i][1], tiltFor(c.radii[i]));
    CGPSDlgTiltOffset::Solution s;
    EXPECT_EQ(tilt->ComputeSolution(s), 0);
}

// In order: a distance of 5 exceeds 1 + 1; a distance of 0.1 is less than 1.5 - 0.2; equal circles
// have no single chord; a pair 2 apart with radii of 1 only touches, which mode 3 does not accept;
// and centres on one line give chords at x = 0.5, 1 and 1.5 that never meet.
INSTANTIATE_TEST_SUITE_P(
    Cases, TiltOffsetNoSolution,
    ::testing::Values(NoSolutionCase{"TooFarApart", 2, {{0, 0}, {5, 0}, {0, 0}}, {1, 1, 1}},
                      NoSolutionCase{"OneInsideTheOther", 2, {{0, 0}, {0.1, 0}, {0, 0}}, {1.5, 0.2, 1}},
                      NoSolutionCase{"SameCentreSameRadius", 2, {{0, 0}, {0, 0}, {0, 0}}, {1, 1, 1}},
                      NoSolutionCase{"ATouchingPairInModeThree", 3, {{0, 0}, {2, 0}, {1, 1}}, {1, 1, 1}},
                      NoSolutionCase{"ParallelChords", 3, {{0, 0}, {1, 0}, {2, 0}}, {1.5, 1.5, 1.5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TiltOffset, ZeroTiltHasNoRadiusAndKeepsItsElevation) {
    // An upright pole has its tip right under the antenna, so the circle shrinks to a point and
    // the elevation needs no correction.
    setMeasurement(*tilt, 0, 3, 4, 0, 123.25);
    const auto c = tilt->GetCircle(0);
    EXPECT_DOUBLE_EQ(c.radius, 0);
    EXPECT_DOUBLE_EQ(c.elevation, 123.25);
}

TEST_F(TiltOffset, TheChosenCandidateIsStoredWithTheRawNotes) {
    setMeasurement(*tilt, 0, 0, 0, tiltFor(1.25));
    setMeasurement(*tilt, 1, 1.5, 0, tiltFor(1.25));
    tilt->ShowAndRefresh();
    TestHarness::PumpUntilIdle();
    CBtn* ok = tilt->GetFooterButton(IDOK);
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->IsWindowEnabled());
    tilt->OnOK(); // no choice yet: nothing stored
    EXPECT_TRUE(services.stores.empty());
    // Sends the command that the choice of B would send; only after it is OK enabled.
    tilt->SendMessage(WM_COMMAND, CGPSDlgTiltOffset::kChooseB);
    EXPECT_TRUE(ok->IsWindowEnabled());
    CGPSDlgTiltOffset::Solution s;
    // Computed before OK, because storing clears the measurements that the solution is made from.
    tilt->ComputeSolution(s);
    tilt->OnOK();
    ASSERT_EQ(services.stores.size(), 1u);
    EXPECT_NEAR(services.stores[0].north, s.northB, 1e-9);
    EXPECT_EQ(services.stores[0].flags, CGPSDlgTiltOffset::kStoreMode | 1);
    // One note opens the set, one follows for each of the two measurements, and one announces the
    // result.
    ASSERT_EQ(services.notes.size(), 4u);
    EXPECT_EQ(services.notes[0], L"Tilt Offset Measurement Set");
    EXPECT_EQ(services.notes[1], CString(FormatText(L"Tilt Offset Measurement 1: Tilt=%.3f", tiltFor(1.25))));
    EXPECT_EQ(services.notes[3], L"Tilt Offset Measurement: Result");
    EXPECT_EQ(services.gnssPoints.size(), 2u);
    EXPECT_EQ(services.storePoints.size(), 1u);
    EXPECT_EQ(tilt->IsPresent(0), 0);
}

TEST_F(TiltOffset, CancelAsksWhenOnlyTheThirdMeasurementIsThere) {
    // Only the third slot is filled, although the screen is not in mode 3. Cancel must still ask,
    // or this measurement would be lost without a word.
    setMeasurement(*tilt, 2, 0, 0, 10);
    tilt->ShowAndRefresh();
    // The second button keeps the measurement; the first, answered below, discards it. Two boxes
    // in total show that Cancel asked both times.
    boxAnswer = 0;
    tilt->OnCancel();
    EXPECT_EQ(tilt->IsPresent(2), 1);
    boxAnswer = 1;
    tilt->OnCancel();
    EXPECT_EQ(tilt->IsPresent(2), 0);
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(TiltOffset, AMeasurementRunsCommandThirtyEightAndComesBackThroughTheManager) {
    // The manager needs the screen's address to hand the result back. It is cleared at the end of
    // the test because TearDown destroys the screen before the manager.
    g2->SetTiltOffsetScreen(tilt.get());
    tilt->ShowAndRefresh();
    ModalResponders::AnswerDialogOfClass<CGPSMeasureDlg>([this](CDialog& d) {
        TestHarness::PumpUntilIdle();
        G2Data fix = RtkEpoch();
        fix.position.SetTiltAngles(1, 5, 0, 0, 10);
        for (int i = 0; i < 5; ++i)
            feed(fix);
        static_cast<CGPSMeasureDlg&>(d).OnOK();
    });
    // Slot 1 is the second measurement. The call runs the modal dialog, so the responder above
    // must already be registered and the result can be checked as soon as it returns.
    tilt->StartMeasurement(1);
    EXPECT_EQ(tilt->m_Measurement[1].epochCount > 0, true);
    EXPECT_TRUE(tilt->IsWindowVisible());
    g2->SetTiltOffsetScreen(nullptr);
}

using OffsetShot = Shots<OffsetPoint>;

TEST_P(OffsetShot, ScreenshotOfTheOffsetPoint) {
    // Starts false, so the test also fails if the command never opens the screen and the script
    // does not run.
    bool saved = false;
    Script<CGPSOffsetDlg>([&](CGPSOffsetDlg& d) {
        TestHarness::PumpUntilIdle();
        saved = harness.SavePng(ShotPath("gnss-offset"));
        const std::vector<CString> shown = ShownTexts(d.GetSafeHwnd());
        EXPECT_EQ(d.GetTitle(), Text(26893));
        EXPECT_TRUE(HasText(shown, L"Measure"));
        EXPECT_TRUE(HasText(shown, L"Choose Start and End Points"));
        EXPECT_EQ(TestHarness::Text(&d, IDOK), Text(16319));
        EXPECT_EQ(TestHarness::Text(&d, IDCANCEL), Text(16320));
        // Nothing measured yet: no offset point can be stored.
        EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled());
        EXPECT_TRUE(d.GetDlgItem(CGPSOffsetDlg::kMeasure)->IsWindowEnabled());
        d.OnCancel();
    });
    g2->RunMeasureCommand(36);
    EXPECT_TRUE(saved);
}

using TiltShot = Shots<TiltOffset>;

TEST_P(TiltShot, ScreenshotOfTwoCandidates) {
    setMeasurement(*tilt, 0, 0, 0, tiltFor(1.25));
    setMeasurement(*tilt, 1, 1.5, 0, tiltFor(1.25));
    tilt->ShowAndRefresh();
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(harness.SavePng(ShotPath("gnss-tilt-offset")));
    // The two circles meet twice: the screen offers both candidates for the user to choose.
    CGPSDlgTiltOffset::Solution s;
    // Checks the solution behind the picture, so the prompt to choose is tested against a case
    // that really has two candidates.
    ASSERT_EQ(tilt->ComputeSolution(s), 1);
    EXPECT_EQ(s.candidates, 2);
    const std::vector<CString> shown = ShownTexts(tilt->GetSafeHwnd());
    EXPECT_TRUE(HasText(shown, L"Choose point A or B."));
    EXPECT_TRUE(HasText(shown, L"Tilt 2:"));
    tilt->DestroyModeless();
}

INSTANTIATE_TEST_SUITE_P(Screens, OffsetShot, ::testing::ValuesIn(kScreens));
INSTANTIATE_TEST_SUITE_P(Screens, TiltShot, ::testing::ValuesIn(kScreens));

} // namespace
