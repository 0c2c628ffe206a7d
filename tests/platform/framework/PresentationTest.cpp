// What the screen shows and when: one frame after all the paints a change calls for, none at rest.
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/TestHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

class Filled : public CWnd {
public:
    explicit Filled(COLORREF colour) {
        MapMessage(WM_PAINT, [this, colour](WPARAM, LPARAM) {
            CPaintDC dc(this);
            CRect client;
            GetClientRect(&client);
            dc.FillSolidRect(&client, colour);
            ++paints;
            return 0;
        });
    }
    bool Make(const CRect& r) {
        return CreateEx(0, nullptr, L"filled", WS_POPUP | WS_VISIBLE, r.left, r.top, r.Width(), r.Height(),
                        nullptr, nullptr);
    }
    int paints = 0;
};

constexpr COLORREF kBelow = RGB(200, 0, 0), kAbove = RGB(0, 0, 200);

TEST(Presentation, AFrameIsShownOnceAfterEveryPaintOfAChangeAndAClosedWindowsAreaComesFromBeneath) {
    TestHarness harness;
    Filled below(kBelow), above(kAbove);
    ASSERT_TRUE(below.Make(CRect(0, 0, 200, 200)));
    ASSERT_TRUE(above.Make(CRect(50, 50, 150, 150)));
    TestHarness::PumpUntilIdle();
    int frames = harness.Screen().PresentCount();
    below.Invalidate();
    above.Invalidate();
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(harness.Screen().PresentCount(), frames + 1);

    frames = harness.Screen().PresentCount();
    above.DestroyWindow();
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(harness.Screen().PresentCount(), frames + 1);
    EXPECT_EQ(harness.Pixel(100, 100), kBelow);

    // Where nothing lies beneath, or a window beneath paints nothing, the desktop shows again.
    Filled aside(kAbove);
    ASSERT_TRUE(aside.Make(CRect(210, 210, 260, 260)));
    CWnd silent;
    ASSERT_TRUE(
        silent.CreateEx(0, nullptr, L"silent", WS_POPUP | WS_VISIBLE, 300, 300, 40, 40, nullptr, nullptr));
    silent.ValidateRect(nullptr);
    Filled over(kAbove);
    ASSERT_TRUE(over.Make(CRect(300, 300, 340, 340)));
    TestHarness::PumpUntilIdle();
    aside.DestroyWindow();
    over.ShowWindow(SW_HIDE);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(harness.Pixel(230, 230), RGB(255, 255, 255));
    EXPECT_EQ(harness.Pixel(320, 320), RGB(255, 255, 255));

    // Nothing changed, nothing shown.
    frames = harness.Screen().PresentCount();
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(harness.Screen().PresentCount(), frames);
}

TEST(Presentation, AControlRepaintedAloneCoversWhatItDrewBefore) {
    TestHarness harness;
    CWnd bar;
    ASSERT_TRUE(bar.CreateEx(0, nullptr, L"bar", WS_POPUP | WS_VISIBLE, 0, 0, 240, 60, nullptr, nullptr));
    CWnd label;
    ASSERT_TRUE(label.Create(L"Static", L"Point", WS_CHILD | WS_VISIBLE, CRect(10, 10, 90, 30), &bar, 100));
    TestHarness::PumpUntilIdle();
    std::vector<COLORREF> before;
    for (int x = 10; x < 90; ++x)
        before.push_back(harness.Pixel(x, 20));
    // Text drawn again over itself without its background would grow darker at every edge.
    for (int i = 0; i < 3; ++i) {
        label.Invalidate();
        TestHarness::PumpUntilIdle();
    }
    for (int x = 10; x < 90; ++x)
        EXPECT_EQ(harness.Pixel(x, 20), before[size_t(x - 10)]) << x;
}

// A bar whose update pass repaints it, as tool bars that set their buttons' checks do.
class RepaintingApp : public CWinApp {
public:
    explicit RepaintingApp(Filled& bar) : CWinApp(L"Test"), bar_(bar) {}
    BOOL OnIdle(LONG count) override {
        ++passes;
        bar_.Invalidate();
        return CWinApp::OnIdle(count);
    }
    int passes = 0;

private:
    Filled& bar_;
};

TEST(Presentation, TheIdlePassRunsAfterAMessageButNotAfterThePaintItCausedAndTheLoopSleeps) {
    TestHarness harness;
    auto* frame = new CFrameWnd;
    frame->m_bAutoDelete = true;
    ASSERT_TRUE(frame->Create(nullptr, L"main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 240, 320)));
    Filled bar(kBelow);
    ASSERT_TRUE(bar.Make(CRect(0, 280, 240, 320)));
    RepaintingApp app(bar);
    app.m_pMainWnd = frame;
    TestHarness::PumpUntilIdle();
    bar.paints = 0;
    const HWND main = frame->m_hWnd;
    // Another thread's messages wake the sleeping loop.
    std::thread worker([main] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::PostMessage(main, WM_NULL, 0, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::PostQuitMessage(0);
    });
    app.Run();
    worker.join();
    // Once at the start, once after the posted message; the quit ends the loop before a third.
    EXPECT_EQ(app.passes, 2);
    EXPECT_EQ(bar.paints, 2);
    frame->DestroyWindow();
}

TEST(Presentation, AWakeEndsTheDisplaysWaitFromAnotherThreadAndIsNotLostBeforeIt) {
    HeadlessDisplay display(240, 320);
    InputEvent event;
    display.Wake();
    EXPECT_FALSE(display.WaitEvent(event, -1)); // the wake came first: no wait at all
    std::thread waker([&display] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        display.Wake();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(display.WaitEvent(event, 10000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    waker.join();
}

} // namespace
