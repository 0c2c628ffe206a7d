// The progress window kit: range and position, the cancel button and Escape, status texts.
#include "platform/kits/CProgressWnd.h"
#include "platform/framework/MessageClock.h"
#include "platform/framework/TestHarness.h"
#include "platform/framework/VirtualKeys.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CProgressWnd, PositionStaysWithinTheRange) {
    CProgressWnd progress;
    // The third argument is the step, so from 15 two StepIt calls go to 19 and then to 23, which
    // is held at the upper end, 20.
    progress.SetRange(10, 20, 4);
    EXPECT_EQ(progress.GetPos(), 10);
    // SetPos returns the position it replaces, here the 10 that SetRange left. The percentage
    // counts from the lower end: (15 - 10) / (20 - 10) is 50.
    EXPECT_EQ(progress.SetPos(15), 10);
    EXPECT_EQ(progress.GetPercent(), 50);
    progress.StepIt();
    progress.StepIt();
    EXPECT_EQ(progress.GetPos(), 20);
    EXPECT_EQ(progress.GetPercent(), 100);
    progress.OffsetPos(-100);
    EXPECT_EQ(progress.GetPos(), 10);
    // SetStep likewise returns the old step, the 4 given to SetRange.
    EXPECT_EQ(progress.SetStep(2), 4);

    // A narrower range pulls the position in; an upside-down one is empty.
    progress.SetPos(19);
    progress.SetRange(0, 5);
    EXPECT_EQ(progress.GetPos(), 5);
    // The upper end is raised to the lower one, 8, and a range of no width reports 0 percent.
    progress.SetRange(8, 3);
    EXPECT_EQ(progress.GetUpper(), 8);
    EXPECT_EQ(progress.GetPercent(), 0);

    // Large ranges do not overflow the percentage.
    progress.SetRange(0, 2000000000);
    // 1500000000 times 100 does not fit in 32 bits, so the percentage needs wider arithmetic.
    progress.SetPos(1500000000);
    EXPECT_EQ(progress.GetPercent(), 75);
}

class CProgressWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The owner needs its window before the progress window is created over it. A failed
        // ASSERT here keeps the test body from running.
        ASSERT_TRUE(TestHarness::CreateHost(owner));
        ASSERT_TRUE(progress.Create(&owner, L"Reading", TRUE));
    }
    // Members are built in this order and destroyed in reverse, so the harness must stay first to
    // outlive both windows.
    TestHarness harness{240, 320};
    CDialog owner;
    CProgressWnd progress;
};

TEST_F(CProgressWndTest, ShowsOverItsOwnerWithTitleAndText) {
    wchar_t className[32] = {};
    ::GetClassName(progress.GetSafeHwnd(), className, 32);
    EXPECT_EQ(CString(className), CString(CProgressWnd::kClassName));
    CRect r;
    progress.GetWindowRect(&r);
    // Equal margins on the 240 wide screen make left and right add up to 240, as 20 and 220 would.
    EXPECT_EQ(r.left + r.right, 240);
    EXPECT_EQ(::GetWindowTextString(progress.GetSafeHwnd()), CString(L"Reading"));
    EXPECT_FALSE(progress.Create(&owner, L"again"));

    std::vector<CString> texts;
    progress.SetTextListener([&](const CString& t) { texts.push_back(t); });
    progress.SetText(L"Point 12");
    // A null text reaches the listener as an empty string.
    progress.SetText(nullptr);
    EXPECT_EQ(texts, (std::vector<CString>{L"Point 12", L""}));
    progress.SetTitle(L"Writing");
    EXPECT_EQ(::GetWindowTextString(progress.GetSafeHwnd()), CString(L"Writing"));
}

TEST_F(CProgressWndTest, TheCancelButtonOrEscapeStopsTheWork) {
    EXPECT_TRUE(progress.PeekAndPump());
    progress.ShowCancelButton(TRUE);
    HWND cancel = ::GetDlgItem(progress.GetSafeHwnd(), CProgressWnd::kCancelId);
    ASSERT_TRUE(::IsWindowVisible(cancel));
    TestHarness::Tap(cancel);
    EXPECT_FALSE(progress.PeekAndPump());
    EXPECT_TRUE(progress.Cancelled());

    // The flag is cleared so that the results below come from Escape and not from the earlier tap.
    progress.CancelledReset();
    ::PostMessage(progress.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
    // Passing FALSE keeps Escape from cancelling; with the default argument the same key stops the
    // work.
    EXPECT_TRUE(progress.PeekAndPump(FALSE));
    ::PostMessage(progress.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(progress.PeekAndPump());
}

// A window given a show delay stays hidden, and so unpainted, until the work has gone on that
// long, and then shows with what it was given meanwhile.
TEST(CProgressWnd, AShowDelayKeepsTheWindowHiddenForShortWork) {
    TestHarness harness{240, 320};
    // The clock is switched before Create so that the delay runs wholly on time the test advances.
    MessageClock::UseManualTime();
    CProgressWnd progress;
    progress.SetShowDelay(300);
    ASSERT_TRUE(progress.Create(nullptr, L"Loading"));
    progress.SetText(L"12 points");
    EXPECT_FALSE(::IsWindowVisible(progress.GetSafeHwnd()));
    MessageClock::Advance(299);
    EXPECT_TRUE(progress.PeekAndPump(FALSE));
    EXPECT_FALSE(::IsWindowVisible(progress.GetSafeHwnd()));
    // 299 + 1 reaches the delay of 300, and the window is visible after the next PeekAndPump.
    MessageClock::Advance(1);
    EXPECT_TRUE(progress.PeekAndPump(FALSE));
    EXPECT_TRUE(::IsWindowVisible(progress.GetSafeHwnd()));
    EXPECT_EQ(progress.GetText(), CString(L"12 points"));
    progress.Hide();
    // The clock mode is static and would otherwise carry over into later tests.
    MessageClock::UseRealTime();
}
