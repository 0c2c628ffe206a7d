// The one-point calibration: rotation by the convergence and scale by the combined factor at a
// point away from the central meridian (checked against PROJ), the plain one-point shift, and the
// reference-point dialogue through its menu.
#include "CalibrationTestSupport.h"

#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "program/ui/CMenu1Dlg.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/TestOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Away from the meridian both effects are clearly present: the convergence is about 1.8 *
// sin(34.5) = 1.02 degrees, and the height adds a factor of about 1 + 1200 / 6371000 = 1.00019.
constexpr double kLat = 34.5, kLon = -115.2, kHeight = 1200; // 1.8 degrees east of zone 11's meridian

// Adds a screen and prepared dialogue answers to the shared fixture. The harness is optional so
// that the test of the two screen sizes can replace it within one test.
class CTransformOnePointTest : public CalibrationTest {
protected:
    void SetUp() override {
        CalibrationTest::SetUp();
        ModalResponders::Clear();
        ModalResponders::SetEndUnanswered(true);
    }
    // Undoes SetUp in reverse order, so no answer prepared by one test is left for the next and
    // the base fixture goes last.
    void TearDown() override {
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
        CalibrationTest::TearDown();
    }
    std::optional<TestHarness> harness{std::in_place, 240, 320};
};

TEST_F(CTransformOnePointTest, RotatesByTheConvergenceAndScalesByTheCombinedFactor) {
    ASSERT_TRUE(outside::Program("proj"));
    double k = 0, convergence = 0;
    // The expected scale and convergence come from the outside program proj, so the engine is not
    // checked against its own projection.
    ASSERT_TRUE(geodesytest::ProjFactors("+proj=utm +zone=11 +ellps=GRS80", kLon, kLat, k, convergence));
    // The measured position has to be set first, because the match pairs it with the local point.
    // The local point is given northing first: 2000, 1000 is expected back as y = 2000 and x =
    // 1000.
    calibration->SetReferencePosition(kLat, kLon, kHeight);
    calibration->MatchReferencePosition(L"REF", L"pin", 2000, 1000, 300);
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(calibration->Type, CTransform::kTypeSimilarity);
    EXPECT_EQ(calibration->AllowPointAdjustment, 0);
    EXPECT_EQ(calibration->ScaleModel.Method, 2);
    EXPECT_NEAR(calibration->Similarity.Rotation, convergence, 1e-7);
    // (R + h) / R on the WGS84 ellipsoid.
    const double a = 6378137.0, e2 = 0.00669437999014, phi = kLat * M_PI / 180;
    const double n = a / std::sqrt(1 - e2 * std::sin(phi) * std::sin(phi));
    const double r = std::hypot(n * std::cos(phi), n * (1 - e2) * std::sin(phi));
    // Going from grid to ground divides by the projection's scale and multiplies by the height
    // factor. Here that is about 1.000188 / 0.999935 = 1.00025.
    EXPECT_NEAR(calibration->ScaleModel.Combined(), (r + kHeight) / r / k, 2e-8);

    // The measured position lands on the local point; a position 100 m east in grid lands at the
    // combined factor's distance.
    double x, y, z;
    Grid(kLat, kLon, kHeight, x, y, z);
    // The second position is derived before the first call, since TransformPoint overwrites the
    // coordinates it is given.
    double x2 = x + 100, y2 = y, z2 = z;
    ASSERT_EQ(calibration->TransformPoint(x, y, z), 0);
    EXPECT_NEAR(x, 1000, 1e-6);
    EXPECT_NEAR(y, 2000, 1e-6);
    EXPECT_NEAR(z, 300, 1e-6);
    ASSERT_EQ(calibration->TransformPoint(x2, y2, z2), 0);
    // A rotation keeps lengths, so the distance between the two results shows the scale alone: 100
    // m in grid becomes about 100.025 m.
    EXPECT_NEAR(std::hypot(x2 - x, y2 - y), 100 * calibration->ScaleModel.Combined(), 1e-6);
    EXPECT_NE(ReadBytes("job.loc").find("Method=\"2\""), std::string::npos);
}

// On California zone 5 in US feet, in a project in US feet: the rotation is the system's
// convergence, the grid factor its point scale, and the measured position lands on the local
// point given in feet.
TEST_F(CTransformOnePointTest, OnAUsFeetSystemRotatesByItsConvergence) {
    const geodesytest::FeetSystem& system = geodesytest::kUsFeetSystem;
    CString error;
    ASSERT_EQ(engine->SetCoordSys(CString(system.key), 0, CString(), &error), 1);
    // The project's length unit has to match the system's here, because the local point and the
    // transformed coordinates below are both in feet.
    app.utility.SetUnitLen(system.lengthUnit, 0);
    double k = 0, convergence = 0;
    ASSERT_TRUE(geodesytest::ProjFactors(geodesytest::ProjTextOf(system.epsg), system.longitude,
                                         system.latitude, k, convergence))
        << "proj or projinfo failed or is not installed";
    // This call takes x before y, unlike MatchReferencePosition. The last two arguments turn on
    // the scale and the rotation.
    calibration->SetOnePointCalibration(L"REF", L"", 6000000, 1800000, 300, system.latitude, system.longitude,
                                        kHeight, 1, 1);
    EXPECT_NEAR(calibration->Similarity.Rotation, convergence, 1e-7);
    // ScaleGrid holds the reciprocal of the projection's point scale, because it leads from grid
    // to ground.
    EXPECT_NEAR(calibration->ScaleModel.ScaleGrid, 1 / k, 1e-7);
    double x, y, z;
    Grid(system.latitude, system.longitude, kHeight, x, y, z);
    // Grid returns metres, while TransformPoint works in the project's unit, so the position is
    // converted to feet first.
    x /= system.metresPerFoot, y /= system.metresPerFoot, z /= system.metresPerFoot;
    ASSERT_EQ(calibration->TransformPoint(x, y, z), 0);
    EXPECT_NEAR(x, 6000000, 1e-5);
    EXPECT_NEAR(y, 1800000, 1e-5);
    EXPECT_NEAR(z, 300, 1e-5);
}

