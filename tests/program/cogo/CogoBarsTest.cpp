// The invert tool, the baseline tool bar and the inverse tool bar on a frame, with project points
// by name, the raw file and the COGO history recorded.
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/TestHarness.h"
#include "program/cogo/CBaselineToolbar.h"
#include "program/cogo/CInverseToolbar.h"
#include "program/cogo/CInvertTool.h"
#include "tests/program/cogo/CogoToolsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Puts a real frame window around the bars, so a test can drive one by control text and messages
// and then read back what the fakes of the base fixture recorded. The frame is a member, so each
// test gets its own, and a bar declared in a test body is destroyed before the frame that parents
// it.
class CogoBarsTest : public CogoToolsTest {
protected:
    // The base set-up comes first because it prepares the app settings, the raw file and the
    // message box responder. A failed ASSERT_TRUE here makes googletest skip the test body, so no
    // bar is created on a missing frame.
    void SetUp() override {
        CogoToolsTest::SetUp();
        app.GetHiDpi()->InitScaling();
        ASSERT_TRUE(
            frame.CreateEx(0, nullptr, L"main", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr));
    }
    template <class Bar> void create(Bar& bar) {
        // The template number serves as the control id of the bar too. RecalcLayout then lets the
        // frame give the new bar its place along the bottom edge.
        ASSERT_TRUE(bar.Create(&frame, Bar::kTemplate, CBRS_BOTTOM | WS_VISIBLE, Bar::kTemplate));
        frame.RecalcLayout();
    }
    void type(CWnd& bar, UINT id, const wchar_t* text) {
        // Setting the text alone does not stand for a finished entry. The kill-focus notification,
        // with the id in the low word and the control's handle in lParam, tells the bar to take
        // the value, and pumping afterwards lets posted messages run before the test looks at the
        // result.
        bar.SetDlgItemText(int(id), text);
        bar.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS),
                        LPARAM(bar.GetDlgItem(int(id))->GetSafeHwnd()));
        TestHarness::PumpUntilIdle();
    }
    // The control is dereferenced without a check, so the id must belong to the bar that is
    // passed.
    bool enabled(CWnd& bar, UINT id) { return bar.GetDlgItem(int(id))->IsWindowEnabled() != FALSE; }
    CFrameWnd frame;
};

// The stored elevation is the picked one less the length: 100 - 1.25 = 98.75, with east and north
// unchanged. A pick goes through SelectPoint of the fake, which keeps the callback, and the test
// plays the user by calling that callback itself.
TEST_F(CogoBarsTest, InvertStoresThePointTheLengthBelowWithItsNote) {
    CInvertTool bar;
    create(bar);
    bar.Start();
    type(bar, CInvertTool::kLength, L"1.25");
    EXPECT_FALSE(enabled(bar, CInvertTool::kStore)) << "no point picked yet";
    bar.OnPick();
    ASSERT_EQ(cogo.selecting, 1);
    cogo.selectCallback(2382, project.Add(L"MH1", 500, 600, 100));
    EXPECT_EQ(cogo.selecting, 0);
    EXPECT_EQ(TestHarness::Text(&bar, CInvertTool::kPick), L"MH1");
    EXPECT_FALSE(enabled(bar, CInvertTool::kStore)) << "the length must lose the focus once more";
    // The same length is entered again since the pick leaves Store disabled until the length field
    // has lost the focus after it.
    type(bar, CInvertTool::kLength, L"1.25");
    ASSERT_TRUE(enabled(bar, CInvertTool::kStore));
    bar.Store();
    bar.Store();
    ASSERT_EQ(cogo.stored.size(), 2u);
    EXPECT_DOUBLE_EQ(cogo.stored[0].elev, 98.75);
    EXPECT_EQ(cogo.stored[0].east, 500);
    EXPECT_EQ(cogo.stored[0].cgPoint, nullptr) << "a new point";
    const std::vector<std::string> lines = RawLines();
    // Two stores write two lines each, the note before its point. The names 100 and 101 come from
    // the fake store dialog, so FP in a note must agree with PN in the point line that follows.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "--OS,OPMH1,FP100,ND0.000,ED0.000,LD1.250");
    // Comparing rfind at position 0 with 0 tests the start of the line only; whatever follows the
    // elevation is left open.
    EXPECT_EQ(lines[1].rfind("SP,PN100,N 600.0000,E 500.0000,EL98.7500", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2], "--OS,OPMH1,FP101,ND0.000,ED0.000,LD1.250");
}

