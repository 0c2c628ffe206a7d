// The reference line set-up, headless: which entries compute the line and the station, the
// station on its own side of the line against the triangle of the two measurements, the result
// line, the entries' empty and bad texts, and the five stored points.
#include "program/totalstation/tools/CReferenceLineDlg.h"

#include "TraverseToolsTestSupport.h"
#include "platform/framework/CFrameWnd.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CLoadStr.h"

#include <cmath>

namespace {

// Exercises the modeless reference line dialog: three lengths and an azimuth give the line
// A-C-D-B, and shots to A and B give the station beside it. Entries pass through the dialog's
// focus handler, and shots are built from known distances so that the expected triangle can be
// worked out here. Reset returns the dialog to undefined values, which the loops rely on between
// cases. The last fixture repeats one complete set-up at each handheld screen and saves a picture
// of it.
constexpr double kDeg = M_PI / 180;

// A shot from the station to a point at the horizontal distance, reading and height difference.
Shot shotTo(double hz, double horizontal, double dz, double target) {
    Shot shot;
    // The zenith angle is measured down from the vertical, so a height difference of 0 gives 90
    // degrees. For 30 m and 2 m up it is about 86.19 degrees with a slope distance of about 30.07
    // m.
    shot.InitShot(hz, std::atan2(horizontal, dz) / kDeg, std::hypot(horizontal, dz), target);
    return shot;
}

} // namespace

class ReferenceLineTest : public TraverseToolsTest {
protected:
    // The default serves the plain tests; the picture fixture passes its parameter. The size is
    // kept because SetUp makes the frame as large as the screen.
    explicit ReferenceLineTest(const Screen& screen = kQuarterVga)
        : TraverseToolsTest(screen), screen(screen) {}
    void SetUp() override {
        TraverseToolsTest::SetUp();
        // Scaling is initialised before the first window is created, so that the frame and the
        // dialog are both laid out with it.
        app.GetHiDpi()->InitScaling();
        UseRecords({});
        ASSERT_TRUE(frame.CreateEx(0, nullptr, L"main", WS_POPUP | WS_VISIBLE, 0, 0, screen.width,
                                   screen.height, nullptr, nullptr));
        dialog = std::make_unique<CReferenceLineDlg>(&frame);
        dialog->ShowModeless(1);
        dialog->Reset();
        TestHarness::PumpUntilIdle();
    }
    void TearDown() override {
        // The window is destroyed before its object is released, and both go before the frame that
        // owns them.
        dialog->DestroyModeless();
        dialog.reset();
        frame.DestroyWindow();
        TraverseToolsTest::TearDown();
    }
    // The dialog takes a value over when the field loses focus, and a text set by code does not
    // cause that, so the handler is called directly.
    void enter(UINT field, const wchar_t* text) {
        dialog->SetDlgItemText(int(field), text);
        dialog->OnFieldKillFocus(field);
    }
    void lengths(const wchar_t* ac, const wchar_t* cd, const wchar_t* db, const wchar_t* azimuth) {
        enter(CReferenceLineDlg::kLengthACField, ac);
        enter(CReferenceLineDlg::kLengthCDField, cd);
        enter(CReferenceLineDlg::kLengthDBField, db);
        // A null azimuth leaves the field untouched and therefore undefined, which differs from
        // entering an empty text.
        if (azimuth) enter(CReferenceLineDlg::kAzimuthField, azimuth);
    }
    // The measure command selects the target, and the next observation is credited to it, so the
    // two calls must stay in this order.
    void measure(int target, const Shot& shot) {
        if (target == CReferenceLineDlg::kTargetA)
            dialog->OnMeasureA();
        else
            dialog->OnMeasureB();
        dialog->AddObservation(shot);
    }
    bool enabled(UINT id) { return dialog->GetDlgItem(int(id))->IsWindowEnabled() != 0; }
    CString result() { return TestHarness::Text(dialog.get(), CReferenceLineDlg::kResultLine); }

    Screen screen;
    CFrameWnd frame;
    std::unique_ptr<CReferenceLineDlg> dialog;
};

