// The dialog frame: footer layouts, header icons and taps, keys, modal and modeless ends, the
// battery timer.
#include "program/ui/CXGDialog.h"
#include "DialogTestSupport.h"
#include "platform/framework/SysColor.h"
#include "platform/framework/TestHarness.h"
#include "platform/framework/VirtualKeys.h"
#include "platform/system/DeviceRoot.h"
#include "shared-library/appbase/CBtn.h"

#include "tests/support/ShownTexts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

// The text report's template serves as a plain dialog with an edit field and a check box.
constexpr UINT kTemplate = 2204;

CRect childRect(CWnd& dialog, UINT id) {
    CRect r;
    ::GetWindowRect(::GetDlgItem(dialog.GetSafeHwnd(), int(id)), &r);
    dialog.ScreenToClient(&r);
    return r;
}

struct LayoutCase {
    int layout;
    int wideFirst;
    int dpi; // 96: a 240 by 320 screen; 192: a 480 by 640 one
    // Expected x and width of buttons 1, 2624, 2 (width -1: hidden).
    int x1, w1, x3, w3, x2, w2;
};

class XGDialogLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(XGDialogLayout, PlacesFooterButtons) {
    const LayoutCase c = GetParam();
    const int s = c.dpi / 96;
    TestHarness harness(240 * s, 320 * s, c.dpi);
    OpenResources();
    DialogTestApp app;
    RecordingServices services;
    CXGDialog dialog(kTemplate, nullptr);
    dialog.SetButtonLayout(c.layout);
    dialog.SetWideFirstButton(c.wideFirst);
    dialog.SetThirdButton(L"Third");
    ASSERT_EQ(dialog.ShowModeless(1), 1);
    harness.PumpUntilIdle();
    auto check = [&](UINT id, int x, int w) {
        CBtn* b = dialog.GetFooterButton(id);
        ASSERT_NE(b, nullptr);
        if (w < 0) {
            EXPECT_FALSE(b->IsWindowVisible()) << "button " << id;
            return;
        }
        EXPECT_TRUE(b->IsWindowVisible()) << "button " << id;
        const CRect r = childRect(dialog, id);
        EXPECT_EQ(r.left, x) << "button " << id;
        EXPECT_EQ(r.Width(), w) << "button " << id;
        EXPECT_EQ(r.top, 320 * s - s - 32 * s) << "button " << id;
        EXPECT_EQ(r.Height(), 32 * s);
    };
    check(IDOK, c.x1, c.w1);
    check(CXGDialog::kThirdButton, c.x3, c.w3);
    check(IDCANCEL, c.x2, c.w2);
    dialog.DestroyModeless();
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, XGDialogLayout,
    ::testing::Values(
        // 240 wide: U = 40; button 2 ends one pixel before the right edge.
        LayoutCase{3, 0, 96, 1, 119, 0, -1, 121, 118}, LayoutCase{3, 1, 96, 1, 159, 0, -1, 161, 78},
        LayoutCase{1, 0, 96, 1, 238, 0, -1, 0, -1}, LayoutCase{2, 0, 96, 0, -1, 0, -1, 1, 238},
        LayoutCase{4, 0, 96, 1, 79, 81, 79, 161, 78},
        // 0.4 W = 96, 0.2 W = 48, each followed by a one-pixel gap.
        LayoutCase{5, 0, 96, 1, 96, 98, 48, 147, 92},
        // 480 wide at twice the density: X(1) = 2, the column unit is W / 6.
        LayoutCase{3, 0, 192, 2, 239, 0, -1, 242, 236}, LayoutCase{5, 0, 192, 2, 192, 196, 96, 294, 184}));

TEST(XGDialog, LayoutZeroAndWideClientBodyRectangles) {
    TestHarness harness(800, 320);
    OpenResources();
    DialogTestApp app;
    CXGDialog dialog(kTemplate, nullptr, 0, 1);
    dialog.ShowModeless(1);
    harness.PumpUntilIdle();
    CRect body(0, 0, 800, 320);
    dialog.SetButtonLayout(0);
    dialog.LayoutControls(body);
    // No header, yet the body starts below where it would be; it reaches the bottom.
    EXPECT_EQ(body, CRect(0, 20, 800, 320));
    EXPECT_FALSE(dialog.GetFooterButton(IDOK)->IsWindowVisible());
    EXPECT_EQ(dialog.GetHeader(), nullptr);

    // Wider than 720: the column unit stops at 120.
    CXGDialog wide(kTemplate, nullptr);
    wide.ShowModeless(1);
    harness.PumpUntilIdle();
    EXPECT_EQ(childRect(wide, IDOK).Width(), 3 * 120 - 1);
    EXPECT_EQ(childRect(wide, IDCANCEL).left, 1 + 3 * 120);
    wide.DestroyModeless();
    dialog.DestroyModeless();
}

// A dialog that records the body rectangles its layout hook was given.
class HookedDialog : public CXGDialog {
public:
    HookedDialog() : CXGDialog(kTemplate, nullptr) {}
    void OnLayout(const CRect& body) override { bodies.push_back(body); }
    std::vector<CRect> bodies;
};

