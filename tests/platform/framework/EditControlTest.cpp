// The multi-line edit's vertical scrolling: scroll bar codes, line scrolls, keys and the caret
// keeping the view, word-wrapped rows, and taps on scrolled rows.
#include "platform/framework/CEdit.h"
#include "platform/framework/CommonControls.h"
#include "platform/framework/TestHarness.h"
#include "platform/framework/VirtualKeys.h"

#include <gtest/gtest.h>

namespace {

constexpr int kLines = 40;

CString numberedLines(int count) {
    CString text;
    for (int i = 0; i < count; ++i) {
        if (i) text += L"\r\n";
        text.AppendFormat(L"row %d", i);
    }
    return text;
}

class MultiLineEdit : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            host.CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, 0, 0, 240, 300, nullptr, nullptr));
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY,
                                CRect(0, 0, 200, 150), &host, 100));
        edit.SetWindowText(numberedLines(kLines));
        // One page down from the top shows how many rows fit.
        edit.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
        page = first();
        edit.SendMessage(WM_VSCROLL, SB_TOP);
        ASSERT_GT(page, 2);
        ASSERT_LT(page, kLines / 2);
    }
    int first() { return int(edit.SendMessage(EM_GETFIRSTVISIBLELINE)); }
    int caret() {
        DWORD start = 0, end = 0;
        edit.SendMessage(EM_GETSEL, WPARAM(&start), LPARAM(&end));
        return int(end);
    }
    int caretLine() { return int(edit.SendMessage(EM_LINEFROMCHAR, WPARAM(-1))); }

    TestHarness harness;
    CWnd host;
    CEdit edit;
    int page = 0;
};

TEST_F(MultiLineEdit, ScrollBarCodesMoveTheViewWithinTheText) {
    const int last = kLines - page; // the last page fills the view
    struct Step {
        UINT code;
        int thumb;
        int expected;
    };
    const Step steps[] = {
        {SB_LINEDOWN, 0, 1},
        {SB_LINEDOWN, 0, 2},
        {SB_LINEUP, 0, 1},
        {SB_PAGEDOWN, 0, 1 + page},
        {SB_PAGEUP, 0, 1},
        {SB_LINEUP, 0, 0},
        {SB_LINEUP, 0, 0},
        {SB_THUMBTRACK, 7, 7},
        {SB_THUMBPOSITION, 12, 12},
        {SB_THUMBPOSITION, 999, last},
        {SB_LINEDOWN, 0, last},
        {SB_PAGEDOWN, 0, last},
        {SB_TOP, 0, 0},
        {SB_BOTTOM, 0, last},
        {SB_ENDSCROLL, 0, last},
    };
    for (const Step& s : steps) {
        edit.SendMessage(WM_VSCROLL, MAKEWPARAM(s.code, s.thumb));
        EXPECT_EQ(first(), s.expected) << "code " << s.code << " thumb " << s.thumb;
    }
    // The window's scroll bar follows the view.
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    ASSERT_TRUE(::GetScrollInfo(edit.GetSafeHwnd(), SB_VERT, &info));
    EXPECT_EQ(info.nPos, last);
    EXPECT_EQ(info.nMax, kLines - 1);
    EXPECT_EQ(int(info.nPage), page);

    EXPECT_TRUE(edit.SendMessage(EM_LINESCROLL, 0, -3));
    EXPECT_EQ(first(), last - 3);
    EXPECT_TRUE(edit.SendMessage(EM_LINESCROLL, 0, -100));
    EXPECT_EQ(first(), 0);
    // New text starts at the top again.
    edit.SendMessage(EM_LINESCROLL, 0, 5);
    edit.SetWindowText(numberedLines(kLines));
    EXPECT_EQ(first(), 0);
}

TEST_F(MultiLineEdit, CaretKeysAndScrollCaretKeepTheCaretInView) {
    edit.SetFocus();
    for (int i = 0; i < page; ++i)
        TestHarness::PressKey(VK_DOWN);
    EXPECT_EQ(caretLine(), page);
    EXPECT_EQ(first(), 1); // the caret row just came into view at the bottom
    TestHarness::PressKey(VK_NEXT);
    EXPECT_EQ(caretLine(), 2 * page);
    EXPECT_EQ(first(), 1 + page);
    TestHarness::PressKey(VK_PRIOR);
    TestHarness::PressKey(VK_PRIOR);
    EXPECT_EQ(caretLine(), 0);
    EXPECT_EQ(first(), 0);
    TestHarness::PressKey(VK_UP); // nowhere further up
    EXPECT_EQ(caretLine(), 0);

    // Up and Down keep the column where the row is long enough.
    TestHarness::PressKey(VK_END);
    TestHarness::PressKey(VK_DOWN);
    EXPECT_EQ(caret() - int(edit.SendMessage(EM_LINEINDEX, 1)), CString(L"row 1").GetLength());

    // A selection set far down shows only once asked to scroll to it.
    const int far = int(edit.SendMessage(EM_LINEINDEX, 30));
    edit.SendMessage(EM_SETSEL, WPARAM(far), LPARAM(far));
    EXPECT_EQ(first(), 0);
    edit.SendMessage(EM_SCROLLCARET);
    EXPECT_EQ(first(), 30 - page + 1);
    edit.SendMessage(EM_LINESCROLL, 0, -30);
    edit.SendMessage(EM_SCROLLCARET);
    EXPECT_EQ(first(), 30 - page + 1);
}