TEST_F(ReferenceLineTest, TheLineNeedsThreeLengthsAndAnAzimuth) {
    struct Case {
        const char* what;
        const wchar_t *ac, *cd, *db, *azimuth;
        int computed;
    };
    const Case cases[] = {
        {"all given", L"10", L"20", L"30", L"45", 1},
        {"azimuth 0 is an azimuth", L"10", L"20", L"30", L"0", 1},
        {"a length of 0", L"10", L"0", L"30", L"45", 0},
        {"no azimuth", L"10", L"20", L"30", nullptr, 0},
    };
    for (const Case& c : cases) {
        // Without this the azimuth of the case before would still be there and the last case would
        // compute.
        SCOPED_TRACE(c.what);
        dialog->Reset();
        lengths(c.ac, c.cd, c.db, c.azimuth);
        EXPECT_EQ(dialog->IsComputed(), c.computed);
        EXPECT_EQ(enabled(CReferenceLineDlg::kShowMap), c.computed == 1);
        // Showing the map needs only the line, while OK also needs the measurements.
        EXPECT_FALSE(enabled(IDOK)) << "B not measured";
        EXPECT_TRUE(result().IsEmpty());
    }
    dialog->Reset();
    lengths(L"10", L"20", L"30", L"90");
    // At azimuth 90 the line runs due east from A at east 5000: C at +10, D at +10 + 20 = 30 and B
    // at +60.
    EXPECT_NEAR(dialog->GetPoint('B').east, 5060, 1e-9) << "B at the entered total length";
    EXPECT_NEAR(dialog->GetPoint('C').east, 5010, 1e-9);
    EXPECT_NEAR(dialog->GetPoint('D').east, 5030, 1e-9);
}

TEST_F(ReferenceLineTest, EmptiedFieldsReadZeroAndUntouchedOnesStayUndefined) {
    lengths(L"10", L"20", L"30", L"45");
    // Emptying a field stores 0. That is no valid length, but it is a valid azimuth, so the same
    // action stops the computation here and allows it further down.
    enter(CReferenceLineDlg::kLengthCDField, L"");
    EXPECT_EQ(dialog->m_lengthCD, 0.0);
    EXPECT_EQ(dialog->IsComputed(), 0) << "an emptied length stops the computation";
    enter(CReferenceLineDlg::kLengthCDField, L"20");
    enter(CReferenceLineDlg::kAzimuthField, L"");
    EXPECT_EQ(dialog->m_azimuth, 0.0);
    EXPECT_EQ(dialog->IsComputed(), 1) << "an emptied azimuth is north " << dialog->m_lengthAC << " "
                                       << dialog->m_lengthCD << " " << dialog->m_lengthDB;
    // Leaving a field that was never filled must not turn undefined into 0, or the dialog would
    // take a missing height for an entered one.
    dialog->OnFieldKillFocus(CReferenceLineDlg::kHeightField);
    EXPECT_EQ(dialog->m_instrumentHeight, UNDEFINED_VALUE) << "never typed since the reset";
    enter(CReferenceLineDlg::kHeightField, L"1.x5");
    EXPECT_EQ(dialog->m_instrumentHeight, 0.0);
    EXPECT_EQ(TestHarness::Text(dialog.get(), CReferenceLineDlg::kHeightField),
              app.utility.FormatUnitLen(0.0, 0, 0, 0, -1))
        << "a bad text reads as 0";
}

TEST_F(ReferenceLineTest, TheStationLiesOnTheSideTheTurnedAngleShows) {
    // From the station: A at 30 m on reading 10, B at 50 m on reading 10 + turn.
    for (double turn : {70.0, -70.0, 250.0}) {
        SCOPED_TRACE(turn);
        dialog->Reset();
        enter(CReferenceLineDlg::kHeightField, L"1.5");
        measure(CReferenceLineDlg::kTargetA, shotTo(10, 30, 2, 1.5));
        // The reading is brought back into 0 to 360: a turn of -70 gives 10 - 70 + 360 = 300, and
        // a turn of 250 gives 260.
        measure(CReferenceLineDlg::kTargetB, shotTo(std::fmod(10 + turn + 360, 360), 50, 5, 1.5));
        // The law of cosines gives the distance A-B that the two shots imply, about 48.72 m for a
        // turn of 70 or -70 and about 66.53 m for 250.
        const double dAB = std::sqrt(30 * 30 + 50 * 50 - 2 * 30 * 50 * std::cos(turn * kDeg));
        // The last length is chosen so that 10 + 20 + DB equals that distance, about 18.72 m for
        // 70. The entered line then agrees with the measured one and the misclosure is 0 up to the
        // six decimals typed.
        lengths(L"10", L"20", CString(FormatText(L"%.6f", dAB - 30)), L"30");
        ASSERT_EQ(dialog->IsStationComputed(), 1);
        const Pnt &s = dialog->GetStation(), &a = dialog->GetPoint('A'), &b = dialog->GetPoint('B');
        EXPECT_NEAR(std::hypot(s.east - a.east, s.north - a.north), 30, 1e-6);
        EXPECT_NEAR(std::hypot(s.east - b.east, s.north - b.north), 50, 1e-6);
        EXPECT_NEAR(std::atan2(b.east - a.east, b.north - a.north) / kDeg, 30, 1e-9);
        // The sign of the cross product tells the side: with A to B pointing north it is minus the
        // station's easting relative to A, so it is negative to the right.
        const double cross =
            (b.east - a.east) * (s.north - a.north) - (b.north - a.north) * (s.east - a.east);
        const bool clockwise = std::fmod(turn + 360, 360) < 180;
        EXPECT_EQ(cross < 0, clockwise) << "the station right of A to B when B is clockwise from A";
        // Instrument and target are both 1.5 high and cancel out. A has elevation 100 and was seen
        // 2 m up, so the station is at 98, and B, 5 m up, is at 103.
        EXPECT_NEAR(s.elev, 100 - 2, 1e-9);
        EXPECT_NEAR(b.elev, 100 + 3, 1e-9);
        EXPECT_NEAR(dialog->GetMisclosure(), 0, 1e-6);
        EXPECT_EQ(result(), CString(FormatText(L"Error: %s", app.utility.FormatUnitLen(0.0, 0, 0, 0, -1))));
        EXPECT_TRUE(enabled(IDOK));
    }
}

