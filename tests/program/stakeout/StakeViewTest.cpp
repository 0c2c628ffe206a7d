#include "program/stakeout/CStakeViewDlg.h"

#include "StakeBarTestSupport.h"
#include "platform/framework/CDC.h"
#include "program/ui/CMenu1Dlg.h"
#include "tests/support/TestOutput.h"

#include <gtest/gtest.h>

#include <array>

#include <cmath>

namespace {

// The frame's part of the stake bar: the view opened afresh on every show and handed each
// solution, as the frame does while the view is shown.
class ViewFrame : public FakeStakeBarServices {
public:
    void ShowStakeView(int on) override {
        FakeStakeBarServices::ShowStakeView(on);
        if (view) view->Open(CString());
        shown = on;
    }
    void UpdateStakeView(const StakeViewValues& v) override {
        FakeStakeBarServices::UpdateStakeView(v);
        if (view && shown)
            view->UpdateStake(v.viewMode, v.along, v.offset, v.cutFill, v.speed, v.heading, v.stakeCircle,
                              v.turn);
    }
    CStakeViewDlg* view = nullptr;
    int shown = 0;
};

class StakeViewTest : public StakeBarTest {
protected:
    static constexpr double kU = CStakeViewDlg::kUndefined;

    void SetUp() override {
        StakeBarTest::SetUp();
        CStakeBarServices::Install(&frame);
        frame.view = &view;
        manager.SetCompassThreshold(4.0, StkManager::kMetres);
    }
    // The view opened at the size of a map view of width by height.
    void open(int width = 240, int height = 320) {
        view.Open(CString());
        view.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER);
    }
    void offsets(double along, double offset, double cutFill) {
        view.UpdateStake(CStakeViewDlg::kOffsets, along, offset, cutFill, 0, 0, 0, kU);
    }
    void compass(double along, double offset, double speed, double heading) {
        view.UpdateStake(CStakeViewDlg::kCompass, along, offset, 0.1, speed, heading, 0, kU);
    }

    ViewFrame frame;
    CStakeViewDlg view;
};

TEST_F(StakeViewTest, HeaderAndCompassSizesFollowTheClientArea) {
    EXPECT_EQ(CStakeViewDlg::HeaderHeight(240), 24);
    EXPECT_EQ(CStakeViewDlg::HeaderHeight(320), 32);
    EXPECT_EQ(CStakeViewDlg::HeaderHeight(150), 20); // the minimum, not 15
    struct Case {
        int w, h;
        int band, font, diameter, needle, portrait;
    };
    const Case cases[] = {
        {320, 216, 21, 18, 175, 117, 0}, // landscape 320 x 240 below its 24-pixel header
        {240, 288, 57, 25, 207, 138, 1}, // portrait 240 x 320 below its 32-pixel header
        {200, 100, 20, 18, 72, 48, 0},   // the band's 20-pixel minimum
        {100, 180, 40, 18, 90, 60, 1},   // portrait: twice the minimum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const CStakeViewDlg::CompassGeometry g = CStakeViewDlg::LayoutCompass(c.w, c.h);
        EXPECT_EQ(g.band, c.band);
        EXPECT_EQ(g.fontHeight, c.font);
        EXPECT_EQ(g.diameter, c.diameter);
        EXPECT_EQ(g.needle, c.needle);
        EXPECT_EQ(g.portrait, c.portrait);
        EXPECT_EQ(g.markRadius, (g.diameter + g.needle) / 2 / 2);
    }
    const CStakeViewDlg::RowGeometry rows = CStakeViewDlg::LayoutRows(0, 240, 288);
    EXPECT_EQ(rows.rowHeight, 96);
    EXPECT_EQ(rows.font, 30);
    EXPECT_EQ(rows.symbol, 37);
    EXPECT_EQ(rows.tops, (std::array<int, 3>{1, 98, 195}));
    // A flat area: the font and the symbol shrink into the row.
    const CStakeViewDlg::RowGeometry flat = CStakeViewDlg::LayoutRows(0, 800, 60);
    EXPECT_EQ(flat.font, 17);
    EXPECT_EQ(flat.symbol, 17);
}