TEST(XGDialog, LayoutHookRunsOncePerPendingLayoutWithTheBody) {
    TestHarness harness(240, 320);
    OpenResources();
    DialogTestApp app;
    HookedDialog dialog;
    dialog.ShowModeless(1);
    harness.PumpUntilIdle();
    ASSERT_EQ(dialog.bodies.size(), 1u);
    // Below the header, ending where the footer's buttons start (a pixel above their 32-pixel row);
    // the footer buttons are in place by then.
    EXPECT_EQ(dialog.bodies[0], CRect(0, 20, 240, 320 - 1 - 32));
    EXPECT_EQ(childRect(dialog, IDOK).top, 320 - 1 - 32);
    dialog.Invalidate();
    harness.PumpUntilIdle();
    EXPECT_EQ(dialog.bodies.size(), 1u); // a paint alone lays nothing out
    dialog.MoveWindow(0, 0, 240, 200);
    harness.PumpUntilIdle();
    ASSERT_EQ(dialog.bodies.size(), 2u);
    EXPECT_EQ(dialog.bodies[1], CRect(0, 20, 240, 200 - 1 - 32));
    dialog.DestroyModeless();
}

// A dialog that stands its footer buttons in its body, as a button column does.
class ColumnDialog : public CXGDialog {
public:
    ColumnDialog() : CXGDialog(kTemplate, nullptr) {}
    void OnLayout(const CRect& body) override {
        GetFooterButton(IDOK)->MoveWindow(body.right - 80, body.top, 80, 32);
        GetFooterButton(IDCANCEL)->MoveWindow(body.right - 80, body.top + 33, 80, 32);
    }
};

TEST(XGDialog, ThePlacesLaidOutControlsLeftGetTheBackground) {
    TestHarness harness(240, 320);
    OpenResources();
    DialogTestApp app;
    ColumnDialog dialog;
    dialog.ShowModeless(1);
    harness.PumpUntilIdle();
    // The footer band where both buttons stood before the layout moved them.
    for (int x : {5, 60, 120, 200, 235})
        EXPECT_EQ(harness.Pixel(x, 320 - 16), GetSysColor(COLOR_BTNFACE)) << x;
    dialog.DestroyModeless();
}

TEST(XGDialog, OkAndCancelEndModalAndHideModeless) {
    TestHarness harness(240, 320);
    OpenResources();
    DialogTestApp app;
    RecordingServices services;
    for (UINT button : {UINT(IDOK), UINT(IDCANCEL)}) {
        CXGDialog dialog(kTemplate, nullptr);
        ModalResponders::AnswerDialogOfClass<CXGDialog>([button](CDialog& d) {
            TestHarness::PumpUntilIdle();
            TestHarness::Tap(&d, int(button));
        });
        EXPECT_EQ(dialog.DoModal(), INT_PTR(button));
    }
    CXGDialog modeless(kTemplate, nullptr);
    modeless.ShowModeless(1);
    harness.PumpUntilIdle();
    HWND first = modeless.GetSafeHwnd();
    TestHarness::Tap(&modeless, IDOK);
    EXPECT_TRUE(::IsWindow(first));
    EXPECT_FALSE(modeless.IsWindowVisible());
    modeless.ShowModeless(1);
    EXPECT_EQ(modeless.GetSafeHwnd(), first);
    EXPECT_TRUE(modeless.IsWindowVisible());
    modeless.DestroyModeless();
    EXPECT_FALSE(::IsWindow(first));
}