TEST_F(ReferenceLineTest, OnlyBMeasuredComputesNoStation) {
    enter(CReferenceLineDlg::kHeightField, L"1.5");
    measure(CReferenceLineDlg::kTargetB, shotTo(80, 50, 5, 1.5));
    lengths(L"10", L"20", L"30", L"30");
    // The line comes from the entries alone, but one shot cannot place the station.
    EXPECT_EQ(dialog->IsStationComputed(), 0);
    EXPECT_EQ(dialog->IsComputed(), 1);
}

TEST_F(ReferenceLineTest, OkStoresTheFivePointsUnderSuccessiveIdsAndSetsUpOnA) {
    enter(CReferenceLineDlg::kHeightField, L"1.5");
    const Shot a = shotTo(10, 30, 2, 1.5);
    measure(CReferenceLineDlg::kTargetA, a);
    measure(CReferenceLineDlg::kTargetB, shotTo(80, 50, 5, 1.5));
    // These lengths add up to 45 m against about 48.72 m measured, so OK is accepted here with a
    // misclosure that is not zero.
    lengths(L"10", L"20", L"15", L"30");
    tools.nextPointId = L"7";
    TestHarness::Tap(dialog.get(), IDOK);
    TestHarness::PumpUntilIdle();
    ASSERT_EQ(tools.calculated.size(), 5u);
    // The order of storing decides the ids: the station gets 7, A gets 8, and C, D and B follow
    // with 9 to 11.
    const char order[] = {'S', 'A', 'C', 'D', 'B'};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(order[i]);
        EXPECT_EQ(tools.calculated[i].idTxt, CString(FormatText(L"%d", int(7 + i))));
        EXPECT_NEAR(tools.calculated[i].east, dialog->GetPoint(order[i]).east, 1e-9);
    }
    ASSERT_EQ(tools.applied.size(), 1u);
    const COrientate& setup = tools.applied[0];
    EXPECT_EQ(setup.m_station, replay.GetPoint(L"7"));
    EXPECT_EQ(setup.m_backsight, replay.GetPoint(L"8"));
    // The set-up takes over the circle reading to A, 10 degrees, and not the direction from the
    // station to A computed from coordinates.
    EXPECT_EQ(setup.m_backsightAzimuth, a.hzCircle);
    EXPECT_EQ(setup.m_instrumentHeight, 1.5);
    // One sum checks three flags: with flags of 0 or 1 it is 3 only when all are set.
    EXPECT_EQ(setup.m_orientationSet + setup.m_backsightObserved + setup.m_heightSet, 3);
    EXPECT_FALSE(tools.Calls(L"reset bar").empty()) << "closed";
}

class ReferenceLineShot : public ReferenceLineTest, public ::testing::WithParamInterface<Screen> {
protected:
    ReferenceLineShot() : ReferenceLineTest(GetParam()) {}
};

TEST_P(ReferenceLineShot, Entries) {
    enter(CReferenceLineDlg::kHeightField, L"1.5");
    measure(CReferenceLineDlg::kTargetA, shotTo(10, 30, 2, 1.5));
    measure(CReferenceLineDlg::kTargetB, shotTo(80, 50, 5, 1.5));
    lengths(L"10", L"20", L"15", L"30");
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(harness.SavePng(ShotPath("reference-line", GetParam())));
    EXPECT_EQ(dialog->IsComputed(), 1);
    EXPECT_TRUE(enabled(CReferenceLineDlg::kShowMap));
}

// GoogleTest requires distinct test names, so the first three characters of the screen names must
// differ.
INSTANTIATE_TEST_SUITE_P(Screens, ReferenceLineShot, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name).substr(0, 3); });