TEST_F(MultiLineEdit, TypingAtTheEndScrollsAndTapsHitScrolledRows) {
    edit.SetReadOnly(FALSE);
    edit.SetFocus();
    const int end = edit.GetWindowTextLength();
    edit.SetSel(end, end);
    TestHarness::TypeText(L"\rmore");
    EXPECT_EQ(caretLine(), kLines);
    EXPECT_EQ(first(), kLines + 1 - page);

    // A tap on the second row shown puts the caret on that row of the text.
    edit.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 10));
    const int rowHeight = (150 - 4) / page; // border and frame inside, rows below
    CPoint p(1, 1 + rowHeight + rowHeight / 2);
    edit.ClientToScreen(&p);
    TestHarness::TapAt(p);
    EXPECT_EQ(caretLine(), 11);
    EXPECT_EQ(caret(), int(edit.SendMessage(EM_LINEINDEX, 11)));
}

TEST_F(MultiLineEdit, TapsOnItsScrollBarScrollAndDragTheThumb) {
    // The bar lies right of the client area; its arrows are as tall as it is wide.
    CRect client;
    edit.GetClientRect(&client);
    auto barPoint = [&](int y) {
        CPoint p(client.right + 6, y);
        edit.ClientToScreen(&p);
        return p;
    };
    auto tapBar = [&](int y) {
        TestHarness::TapAt(barPoint(y));
        TestHarness::AdvanceClock(1000); // the next tap is not a double tap
    };
    tapBar(client.bottom - 3);
    EXPECT_EQ(first(), 1);
    tapBar(3);
    EXPECT_EQ(first(), 0);
    const int arrow = ::GetSystemMetrics(SM_CXVSCROLL);
    tapBar(client.bottom - arrow - 6); // the track below the thumb
    EXPECT_EQ(first(), page);
    EXPECT_NE(::GetFocus(), edit.GetSafeHwnd()); // the bar scrolls without taking the focus

    // The thumb sits just below the up arrow at the top; dragged to the bottom it shows the last page.
    edit.SendMessage(WM_VSCROLL, SB_TOP);
    TestHarness::StylusDown(barPoint(arrow + 3));
    TestHarness::StylusMove(barPoint(client.bottom + 40));
    EXPECT_EQ(first(), kLines - page);
    TestHarness::StylusUp(barPoint(client.bottom + 40));
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(MultiLineEdit, LongLinesWrapAtBlanksIntoRows) {
    edit.SetWindowText(L"alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron");
    const int rows = int(edit.SendMessage(EM_GETLINECOUNT));
    EXPECT_GT(rows, 1);
    const int second = int(edit.SendMessage(EM_LINEINDEX, 1));
    // The first row ends with its blank; the second starts a word.
    const CString text = ::GetWindowTextString(edit.GetSafeHwnd());
    EXPECT_EQ(text[second - 1], L' ');
    EXPECT_NE(text[second], L' ');
    EXPECT_EQ(edit.SendMessage(EM_LINEFROMCHAR, second), 1);
    EXPECT_EQ(edit.SendMessage(EM_LINEFROMCHAR, second - 1), 0);
    EXPECT_EQ(int(edit.SendMessage(EM_LINELENGTH, 0)), second);

    // A word wider than the field breaks where it no longer fits.
    edit.SetWindowText(CString(L'W', 200));
    EXPECT_GT(edit.SendMessage(EM_GETLINECOUNT), 1);
    EXPECT_GT(edit.SendMessage(EM_LINELENGTH, 0), 1);
}

// Every row's start and length, as the control reports them.
std::vector<std::pair<int, int>> rowsOf(CEdit& edit) {
    std::vector<std::pair<int, int>> out;
    const int count = int(edit.SendMessage(EM_GETLINECOUNT));
    for (int i = 0; i < count; ++i) {
        const int start = int(edit.SendMessage(EM_LINEINDEX, i));
        out.emplace_back(start, int(edit.SendMessage(EM_LINELENGTH, start)));
    }
    return out;
}

TEST_F(MultiLineEdit, RowsAfterEditsAreThoseOfTheSameTextSetWhole) {
    CEdit fresh;
    ASSERT_TRUE(fresh.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY,
                             CRect(0, 160, 200, 310), &host, 101));
    const auto sameAsFresh = [&](const char* step) {
        fresh.SetWindowText(::GetWindowTextString(edit.GetSafeHwnd()));
        EXPECT_EQ(rowsOf(edit), rowsOf(fresh)) << step;
    };
    edit.SetWindowText(L"");
    const CString lines[] = {L"short", L"", L"alpha beta gamma delta epsilon zeta eta theta iota kappa",
                             CString(L'W', 90), L"tail"};
    for (const CString& line : lines) {
        const int end = edit.GetWindowTextLength();
        edit.SetSel(end, end);
        edit.ReplaceSel(end ? L"\r\n" + line : line);
        sameAsFresh("appended at the end");
    }
    edit.SetSel(2, 2);
    edit.ReplaceSel(L"inserted words that make the first line wrap around\r\nand a line");
    sameAsFresh("inserted in the first line");
    edit.SetSel(10, 70);
    edit.ReplaceSel(L"");
    sameAsFresh("a span across lines removed");
    edit.MoveWindow(0, 0, 120, 150);
    fresh.MoveWindow(0, 160, 120, 150);
    EXPECT_EQ(rowsOf(edit), rowsOf(fresh)) << "narrower";
}

TEST(SingleLineEdit, HasNoRowsToScroll) {
    TestHarness harness;
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, 0, 0, 240, 300, nullptr, nullptr));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &host, 100));
    edit.SetWindowText(L"one\r\ntwo");
    EXPECT_FALSE(edit.SendMessage(EM_LINESCROLL, 0, 1));
    EXPECT_EQ(edit.SendMessage(EM_GETLINECOUNT), 1);
    EXPECT_EQ(edit.SendMessage(EM_GETFIRSTVISIBLELINE), 0);
}

} // namespace