TEST(XGDialog, EnterMovesOnEscNeverCancelsKeyMapActs) {
    TestHarness harness(240, 320);
    OpenResources();
    DialogTestApp app;
    RecordingServices services;
    services.keys = {{CDialogServices::kActionCancel, VK_ESCAPE},
                     {CDialogServices::kActionCancel, VK_F2},
                     {CDialogServices::kActionKeypad, VK_F3}};
    CXGDialog dialog(kTemplate, nullptr);
    dialog.m_keypadIcon = 0;
    std::vector<int> focus;
    ModalResponders::AnswerDialogOfClass<CXGDialog>([&](CDialog& d) {
        d.GetDlgItem(1015)->SetFocus();
        TestHarness::PressKey(VK_RETURN);
        focus.push_back(TestHarness::FocusId());
        TestHarness::PressKey(VK_ESCAPE);
        TestHarness::PressKey(VK_F3); // consumed although the keypad switch is off
        EXPECT_TRUE(d.IsWindowVisible());
        TestHarness::PressKey(VK_F2);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(focus.size(), 1u);
    EXPECT_EQ(focus[0], 1401);

    CXGDialog second(kTemplate, nullptr);
    ModalResponders::AnswerDialogOfClass<CXGDialog>([](CDialog& d) {
        d.GetDlgItem(IDCANCEL)->SetFocus();
        TestHarness::PressKey(VK_RETURN);
    });
    EXPECT_EQ(second.DoModal(), IDCANCEL);
}

TEST(XGDialog, HeaderIconsByFlagsAndTaps) {
    TestHarness harness(240, 320);
    OpenResources();
    DialogTestApp app;
    RecordingServices services;
    const auto root = std::filesystem::temp_directory_path() / "pl-dlg-help";
    std::filesystem::create_directories(root / "Help");
    std::ofstream(root / "Help" / "page.htm") << "<html></html>";
    DeviceRoot::SetRoot(root);
    services.helpFolder = L"\\Help\\";

    CXGDialog dialog(kTemplate, nullptr);
    dialog.m_battery = 1;
    dialog.m_taskBarIcon = 1;
    dialog.SetHelpPage(L"page.htm");
    EXPECT_EQ(dialog.GetHelpPage(), CString(L"\\Help\\page.htm"));
    dialog.SetTitle(L"A title much too long to fit beside five icons in the header strip");
    dialog.ShowModeless(1);
    harness.PumpUntilIdle();
    CXGHeader* header = dialog.GetHeader();
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(header->GetIconCount(), 5);
    EXPECT_EQ(header->GetIconRecord(0).flag, CXGHeader::kHelp);
    EXPECT_EQ(header->GetIconRecord(0).left, 240 - 17);
    EXPECT_EQ(header->GetIconRecord(4).flag, CXGHeader::kBattery);
    EXPECT_EQ(header->GetIconRecord(4).left, 240 - 5 * 17);
    EXPECT_EQ(header->GetTitleRight(), 240 - 5 * 17 - 3);
    // Border pixels belong to the icon.
    const auto& help = header->GetIconRecord(0);
    EXPECT_EQ(header->HitTest(help.right, help.bottom), CXGHeader::kHelp);
    EXPECT_EQ(header->HitTest(help.left - 1, help.top), CXGHeader::kCalculator);

    CRect r;
    header->GetWindowRect(&r);
    TestHarness::TapAt(POINT{r.left + help.left + 8, r.top + help.top + 8});
    ASSERT_EQ(services.opened.size(), 1u);
    EXPECT_EQ(services.opened[0].filename(), "page.htm");
    const auto& battery = header->GetIconRecord(4);
    TestHarness::TapAt(POINT{r.left + battery.left + 2, r.top + battery.top + 2});
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].Left(14), CString(L"Battery Status"));

    // A page that has gone opens nothing.
    std::filesystem::remove(root / "Help" / "page.htm");
    TestHarness::TapAt(POINT{r.left + help.left + 8, r.top + help.top + 8});
    EXPECT_EQ(services.opened.size(), 1u);
    dialog.DestroyModeless();
    DeviceRoot::SetRoot({});
    std::filesystem::remove_all(root);
}

TEST(XGDialog, HelpPageOutsideTheFolderIsRefused) {
    TestHarness harness(240, 320);
    DialogTestApp app;
    RecordingServices services;
    CXGDialog dialog(kTemplate, nullptr);
    services.helpFolder = L"\\Help\\";
    dialog.SetHelpPage(L"\\Help\\..\\..\\etc\\passwd");
    EXPECT_TRUE(dialog.GetHelpPage().IsEmpty());
}

TEST(XGDialog, BatteryTimerRefreshesOnTheClock) {
    TestHarness harness(240, 320);
    OpenResources();
    DialogTestApp app;
    RecordingServices services;
    CXGDialog dialog(kTemplate, nullptr);
    dialog.m_battery = 1;
    dialog.ShowModeless(1);
    harness.PumpUntilIdle();
    EXPECT_NE(dialog.GetBatteryTimerId(), 0u);
    EXPECT_EQ(dialog.GetHeader()->GetBatteryIconId(), 2796);
    services.power = 8;
    TestHarness::AdvanceClock(9000);
    EXPECT_EQ(dialog.GetHeader()->GetBatteryIconId(), 2796);
    TestHarness::AdvanceClock(1000);
    EXPECT_EQ(dialog.GetHeader()->GetBatteryIconId(), 3216);
    TestHarness::Tap(&dialog, IDOK);
    EXPECT_EQ(dialog.GetBatteryTimerId(), 0u);
    dialog.DestroyModeless();
}

TEST(XGDialog, ScreenshotsOfLayoutsThreeAndFive) {
    for (const Screen& screen : kScreens)
        for (int layout : {3, 5}) {
            TestHarness harness(screen.width, screen.height, screen.dpi);
            OpenResources();
            DialogTestApp app;
            RecordingServices services;
            CXGDialog dialog(kTemplate, nullptr);
            dialog.m_battery = 1;
            dialog.SetTitle(L"Store Point");
            dialog.SetButtonLayout(layout);
            // The narrow middle button of layout 5 holds an icon alone: with no caption it sits centred.
            dialog.SetThirdButton(CString(), 570, 570);
            dialog.ShowModeless(1);
            harness.PumpUntilIdle();
            const std::string name = "dialog-layout" + std::to_string(layout);
            EXPECT_TRUE(harness.SavePng(ShotPath(name.c_str(), screen)));
            EXPECT_TRUE(Shows(dialog.GetSafeHwnd(), L"Store Point") ||
                        ::GetWindowTextString(dialog.GetSafeHwnd()) == L"Store Point")
                << "the title at " << screen.name;
            dialog.DestroyModeless();
        }
}

} // namespace