// Readiness and storability are separate here: a length of 0 with a picked point makes the tool
// ready, and the missing elevation is found only in Store, which shows a message and writes
// neither a point nor a note.
TEST_F(CogoBarsTest, InvertFromAPointWithoutElevationIsRefused) {
    CInvertTool bar;
    create(bar);
    bar.Start();
    bar.OnPick();
    cogo.selectCallback(2382, project.Add(L"T1", 500, 600, UNDEFINED_VALUE));
    type(bar, CInvertTool::kLength, L"0");
    ASSERT_TRUE(bar.IsReady()) << "a length of 0 counts";
    bar.Store();
    EXPECT_TRUE(cogo.stored.empty());
    EXPECT_EQ(messages, std::vector<CString>{CString(CLoadStr(CInvertTool::kTextNoElevation))});
    EXPECT_TRUE(RawLines().empty());
    bar.OnPick();
    // Emptied after OnPick, so the comparison below sees just the map calls made by the callback.
    // A null point clears the lines and markers but leaves the earlier point T1 in place.
    cogo.map.clear();
    cogo.selectCallback(2383, nullptr); // given up
    const std::vector<std::string> cleared = {"ClearLines 0", "ClearMarkers 0"};
    EXPECT_EQ(cogo.map, cleared);
    EXPECT_EQ(bar.GetPointName(), L"T1");
}

// One placement: the typed station and offset, the side chosen by radio button, and the
// coordinates expected. Since the baseline runs north, station is added to north 200 and a left
// offset is taken from east 100. Station 4 with offset 2 on the left gives (98, 204). A negative
// offset changes the side, so -1 on the right ends at east 99.
struct BaselineCase {
    const char* name;
    double station, offset;
    bool left;
    double east, north;
};

// The baseline runs north from (100, 200) to (100, 210).
const BaselineCase kBaselines[] = {
    {"ZeroIsTheStart", 0, 0, true, 100, 200},
    {"LeftRadioPutsAPositiveOffsetLeft", 4, 2, true, 98, 204},
    {"RightRadioPutsItRight", 4, 2, false, 102, 204},
    {"NegativeStationLiesBehindTheStart", -3, 0, true, 100, 197},
    {"BeyondTheEnd", 15, -1, false, 99, 215},
};

// Adds the case parameter to the frame fixture, so the bar is filled through its controls in each
// case and not through setters.
class BaselineOffsetTest : public CogoBarsTest, public ::testing::WithParamInterface<BaselineCase> {};