TEST_F(StakeViewTest, SymbolsTurnClockwiseAndUpsideDownAt180) {
    const CPoint c(100, 100);
    // The arrow's tip: up at 0, right at 90, down at 180.
    EXPECT_EQ(CStakeViewDlg::SymbolPoints(CStakeViewDlg::kBlockArrow, 20, c, 0)[0], CPoint(100, 90));
    EXPECT_EQ(CStakeViewDlg::SymbolPoints(CStakeViewDlg::kBlockArrow, 20, c, 90)[0], CPoint(110, 100));
    EXPECT_EQ(CStakeViewDlg::SymbolPoints(CStakeViewDlg::kBlockArrow, 20, c, 180)[0], CPoint(100, 110));
    // The cut/fill bar lies above the centre upright and below it turned.
    EXPECT_LT(CStakeViewDlg::SymbolPoints(CStakeViewDlg::kCutFillBar, 21, c, 0)[0].y, 100);
    EXPECT_GT(CStakeViewDlg::SymbolPoints(CStakeViewDlg::kCutFillBar, 21, c, 180)[0].y, 100);
}

TEST_F(StakeViewTest, OffsetRowsGiveDirectionsAndToleranceStates) {
    manager.SetRefMode(8);
    struct Case {
        const char* name;
        double along, offset, cutFill, oriented;
        std::array<double, 3> angles;
        std::array<int, 3> tolerance;
    };
    const Case cases[] = {
        {"ahead, right, fill", 1.0, 2.0, -0.25, 0, {0, 90, 0}, {-1, -1, -1}},
        {"back, left, cut", -1.0, -2.0, 0.25, 0, {180, 270, 180}, {-1, -1, -1}},
        {"display turned", 1.0, 2.0, 0.25, 180, {180, 270, 180}, {-1, -1, -1}},
        {"at the tolerance", 0.05, -0.05, 0.05, 0, {0, 270, 180}, {1, 1, 1}},
        {"rounds to zero", 0.0004, 0.06, -0.0004, 0, {-1, 90, -1}, {1, -1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.oriented = frame.oriented = c.oriented;
        offsets(c.along, c.offset, c.cutFill);
        EXPECT_EQ(view.m_dRowAngle, c.angles);
        EXPECT_EQ(view.m_nRowTolerance, c.tolerance);
        EXPECT_EQ(view.m_bHaveData, 1);
    }
    EXPECT_EQ(view.m_strRowValue[0], frame.FormatLength(0.0004, 0)); // drawn although it has no arrow
    // North up: the first two rows name their directions.
    frame.oriented = 0;
    offsets(-1.0, 2.0, 0.1);
    EXPECT_EQ(view.m_strRowLabel[0], CString(CLoadStr(28267)));
    EXPECT_EQ(view.m_strRowLabel[1], CString(CLoadStr(28266)));
    // An update without all three values leaves the rows as they were.
    offsets(5.0, kU, 0.1);
    EXPECT_EQ(view.m_strRowValue[0], frame.FormatLength(1.0, 0));
}

TEST_F(StakeViewTest, TheWaitingTextComesAfter1200MillisecondsUnlessDataCame) {
    open();
    TestHarness::AdvanceClock(1100);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(view.m_bShowWaitText, 0);
    TestHarness::AdvanceClock(200);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(view.m_bShowWaitText, 1);
    EXPECT_EQ(view.m_strWaitText, CString(CLoadStr(27033)));

    view.Open(CString());
    offsets(1, 1, 1);
    TestHarness::AdvanceClock(1300);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(view.m_bShowWaitText, 0);
}

TEST_F(StakeViewTest, CloseToThePointTheCompassSwitchesToOffsetsWithANoticeFor3Seconds) {
    open();
    stakeAt(10, 20, 0);
    bar.SetViewMode(CStakeViewDlg::kCompass);
    moveTo(30, 40); // far: the compass stays
    EXPECT_EQ(bar.m_nViewMode, CStakeViewDlg::kCompass);
    EXPECT_EQ(view.m_nDisplayType, CStakeViewDlg::kCompass);
    EXPECT_EQ(view.m_bSwitching, 0);

    moveTo(11, 21); // the bar's compass update comes closer than 4 m
    EXPECT_EQ(bar.m_nViewMode, CStakeViewDlg::kOffsets);
    EXPECT_EQ(view.m_nDisplayType, CStakeViewDlg::kOffsets);
    EXPECT_EQ(view.m_bSwitching, 1);
    EXPECT_FALSE(view.m_strRowValue[0].IsEmpty()); // the bar's offsets update arrived meanwhile
    TestHarness::AdvanceClock(2900);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(view.m_bSwitching, 1);
    TestHarness::AdvanceClock(200);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(view.m_bSwitching, 0);
}

TEST_F(StakeViewTest, AHeadingBelowWalkingSpeedGoesStaleAfter10SecondsAndComesBackAtOnce) {
    open();
    compass(10, 0, 1.0, 30);
    EXPECT_DOUBLE_EQ(view.m_dHeading, 30);
    EXPECT_DOUBLE_EQ(view.m_dTargetAngle, 330); // straight ahead on the grid, travelling at 30
    compass(10, 0, 0.1, 90);
    EXPECT_DOUBLE_EQ(view.m_dHeading, 30); // a slow heading is not trusted
    TestHarness::AdvanceClock(9900);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(view.m_bHeadingStale, 0);
    compass(10, 0, 0.1, 90); // still slow: the running timer goes on
    TestHarness::AdvanceClock(200);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(view.m_bHeadingStale, 1);
    compass(10, 0, 0.3, 90);
    EXPECT_EQ(view.m_bHeadingStale, 0);
    EXPECT_DOUBLE_EQ(view.m_dHeading, 90);
    // A distance that reads as zero has no needle and no marks.
    compass(0.0001, 0.0001, 1.0, 0);
    EXPECT_DOUBLE_EQ(view.m_dTargetAngle, -1.0);
    EXPECT_DOUBLE_EQ(view.m_dHeading, -1.0);
}

TEST_F(StakeViewTest, TheTurnDisplayWaitsForATargetAndHandsOverOnAMeasuredPosition) {
    stakeAt(10, 20, 0);
    bar.SetViewMode(CStakeViewDlg::kTurn);
    view.Open(CString());
    view.UpdateStake(CStakeViewDlg::kTurn, kU, kU, kU, 0, 0, 0.0, 12.5);
    EXPECT_EQ(view.m_bHaveData, 0);
    view.UpdateStake(CStakeViewDlg::kTurn, kU, kU, kU, 0, 0, 45.0, -12.5);
    EXPECT_EQ(view.m_dTurnArrowAngle, 270.0);
    EXPECT_EQ(view.m_strTurnTarget, CString(CLoadStr(21455)) + ui.FormatAngle(45.0, 0));
    view.UpdateStake(CStakeViewDlg::kTurn, 1, 1, 1, 0, 0, 45.0, 0);
    EXPECT_EQ(bar.m_nViewMode, CStakeViewDlg::kOffsets);
}

TEST_F(StakeViewTest, TheHeaderMenuOffersTheInstrumentsReferenceModes) {
    auto modes = [](UINT type) {
        std::vector<int> all;
        for (const CStakeViewDlg::MenuEntry& e : CStakeViewDlg::RefModeMenu(type))
            all.push_back(e.mode);
        return all;
    };
    for (UINT type : {2u, 3u, 256u})
        EXPECT_EQ(modes(type), (std::vector<int>{0, 8, 1, 2, 4})) << type;
    for (UINT type : {4u, 32u})
        EXPECT_EQ(modes(type), (std::vector<int>{0, 8, 4})) << type;
    EXPECT_TRUE(modes(1).empty());
    EXPECT_TRUE(modes(16).empty());
}

TEST_F(StakeViewTest, TheHeaderNamesTheReferenceDirection) {
    const CString head = CLoadStr(24946);
    // Mode 0 guides against north, mode 8 too with arrows, 1 and 2 towards and away from the
    // instrument, 6 along the alignment: the header says so.
    const std::vector<std::pair<int, const wchar_t*>> named = {{0, L"Direction: North"},
                                                               {8, L"Direction: North, arrows"},
                                                               {1, L"Direction: To instrument"},
                                                               {2, L"Direction: From instrument"},
                                                               {6, L"Direction: Alignment"}};
    for (const auto& [mode, header] : named) {
        manager.SetRefMode(mode);
        EXPECT_EQ(view.BuildHeaderText(), CString(header)) << mode;
    }
    manager.SetRefMode(4);
    manager.SetRefPnt(L"P1");
    EXPECT_EQ(view.BuildHeaderText(), head + CString(CLoadStr(28935)) + L" (P1)");
    manager.SetRefMode(7);
    manager.SetRefLine1(L"STN");
    manager.SetRefLine2(L"GONE");
    EXPECT_TRUE(view.BuildHeaderText().IsEmpty());
    manager.SetRefLine2(L"P1");
    EXPECT_EQ(view.BuildHeaderText(), head + CString(CLoadStr(29004)) + L" (STN-P1)");
    manager.SetRefMode(3);
    EXPECT_EQ(view.BuildHeaderText(), CString(CLoadStr(24945)));
}

TEST_F(StakeViewTest, PickingTheReferencePointFromTheMenu) {
    open();
    // Reference point, then from the point list: the frame's table choice is not there, so
    // nothing changes; the menu's modes stay as they were.
    manager.SetRefMode(0);
    int menus = 0;
    ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([&menus](CDialog& d) {
        ++menus;
        auto& menu = dynamic_cast<CMenu1Dlg&>(d);
        for (int i = 0; i < menu.GetCount(); ++i)
            if (menu.GetCaption(i) == CString(CLoadStr(28935))) menu.Select(i);
    });
    ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([&menus](CDialog& d) {
        ++menus;
        dynamic_cast<CMenu1Dlg&>(d).Select(1);
    });
    view.OnHeaderButton();
    EXPECT_EQ(menus, 2);
    EXPECT_EQ(manager.GetRefMode(), 0);
}

// What each display painted: the offsets' row values and the turn's target angle.
struct DisplaysShown {
    int compassHasData = 0;
    std::array<CString, 3> offsetValues;
    CString turnAngle;
};

// The three displays as the view paints them, at both screens.
DisplaysShown ShootDisplays(int width, int height) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    TestHarness harness(width, height);
    StakeTestApp app;
    StkManager manager;
    CStakeBar::SetManager(&manager);
    manager.SetHorzTolerance(0.05, StkManager::kMetres);
    FakeStkServices services;
    services.type = 32;
    StkServices::Install(&services);
    FakeStakeBarServices ui;
    CStakeBarServices::Install(&ui);
    CStakeViewDlg view;
    view.Open(CString());
    view.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER);
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    auto shoot = [&](const char* name) {
        view.Invalidate(FALSE);
        TestHarness::PumpUntilIdle();
        EXPECT_TRUE(harness.Screen().SaveToPng(
            TestOutputPath(("stake-view-" + std::string(name) + "-" + size + ".png").c_str())));
    };
    manager.SetRefMode(0);
    view.UpdateStake(CStakeViewDlg::kCompass, 6.2, -3.1, 0.2, 1.0, 20.0, 0, CStakeViewDlg::kUndefined);
    shoot("compass");
    DisplaysShown shown;
    shown.compassHasData = view.m_bHaveData;
    manager.SetRefMode(8);
    view.Open(CString());
    view.UpdateStake(CStakeViewDlg::kOffsets, 1.234, 0.04, -0.25, 0, 0, 0, CStakeViewDlg::kUndefined);
    shoot("offsets");
    shown.offsetValues = view.m_strRowValue;
    view.Open(CString());
    view.UpdateStake(CStakeViewDlg::kTurn, CStakeViewDlg::kUndefined, CStakeViewDlg::kUndefined,
                     CStakeViewDlg::kUndefined, 0, 0, 123.4567, -23.5);
    shoot("turn");
    shown.turnAngle = view.m_strTurnAngle;
    CStakeBarServices::Install(nullptr);
    StkServices::Install(nullptr);
    CStakeBar::SetManager(nullptr);
    return shown;
}

// The compass has its data; the offsets show the three distances as given; the turn shows its angle.
void ExpectDisplaysShown(const DisplaysShown& shown) {
    EXPECT_EQ(shown.compassHasData, 1);
    EXPECT_NE(shown.offsetValues[0].Find(L"1.234"), -1) << shown.offsetValues[0].utf8();
    EXPECT_NE(shown.offsetValues[1].Find(L"0.040"), -1) << shown.offsetValues[1].utf8();
    EXPECT_NE(shown.offsetValues[2].Find(L"0.250"), -1) << shown.offsetValues[2].utf8();
    EXPECT_FALSE(shown.turnAngle.IsEmpty());
}

TEST(StakeViewShot, ThreeDisplaysSmall) {
    ExpectDisplaysShown(ShootDisplays(240, 320));
}
TEST(StakeViewShot, ThreeDisplaysLarge) {
    ExpectDisplaysShown(ShootDisplays(480, 640));
}

} // namespace
