// A window's own scroll bars: drawn beside its client area and turning taps there into scroll
// messages to the window, as arrows, page areas and a dragged thumb.
#include "platform/framework/WindowScrollBars.h"
#include "platform/framework/CEdit.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CommonControls.h"
#include "platform/framework/ScrolledRows.h"
#include "platform/framework/SysColor.h"
#include "platform/framework/TestHarness.h"

#include <gtest/gtest.h>

namespace {

struct Scroll {
    UINT msg;
    int code;
    int pos;
    bool operator==(const Scroll&) const = default;
};

// A plain window at the screen's top left whose bars span 0..99 with a page of 10.
class Scrolled : public CWnd {
public:
    Scrolled() {
        for (UINT msg : {WM_VSCROLL, WM_HSCROLL})
            MapMessage(msg, [this, msg](WPARAM wp, LPARAM) {
                scrolls.push_back({msg, LOWORD(wp), HIWORD(wp)});
                if (rows && msg == WM_VSCROLL) {
                    rows->Scroll(LOWORD(wp), SHORT(HIWORD(wp)));
                    firsts.push_back(rows->First());
                }
                return 0;
            });
        MapMessage(WM_LBUTTONDOWN, [this](WPARAM, LPARAM) {
            ++presses;
            return 0;
        });
    }
    bool Make() {
        if (!CreateEx(0, nullptr, L"scrolled", WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0, 160,
                      160, nullptr, nullptr))
            return false;
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMax = 99;
        info.nPage = 10;
        SetScrollInfo(SB_VERT, &info, TRUE);
        SetScrollInfo(SB_HORZ, &info, TRUE);
        return true;
    }
    std::vector<Scroll> scrolls;
    int presses = 0;
    // Rows the vertical bar scrolls, when set, and their first shown after each message.
    ScrolledRows* rows = nullptr;
    std::vector<int> firsts;
};

// The client area is 136 square; the vertical bar lies at x 136..160 with arrows of 24, a stylus
// target, its 88-long trough holding an 8-long thumb that moves over 80 pixels for positions 0..90.
constexpr int kBarX = 148;

class WindowScrollBarsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.Make());
        TestHarness::PumpUntilIdle();
    }
    void tap(POINT p) {
        TestHarness::TapAt(p);
        TestHarness::AdvanceClock(1000); // the next tap is not a double tap
    }
    void input(UINT msg, POINT p) {
        if (msg == WM_LBUTTONDOWN) TestHarness::StylusDown(p);
        if (msg == WM_MOUSEMOVE) TestHarness::StylusMove(p);
        if (msg == WM_LBUTTONUP) TestHarness::StylusUp(p);
    }
    TestHarness harness;
    Scrolled window;
};

TEST_F(WindowScrollBarsTest, TapsOnArrowsAndPageAreasReportTheirCodeThenTheEnd) {
    struct Case {
        int pos;
        POINT at;
        UINT msg;
        int code;
    };
    const Case cases[] = {
        {0, {kBarX, 1}, WM_VSCROLL, SB_LINEUP},      {0, {kBarX, 23}, WM_VSCROLL, SB_LINEUP},
        {0, {kBarX, 112}, WM_VSCROLL, SB_LINEDOWN},  {0, {kBarX, 135}, WM_VSCROLL, SB_LINEDOWN},
        {0, {kBarX, 80}, WM_VSCROLL, SB_PAGEDOWN},   {50, {kBarX, 30}, WM_VSCROLL, SB_PAGEUP},
        {0, {23, kBarX}, WM_HSCROLL, SB_LINEUP},     {0, {112, kBarX}, WM_HSCROLL, SB_LINEDOWN},
        {50, {100, kBarX}, WM_HSCROLL, SB_PAGEDOWN},
    };
    for (const Case& c : cases) {
        window.SetScrollPos(SB_VERT, c.pos, TRUE);
        window.SetScrollPos(SB_HORZ, c.pos, TRUE);
        window.scrolls.clear();
        tap(c.at);
        EXPECT_EQ(window.scrolls, (std::vector<Scroll>{{c.msg, c.code, 0}, {c.msg, int(SB_ENDSCROLL), 0}}))
            << "tap at " << c.at.x << "," << c.at.y;
    }
    EXPECT_EQ(window.presses, 0); // the bars took every tap
    tap({40, 40});
    EXPECT_EQ(window.presses, 1);
    EXPECT_EQ(window.scrolls.size(), 2u);
}

TEST_F(WindowScrollBarsTest, DraggedThumbTracksThenSetsItsPosition) {
    input(WM_LBUTTONDOWN, {kBarX, 26}); // two pixels into the thumb at the top
    input(WM_MOUSEMOVE, {kBarX, 26 + 80 / 2});
    input(WM_MOUSEMOVE, {kBarX, 26 + 80 / 2}); // no move, no report
    input(WM_MOUSEMOVE, {kBarX, 250});         // past the end: the last position
    input(WM_LBUTTONUP, {kBarX, 250});
    const std::vector<Scroll> expected = {{WM_VSCROLL, int(SB_THUMBTRACK), 45},
                                          {WM_VSCROLL, int(SB_THUMBTRACK), 90},
                                          {WM_VSCROLL, int(SB_THUMBPOSITION), 90},
                                          {WM_VSCROLL, int(SB_ENDSCROLL), 0}};
    EXPECT_EQ(window.scrolls, expected);
    EXPECT_EQ(window.presses, 0);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(window.GetScrollPos(SB_VERT), 0); // the window moves its bar, not the bar itself

    // A press whose release never came does not keep the stylus from the window.
    window.scrolls.clear();
    input(WM_LBUTTONDOWN, {kBarX, 26});
    input(WM_LBUTTONDOWN, {40, 40});
    EXPECT_EQ(window.presses, 1);
    EXPECT_EQ(window.scrolls, (std::vector<Scroll>{{WM_VSCROLL, int(SB_THUMBPOSITION), 0},
                                                   {WM_VSCROLL, int(SB_ENDSCROLL), 0}}));
}