TEST_P(BaselineOffsetTest, PlacesThePointByStationAndSide) {
    const BaselineCase& c = GetParam();
    project.Add(L"A", 100, 200, 50);
    project.Add(L"B", 100, 210, 51);
    CBaselineToolbar bar;
    create(bar);
    bar.Activate();
    type(bar, CBaselineToolbar::kStartField, L"A");
    type(bar, CBaselineToolbar::kEndField, L"B");
    // to_wstring writes six decimals, for instance 4.000000, which is ample for the 1e-6 tolerance
    // below.
    type(bar, CBaselineToolbar::kStationField, CString(std::to_wstring(c.station).c_str()));
    type(bar, CBaselineToolbar::kOffsetField, CString(std::to_wstring(c.offset).c_str()));
    // The left side is what the bar has after Activate, so only the right-hand cases touch the
    // radio buttons. They are set after the fields, and the test sends no click notification, so
    // the side has to be known when ComputePoint runs.
    if (!c.left)
        bar.CheckRadioButton(CBaselineToolbar::kLeft, CBaselineToolbar::kRight, CBaselineToolbar::kRight);
    Pnt point, foot;
    ASSERT_EQ(bar.ComputePoint(&point, &foot), 1);
    EXPECT_NEAR(point.east, c.east, 1e-6);
    EXPECT_NEAR(point.north, c.north, 1e-6);
    // The foot is the point on the baseline itself, before the offset is applied, so its east
    // stays 100 whatever the station, also before the start and beyond the end.
    EXPECT_NEAR(foot.east, 100, 1e-6);
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores, as googletest demands.
INSTANTIATE_TEST_SUITE_P(Cases, BaselineOffsetTest, ::testing::ValuesIn(kBaselines),
                         [](const auto& info) { return std::string(info.param.name); });

// Walks one bar through refusal, picking, a cancelled store, an accepted store and closing. The
// steps build on each other: the points chosen by the picks are the ones the later stores use.
TEST_F(CogoBarsTest, BaselineStoresWithItsNoteAndRefusesOneOrUnknownPoints) {
    project.Add(L"A", 100, 200, 50);
    project.Add(L"B", 100, 210, 51);
    CBaselineToolbar bar;
    create(bar);
    bar.Activate();
    type(bar, CBaselineToolbar::kStartField, L"A");
    type(bar, CBaselineToolbar::kEndField, L"A");
    EXPECT_FALSE(enabled(bar, CBaselineToolbar::kStore)) << "the same point twice";
    type(bar, CBaselineToolbar::kEndField, L"NOPE");
    EXPECT_EQ(TestHarness::Text(&bar, CBaselineToolbar::kEndField), L"") << "an unknown name is emptied";
    // This is the list of the PointRecall fake, filled through ShowMessage. The fixture's own
    // messages list takes the prompt dialogs instead.
    EXPECT_EQ(project.messages.size(), 1u);
    // A pick while the focus is in the end field fills it; one in the station field does nothing.
    bar.OnNameSetFocus(2);
    // The cast brings the bar to the pointer type the fake keeps, so both sides compare as the
    // same base object.
    EXPECT_EQ(cogo.pickListener, static_cast<Object*>(&bar));
    bar.InputCallback(2382, project.Get(L"B"), 0, 2);
    EXPECT_EQ(TestHarness::Text(&bar, CBaselineToolbar::kEndField), L"B");
    bar.OnValueSetFocus(CBaselineToolbar::kStationField);
    bar.InputCallback(2382, project.Get(L"A"), 0, 2);
    EXPECT_EQ(TestHarness::Text(&bar, CBaselineToolbar::kEndField), L"B");
    ASSERT_TRUE(enabled(bar, CBaselineToolbar::kStore));
    type(bar, CBaselineToolbar::kStationField, L"5");
    type(bar, CBaselineToolbar::kOffsetField, L"1.5");
    // The fake hands these out in turn: 2 refuses the first store, 1 accepts the second. It
    // records the point before answering, which is why two points are stored but only one pair of
    // lines is written.
    cogo.storeAnswers = {2, 1};
    bar.OnStore();
    bar.OnStore();
    ASSERT_EQ(cogo.stored.size(), 2u);
    EXPECT_NEAR(cogo.stored[1].east, 98.5, 1e-9);
    const std::vector<std::string> lines = RawLines();
    ASSERT_EQ(lines.size(), 2u) << "the cancelled store wrote nothing";
    // An offset to the left is noted as negative: 1.5 typed on the left becomes -1.500, and the
    // point lies at east 100 - 1.5 = 98.5, north 200 + 5 = 205. The name is still 100, as the
    // refused store used up no number.
    EXPECT_EQ(lines[0], "--Baseline A-B station 5.000 offset -1.500");
    EXPECT_EQ(lines[1].rfind("SP,PN100,N 205.0000,E 98.5000", 0), 0u) << lines[1];
    // Must be set before closing, since OnClose is what reports the setup as dealt with when this
    // option is on.
    cogo.useAssistant = 1;
    bar.OnClose();
    EXPECT_EQ(cogo.baselineEnded, 1);
    EXPECT_EQ(cogo.setupDealtWith, 1);
}

// Lays out a square of side 100, numbered 1 to 4 clockwise from its south-west corner, with extra
// points for the arc and for the vertical case. The bar is created and started here, so the tests
// only fill fields and read reports.
class InverseTest : public CogoBarsTest {
protected:
    void SetUp() override {
        CogoBarsTest::SetUp();
        app.utility.SetPrecLen(3, 0);
        // Set before Start, so the bar finds its own mode as the current one when it begins.
        cogo.uiMode = CInverseToolbar::kUIMode;
        project.Add(L"1", 1000, 1000, 100);
        project.Add(L"2", 1000, 1100, 110);
        project.Add(L"3", 1100, 1100, UNDEFINED_VALUE);
        project.Add(L"4", 1100, 1000, 100);
        project.Add(L"C", 1050, 1000, 100); // the centre of an arc from 4 to 1
        project.Add(L"U", 1000, 1100, 130); // above point 2
        create(bar);
        bar.Start(nullptr);
    }
    // Enters one leg as a user would: the optional third point, then To, and ResolveFields to take
    // the names in and compute. From is left alone, because chaining or the radial mode decides
    // where the next leg starts.
    void leg(const wchar_t* to, const wchar_t* third = nullptr) {
        if (third) bar.SetFieldText(CInverseToolbar::kThird, third);
        bar.SetFieldText(CInverseToolbar::kTo, to);
        bar.ResolveFields();
    }
    static bool has(const CString& report, const wchar_t* line) { return report.Find(line) != -1; }
    CInverseToolbar bar;
};

TEST_F(InverseTest, ChainedLegsReportGroundAndGridAndCloseTheArea) {
    // With the scale at 0.9996 the ground distance is 100 / 0.9996 = 100.040, while the grid
    // distance stays 100. The height difference of 10 is not scaled, so the ground slope distance
    // is the root of 100.040² + 10², or 100.539.
    app.utility.SetScale(0.9996, 0);
    bar.SetFieldText(CInverseToolbar::kFrom, L"1");
    bar.ResolveFields();
    leg(L"2");
    EXPECT_EQ(bar.GetFieldText(CInverseToolbar::kFrom), L"2") << "From follows the last To";
    const CString first = bar.GetLastReport();
    EXPECT_TRUE(
        has(first, L"1 to 2 (ground)\r\nDirection: 0.0000°\r\nHz dist: 100.040m\r\nSlope dist: 100.539m\r\n"))
        << first.utf8();
    // The grid distance gives 10 / 100 = 10.000%; over the ground distance it would be 9.996%.
    EXPECT_TRUE(has(first, L"Grade: 10.000%\r\n")) << "the grid block's grade";
    EXPECT_TRUE(has(first, L"Angle from last leg: 0.0000°\r\n")) << "the first leg's own direction";
    EXPECT_TRUE(has(first, L"1 to 2 (grid)\r\nDirection: 0.0000°\r\nHz dist: 100.000m\r\n")) << first.utf8();
    leg(L"3");
    const CString second = bar.GetLastReport();
    EXPECT_FALSE(has(second, L"Slope dist")) << "point 3 has no elevation";
    EXPECT_FALSE(has(second, L"Grade"));
    EXPECT_TRUE(has(second, L"dE: 100.000m\r\n"));
    // The angle is turned clockwise from the direction back along the last leg. That leg ran at 0,
    // so back is 180, and the new leg at 90 gives 90 - 180 = -90, which is 270.
    EXPECT_TRUE(has(second, L"Angle from last leg: 270.0000°\r\n")) << second.utf8();
    leg(L"4");
    // With this kind the third field names the centre. The arc from 4 to 1 about C goes through
    // the south, a right turn, and closes the figure on its first point.
    bar.SetKind(2);
    leg(L"1", L"C");
    const CString arc = bar.GetLastReport();
    EXPECT_TRUE(has(arc, L"Turn: Right\r\n")) << arc.utf8();
    EXPECT_TRUE(has(arc, L"Radius: 50.020m\r\n"));
    EXPECT_TRUE(has(arc, L"Centre: C\r\n"));
    // The square of side 100 and the half disc of radius 50 below its fourth side, in grid
    // units, over the scale squared; the perimeter (300 + 50 pi) over the scale.
    const double area = (100.0 * 100.0 + 1250.0 * M_PI) / (0.9996 * 0.9996);
    const double perimeter = (300.0 + 50.0 * M_PI) / 0.9996;
    // The expected lines go through the same formatter the app uses, so the test depends on the
    // computed values and not on how a length or area is written.
    CString expected;
    expected.Format(L"Perimeter: %s\r\n", app.utility.FormatUnitLen(perimeter, 0, 0, 0, -1));
    EXPECT_TRUE(has(arc, expected)) << arc.utf8();
    EXPECT_TRUE(has(arc, CString(L"Area: ") + app.utility.FormatUnitArea(area, 13, 13) + L"\r\n"))
        << arc.utf8();
    EXPECT_FALSE(has(first, L"Area: ")) << "legs that do not close get no area";
    // Four legs were entered but the chained list holds five entries, so its size is not the
    // number of finished legs. The radial test below gets two entries for two legs.
    EXPECT_EQ(bar.GetLegs().size(), 5u);
    EXPECT_NE(bar.GetSummary().Find(L"4-1"), -1) << bar.GetSummary().utf8();
}

// Entering a leg computes the earlier ones again, and Recalculate does so on request. Neither may
// add a leg to the history a second time, so three legs leave three entries, each under its own
// heading.
TEST_F(InverseTest, HistoryTakesEachNewOrChangedLegOnce) {
    bar.SetFieldText(CInverseToolbar::kFrom, L"1");
    bar.ResolveFields();
    leg(L"2");
    leg(L"3");
    leg(L"4");
    ASSERT_EQ(cogo.history.size(), 3u) << "a recalculation does not append the legs again";
    EXPECT_EQ(cogo.history[0].Find(L"INVERSE\r\n1 to 2 (ground)"), 0) << cogo.history[0].utf8();
    bar.Recalculate();
    EXPECT_EQ(cogo.history.size(), 3u);
}

TEST_F(InverseTest, RadialLegsAllStartAtTheFirstPoint) {
    // Set before any leg exists, because a change of chain mode drops the legs, as the end of this
    // test shows.
    bar.SetChainMode(0);
    bar.SetFieldText(CInverseToolbar::kFrom, L"1");
    bar.ResolveFields();
    leg(L"2");
    leg(L"4");
    EXPECT_EQ(bar.GetFieldText(CInverseToolbar::kFrom), L"1");
    ASSERT_EQ(bar.GetLegs().size(), 2u);
    EXPECT_TRUE(has(bar.GetLastReport(), L"1 to 4 (ground)\r\nDirection: 90.0000°\r\n"))
        << bar.GetLastReport().utf8();
    EXPECT_DOUBLE_EQ(bar.GetDirection(), 90.0);
    EXPECT_EQ(bar.GetDistanceText(), L"100.000m");
    bar.SetChainMode(1);
    EXPECT_EQ(bar.GetLegs().size(), 1u) << "changing the chain mode removes the legs";
}

// Points 2 and U share east and north and differ by 20 in height. The slope distance is then the
// height difference, and with no horizontal distance to divide by the grade and zenith lines are
// left out.
TEST_F(InverseTest, PointsAboveEachOtherHaveNoGradeOrZenith) {
    bar.SetFieldText(CInverseToolbar::kFrom, L"2");
    bar.ResolveFields();
    leg(L"U");
    const CString report = bar.GetLastReport();
    EXPECT_TRUE(has(report, L"Slope dist: 20.000m\r\n")) << report.utf8();
    EXPECT_TRUE(has(report, L"dZ: 20.000m\r\n"));
    EXPECT_FALSE(has(report, L"Grade"));
    EXPECT_FALSE(has(report, L"Zenith"));
}

// M lies halfway between 1 and 2, so no circle passes through the three points. The report keeps
// its radius line with an empty value and gives the straight distance of 100 as the arc length.
TEST_F(InverseTest, ThreePointsOnALineHaveNoCentre) {
    project.Add(L"M", 1000, 1050, 105);
    bar.SetKind(4);
    bar.SetFieldText(CInverseToolbar::kFrom, L"1");
    bar.ResolveFields();
    leg(L"2", L"M");
    const CString report = bar.GetLastReport();
    EXPECT_TRUE(has(report, L"Turn: Left\r\n")) << report.utf8();
    EXPECT_TRUE(has(report, L"Radius: \r\n"));
    EXPECT_TRUE(has(report, L"Arc length: 100.000m\r\n"));
}

} // namespace