TEST_F(CTransformOnePointTest, WithoutScaleAndRotationEveryPositionMovesByOneOffset) {
    calibration->SetOnePointCalibration(L"REF", L"", 1000, 2000, 300, kLat, kLon, kHeight, 0, 0);
    double x, y, z, x2, y2, z2;
    Grid(kLat, kLon, kHeight, x, y, z);
    Grid(kLat + 0.001, kLon + 0.001, kHeight, x2, y2, z2);
    // The offset is taken while x and y still hold the grid position. The second position, 0.001
    // degrees away in both directions, must move by the same amount, which it would not do with
    // any scale or rotation left in.
    const double dx = 1000 - x, dy = 2000 - y;
    ASSERT_EQ(calibration->TransformPoint(x, y, z), 0);
    EXPECT_NEAR(x, 1000, 1e-6);
    EXPECT_NEAR(z, 300, 1e-6);
    const double bx = x2, by = y2;
    ASSERT_EQ(calibration->TransformPoint(x2, y2, z2), 0);
    EXPECT_NEAR(x2 - bx, dx, 1e-6);
    EXPECT_NEAR(y2 - by, dy, 1e-6);
}

TEST_F(CTransformOnePointTest, TheReferencePointStepOffersThreeWays) {
    UseRaw();
    calibration->SetReferencePosition(kLat, kLon, kHeight);
    services.hasChoice = true;
    services.choice = MakePoint(L"7", 2000, 1000, 300);
    struct Case {
        int pick;
        int expectedType;
        int picks;
    };
    // The first two choices calibrate at once and start no pick. The third only starts a pick, so
    // the type is still 0 when the step returns.
    for (const Case& c : {Case{0, 2, 0}, Case{1, 2, 0}, Case{2, 0, 1}}) {
        SCOPED_TRACE(c.pick);
        calibration->Clear(0, 0);
        services.picksStarted = 0;
        int count = 0;
        // The answer is registered again in each round, before the step that opens the menu. The
        // entries are counted before one is selected.
        ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([&](CDialog& d) {
            auto& menu = static_cast<CMenu1Dlg&>(d);
            count = menu.GetCount();
            menu.Select(c.pick);
        });
        calibration->RunReferencePointStep();
        EXPECT_EQ(count, 3);
        EXPECT_EQ(calibration->Type, c.expectedType);
        EXPECT_EQ(services.picksStarted, c.picks);
        EXPECT_TRUE(ModalResponders::Unanswered().empty());
        if (c.expectedType == 2) {
            EXPECT_EQ(calibration->GnssControl.GetAt(0)->Description, CString());
        }
    }
    EXPECT_EQ(services.editFlags, 0x14u);
    const auto lines = RawLines();
    // The raw file holds the lines of all three rounds, so a count of one also shows that the
    // other two choices did not store point 7.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("SP,PN7,", 0) == 0; }),
              1)
        << "the entered point is stored once";
    // Completes the third choice: the last round left a pick running, and the picked point now
    // ends it and becomes the first control pair.
    const Pnt picked = MakePoint(L"8", 2100, 1100, 301, L"nail");
    calibration->OnReferencePointPicked(&picked);
    EXPECT_EQ(services.picksStopped, 1);
    EXPECT_EQ(calibration->GnssControl.GetAt(0)->ID, CString(L"8"));

    // Clear with zeros takes effect without regard to this answer, so the type is 0 before the
    // step asks its question.
    services.answer = 0;
    calibration->Clear(0, 0);
    calibration->RunReferencePointStep();
    EXPECT_EQ(calibration->Type, 0) << "a no to the question leaves the calibration";
}

TEST_F(CTransformOnePointTest, TheMenuAtBothScreenSizes) {
    for (auto [w, h] : {std::pair{240, 320}, {480, 640}}) {
        // The old harness is destroyed before the next is built, so two screens of different sizes
        // never exist together.
        harness.reset();
        harness.emplace(w, h);
        const std::string name = FormatTextA(std::string_view("reference-point-menu-%dx%d.png"), w, h);
        bool saved = false;
        ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([&](CDialog& d) {
            TestHarness::PumpUntilIdle();
            saved = harness->SavePng(TestOutputPath(name.c_str()));
            // The picture is taken while the menu is open, and cancelling then ends it so that the
            // step can return.
            static_cast<CMenu1Dlg&>(d).OnCancel();
        });
        calibration->RunReferencePointStep();
        EXPECT_TRUE(saved) << name;
        EXPECT_EQ(calibration->Type, 0) << "a cancelled menu leaves the calibration";
    }
}

} // namespace