TEST_F(WindowScrollBarsTest, BarTapsLeaveTheFocusWhereItIsAndBeatChildrenReachingUnderTheBar) {
    CEdit edit, wide;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 40, 60, 60), &window, 5));
    ASSERT_TRUE(wide.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 160, 20), &window, 6));
    edit.SetFocus();
    tap({kBarX, 130});
    tap({kBarX, 5}); // over the part of the wide child the client area cuts off
    EXPECT_EQ(::GetFocus(), edit.GetSafeHwnd());
    EXPECT_EQ(window.scrolls, (std::vector<Scroll>{{WM_VSCROLL, int(SB_LINEDOWN), 0},
                                                   {WM_VSCROLL, int(SB_ENDSCROLL), 0},
                                                   {WM_VSCROLL, int(SB_LINEUP), 0},
                                                   {WM_VSCROLL, int(SB_ENDSCROLL), 0}}));
}

TEST_F(WindowScrollBarsTest, DisabledBarIgnoresTapsButStillKeepsThemFromTheClient) {
    ::EnableScrollBar(window.m_hWnd, SB_VERT, ESB_DISABLE_BOTH);
    tap({kBarX, 130});
    EXPECT_TRUE(window.scrolls.empty());
    EXPECT_EQ(window.presses, 0);
}

TEST_F(WindowScrollBarsTest, ThumbIsDrawnWhereThePositionPutsIt) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF track = GetSysColor(COLOR_BTNHIGHLIGHT);
    ASSERT_NE(face, track);
    EXPECT_EQ(harness.Pixel(kBarX, 28), face);    // the thumb at the top
    EXPECT_EQ(harness.Pixel(kBarX, 80), track);   // the trough
    EXPECT_EQ(harness.Pixel(28, kBarX), face);    // the horizontal thumb
    EXPECT_EQ(harness.Pixel(kBarX, kBarX), face); // the corner between the bars

    window.SetScrollPos(SB_VERT, 90, TRUE);
    EXPECT_EQ(harness.Pixel(kBarX, 28), track);
    EXPECT_EQ(harness.Pixel(kBarX, 108), face);

    // A window over the bar keeps it hidden when the position changes.
    CWnd cover;
    ASSERT_TRUE(
        cover.CreateEx(0, nullptr, L"cover", WS_POPUP | WS_VISIBLE, 130, 0, 30, 136, nullptr, nullptr));
    TestHarness::PumpUntilIdle();
    CWindowDC(&cover).FillSolidRect(0, 0, 30, 136, RGB(1, 2, 3));
    window.SetScrollPos(SB_VERT, 0, TRUE);
    EXPECT_EQ(harness.Pixel(kBarX, 28), RGB(1, 2, 3));
    cover.DestroyWindow();
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(harness.Pixel(kBarX, 28), face); // uncovered, the bar shows again
    window.SetScrollPos(SB_VERT, 90, TRUE);

    // A repaint of the client area draws the bar again over whatever the strip showed.
    CWindowDC(&window).FillSolidRect(136, 0, 24, 136, RGB(1, 2, 3));
    window.Invalidate();
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(harness.Pixel(kBarX, 108), face);
}

// Rows past the 16 bits a scroll message carries: the window finds the whole thumb position on its
// bar, also for reports that queued up while the drag went on.
TEST_F(WindowScrollBarsTest, DraggedThumbReachesRowsPastSixteenBits) {
    constexpr int kRows = 100000, kPage = 10;
    ScrolledRows rows(window.m_hWnd);
    rows.SetExtent(kRows, kPage);
    window.rows = &rows;
    SCROLLINFO info;
    info.fMask = SIF_TRACKPOS;

    // Three quarters down, then past the end, before the window hears of either.
    ASSERT_TRUE(WindowScrollBars::Press(window.m_hWnd, {kBarX, 26}));
    WindowScrollBars::Track(WM_MOUSEMOVE, {kBarX, 26 + 60});
    ::GetScrollInfo(window.m_hWnd, SB_VERT, &info);
    const int threeQuarters = info.nTrackPos;
    ASSERT_GT(threeQuarters, 0xFFFF);
    WindowScrollBars::Track(WM_MOUSEMOVE, {kBarX, 250});
    WindowScrollBars::Track(WM_LBUTTONUP, {kBarX, 250});
    TestHarness::PumpUntilIdle();
    const int last = kRows - kPage;
    EXPECT_EQ(window.firsts, (std::vector<int>{threeQuarters, last, last, last}));
    ::GetScrollInfo(window.m_hWnd, SB_VERT, &info);
    EXPECT_EQ(info.nTrackPos, last);

    // With no thumb held a sent position is taken as it is.
    window.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1234));
    EXPECT_EQ(rows.First(), 1234);
    ::GetScrollInfo(window.m_hWnd, SB_VERT, &info);
    EXPECT_EQ(info.nTrackPos, 1234);
    window.rows = nullptr;
}

} // namespace
