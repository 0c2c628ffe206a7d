// Tool bar keys, and tap-and-hold on a standard button showing its tip.
#include "shared-library/appbase/CXGToolbar.h"
#include "platform/framework/TestHarness.h"
#include "platform/framework/VirtualKeys.h"
#include "platform/resources/ResourceLibrary.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CQVBaseMainFrame.h"
#include "shared-library/appbase/TapHold.h"

#include <gtest/gtest.h>

namespace {

class BarApp : public CQVBaseApp {
public:
    int tips = 1;
    int GetShowToolTips() override { return tips; }
};

// The main window forwards finished holds to the button named in the record.
class MainFrame : public CQVBaseMainFrame {
public:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lp)->code == kTapHoldNotify) {
            ++holds;
            last = *reinterpret_cast<TapHoldRecord*>(lp);
            return ::SendMessage(last.header.hwndFrom, WM_NOTIFY, wp, lp);
        }
        return CQVBaseMainFrame::WindowProc(msg, wp, lp);
    }
    int holds = 0;
    TapHoldRecord last{};
};

class Bar : public CXGToolbar {
public:
    Bar() {
        MapCommandRange(1, 100, [this](UINT id) { commands.push_back(id); });
    }
    bool Make(CWnd* parent) {
        // A bar window without a template, initialised as a dialog bar is.
        if (!CreateEx(WS_EX_CONTROLPARENT, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, 240, 40,
                      parent->GetSafeHwnd(), nullptr))
            return false;
        SendMessage(WM_INITDIALOG);
        return a.Create(WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(2, 2, 80, 22), this, 201) &&
               b.Create(WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(82, 2, 160, 22), this, 202);
    }
    std::vector<UINT> commands;
    std::vector<std::pair<UINT, WPARAM>> passed; // what reached the base
    CEditEx a, b;

protected:
    void ApplyScaling() override { ++scalings; }
    BOOL BaseTranslate(MSG* msg) override {
        if (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP)
            passed.emplace_back(msg->message, msg->wParam);
        return FALSE;
    }

public:
    int scalings = 0;
};

class CXGToolbarTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        ASSERT_TRUE(
            frame.CreateEx(0, nullptr, L"main", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr));
        app.SetMainFrame(&frame);
        ASSERT_TRUE(bar.Make(&frame));
    }
    void TearDown() override { app.SetMainFrame(nullptr); }
    TestHarness harness{240, 320};
    BarApp app;
    MainFrame frame;
    Bar bar;
};

TEST_F(CXGToolbarTest, KeysPassUnchangedUntilTheBarIsInitialised) {
    EXPECT_EQ(bar.scalings, 1); // dialog initialisation ran the scaling hook
    bar.a.SetFocus();
    TestHarness::PressKey(VK_RETURN);
    EXPECT_TRUE(bar.commands.empty());
    EXPECT_EQ(TestHarness::FocusId(), 201);
    ASSERT_EQ(bar.passed.size(), 2u);
    EXPECT_EQ(bar.passed[1].second, WPARAM(VK_RETURN));
}

TEST_F(CXGToolbarTest, EnterOnTheFocusWindowSendsItsCommandAndSwallowsBothKeys) {
    bar.SetInitialized(1);
    bar.SetFocusCmd(&bar.a, 57);
    bar.a.SetFocus();
    TestHarness::PressKey(VK_RETURN);
    EXPECT_EQ(bar.commands, (std::vector<UINT>{57}));
    EXPECT_TRUE(bar.passed.empty());
}

TEST_F(CXGToolbarTest, EnterElsewhereWalksTheTabStopsAndItsKeyUpBecomesTab) {
    bar.SetInitialized(1);
    bar.SetFocusCmd(&bar.b, 57);
    bar.a.SetFocus();
    TestHarness::PressKey(VK_RETURN);
    EXPECT_EQ(TestHarness::FocusId(), 202);
    ASSERT_EQ(bar.passed.size(), 1u); // the key-up on b is swallowed: b is now the focus window
    bar.SetFocusCmd(nullptr, 1);
    bar.SetTab(0);
    bar.passed.clear();
    TestHarness::PressKey(VK_RETURN);
    EXPECT_EQ(TestHarness::FocusId(), 202); // no walk
    ASSERT_EQ(bar.passed.size(), 2u);
    EXPECT_EQ(bar.passed[0].second, WPARAM(VK_RETURN));
    EXPECT_EQ(bar.passed[1], (std::pair<UINT, WPARAM>{WM_KEYUP, VK_TAB}));
}

TEST_F(CXGToolbarTest, EscapeSendsTheEscapeCommandAndStillReachesTheBase) {
    bar.SetInitialized(1);
    bar.a.SetFocus();
    TestHarness::PressKey(VK_ESCAPE);
    EXPECT_EQ(bar.commands, (std::vector<UINT>{2}));
    bar.SetEscapeCmd(9);
    TestHarness::PressKey(VK_ESCAPE);
    EXPECT_EQ(bar.commands, (std::vector<UINT>{2, 9}));
    EXPECT_EQ(bar.passed.front().second, WPARAM(VK_ESCAPE));
}

TEST_F(CXGToolbarTest, HoldOf800msShowsTheTipAndAShorterOneDoesNot) {
    CBtn button;
    button.AddButton(&bar, 301, 0, CRect(170, 2, 230, 36), 0, L"Store the point", 0, 24, 1);
    CRect r;
    button.GetWindowRect(&r);
    const POINT press{r.left + 10, r.top + 10};
    TestHarness::StylusDown(press);
    TestHarness::AdvanceClock(799);
    TestHarness::StylusUp(press);
    EXPECT_EQ(frame.holds, 0);
    EXPECT_EQ(TapHold_State(), -1);

    TestHarness::AdvanceClock(1000);
    TestHarness::StylusDown(press);
    TestHarness::AdvanceClock(800);
    EXPECT_EQ(frame.holds, 1);
    EXPECT_EQ(frame.last.header.hwndFrom, button.GetSafeHwnd());
    EXPECT_EQ(frame.last.point.x, press.x);
    EXPECT_EQ(frame.last.point.y, press.y);
    EXPECT_TRUE(CTipWnd::IsShowing());
    CRect tip;
    button.GetTip().GetWindowRect(&tip);
    EXPECT_EQ(tip.top, 0); // left of the stylus, pushed down inside the main window
    EXPECT_EQ(tip.right, press.x);
    TestHarness::StylusUp(press); // the tip holds the capture: any release closes it
    EXPECT_FALSE(CTipWnd::IsShowing());
}

TEST_F(CXGToolbarTest, WideTipWrapsAtTheLeftEdgeAndEmptyTipShowsNothing) {
    CTipWnd tip;
    POINT p{200, 200};
    EXPECT_EQ(tip.Show(L"", &p, &frame), 0);
    CString wide;
    for (int i = 0; i < 12; ++i)
        wide += L"wide text ";
    ASSERT_EQ(tip.Show(wide, &p, &frame), 1);
    CRect r;
    tip.GetWindowRect(&r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 220);
    EXPECT_GT(r.Height(), 20); // more than one line tall
    EXPECT_TRUE(tip.DestroyWindow());
    EXPECT_FALSE(tip.DestroyWindow()); // not showing: nothing
}

} // namespace
