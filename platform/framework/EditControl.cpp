// "Edit": single- and multi-line text fields with selection, caret, limit, password and number-only
// styles, read-only, horizontal scrolling to the caret on one line and vertical scrolling by rows
// (word-wrapped lines) on many.
#include "platform/display/Display.h"
#include "platform/framework/CBrush.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/CommonControls.h"
#include "platform/framework/StandardControl.h"
#include "platform/framework/SysColor.h"
#include "platform/framework/VirtualKeys.h"
#include "platform/system/CharacterType.h"

#include <algorithm>
#include <cwctype>

namespace {

constexpr wchar_t kCtrlA = 1, kCtrlC = 3, kCtrlV = 22, kCtrlX = 24;

class EditControl : public StandardControl {
public:
    using StandardControl::StandardControl;

    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override {
        switch (msg) {
        case WM_NCCREATE:
            if (style() & ES_PASSWORD) password_ = L'*';
            return TRUE;
        case WM_PAINT:
            // A disabled field asks for the static colours too, so that it does not look editable.
            paint(readOnly() || !enabled() ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
            return 0;
        case WM_GETDLGCODE: {
            LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
            if ((style() & ES_MULTILINE) && (style() & ES_WANTRETURN)) code |= DLGC_WANTALLKEYS;
            return code;
        }
        case WM_SETTEXT: {
            CString t = lp ? reinterpret_cast<LPCTSTR>(lp) : L"";
            // A one-line field set to the text it holds keeps its caret: a dialog that writes all
            // its fields back while one of them is being typed into must not send the typing to
            // the start.
            const bool same = !(style() & ES_MULTILINE) && t == text();
            ::DefWindowProc(hwnd_, msg, 0, LPARAM(t.GetString()));
            rowsChanged(0);
            if (!same) {
                anchor_ = caret_ = 0;
                scroll_ = 0;
                first_ = 0;
            }
            modified_ = false;
            updateScrollBar();
            // A single-line edit tells its parent of text set from outside, as of typed text.
            if (!(style() & ES_MULTILINE)) {
                notify(EN_UPDATE);
                notify(EN_CHANGE);
            }
            return TRUE;
        }
        case EM_GETSEL:
            if (wp) *reinterpret_cast<DWORD*>(wp) = DWORD(selStart());
            if (lp) *reinterpret_cast<DWORD*>(lp) = DWORD(selEnd());
            return MAKELONG(WORD(selStart()), WORD(selEnd()));
        case EM_SETSEL:
            setSel(int(std::intptr_t(wp)), int(lp));
            return 0;
        case EM_REPLACESEL:
            replaceSel(lp ? reinterpret_cast<LPCTSTR>(lp) : L"", false);
            return 0;
        case EM_LIMITTEXT:
            limit_ = wp ? int(wp) : 0x7FFFFFFE;
            return 0;
        case EM_GETLIMITTEXT:
            return limit_;
        case EM_SETPASSWORDCHAR:
            password_ = wchar_t(wp);
            rowsChanged(0);
            ::SetWindowLong(hwnd_, GWL_STYLE, wp ? (style() | ES_PASSWORD) : (style() & ~ES_PASSWORD));
            invalidate();
            return 0;
        case EM_GETPASSWORDCHAR:
            return password_;
        case EM_SETREADONLY:
            ::SetWindowLong(hwnd_, GWL_STYLE, wp ? (style() | ES_READONLY) : (style() & ~ES_READONLY));
            invalidate();
            return TRUE;
        case EM_GETMODIFY:
            return modified_;
        case EM_SETMODIFY:
            modified_ = wp != 0;
            return 0;
        case EM_SCROLLCARET:
            scrollToCaret();
            invalidate();
            return TRUE;
        case EM_LINESCROLL:
            if (!multiLine()) return FALSE;
            scrollTo(first_ + int(lp));
            return TRUE;
        case WM_VSCROLL:
            if (multiLine()) onVScroll(LOWORD(wp), HIWORD(wp));
            return 0;
        case WM_SIZE:
            if (multiLine()) {
                scrollTo(first_);
                updateScrollBar();
            }
            return ::DefWindowProc(hwnd_, msg, wp, lp);
        case EM_GETLINECOUNT:
            return lineCount();
        case EM_LINEFROMCHAR:
            return lineFromChar(int(std::intptr_t(wp)) < 0 ? caret_ : int(wp));
        case EM_LINEINDEX:
            return lineIndex(int(std::intptr_t(wp)) < 0 ? lineFromChar(caret_) : int(wp));
        case EM_LINELENGTH:
            return lineLength(lineFromChar(int(std::intptr_t(wp)) < 0 ? caret_ : int(wp)));
        case EM_GETFIRSTVISIBLELINE:
            return multiLine() ? first_ : firstVisibleChar();
        case EM_CANUNDO:
            return FALSE;
        case WM_CHAR:
            onChar(wchar_t(wp));
            return 0;
        case WM_COPY:
            copy();
            return 0;
        case WM_CUT:
            if (copy() && !readOnly()) replaceSel(L"", false);
            return 0;
        case WM_PASTE:
            if (!readOnly()) replaceSel(Display::Current().ClipboardText().c_str(), false);
            return 0;
        case WM_KEYDOWN:
            onKey(UINT(wp));
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            // The handheld's way: a tap into a one-line field that holds a value selects it, so
            // the next key replaces it; a tap in the field being edited places the caret.
            const bool entering = ::GetFocus() != hwnd_;
            ::SetFocus(hwnd_);
            if (msg == WM_LBUTTONDBLCLK || (entering && !multiLine())) {
                setSel(0, -1);
                return 0;
            }
            if (const int at = charAtPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)); at >= 0) setSel(at, at);
            return 0;
        }
        case WM_SETFOCUS:
            focused_ = true;
            invalidate();
            notify(EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            focused_ = false;
            invalidate();
            notify(EN_KILLFOCUS);
            return 0;
        default:
            return ::DefWindowProc(hwnd_, msg, wp, lp);
        }
    }

private:
    bool readOnly() const { return (style() & ES_READONLY) != 0; }
    bool multiLine() const { return (style() & ES_MULTILINE) != 0; }
    int length() const { return text().GetLength(); }
    int selStart() const { return std::min(anchor_, caret_); }
    int selEnd() const { return std::max(anchor_, caret_); }

    void setSel(int start, int end) {
        int n = length();
        if (start == -1) {
            // -1 as the start removes the selection, leaving the caret.
            anchor_ = caret_;
            invalidate();
            return;
        }
        auto clamp = [n](int v) { return (v < 0 || v > n) ? n : v; };
        anchor_ = clamp(start);
        caret_ = clamp(end);
        invalidate();
    }

    CString filtered(const CString& in) const {
        CString out;
        for (int i = 0; i < in.GetLength(); ++i) {
            wchar_t c = in[i];
            if ((style() & ES_NUMBER) && !std::iswdigit(c)) continue;
            if (!(style() & ES_MULTILINE) && (c == L'\r' || c == L'\n')) continue;
            if (style() & ES_UPPERCASE) c = pl::sys::ToUpperChar(c);
            if (style() & ES_LOWERCASE) c = pl::sys::ToLowerChar(c);
            out += c;
        }
        return out;
    }

    // Replaces the selection, within the limit; notifies when the text changed.
    bool replaceSel(const CString& with, bool typed) {
        CString insert = filtered(with);
        if (typed && insert.GetLength() != with.GetLength()) {
            ::MessageBeep(0);
            return false;
        }
        CString& t = WindowSystem::Find(hwnd_)->text;
        int room = limit_ - (t.GetLength() - (selEnd() - selStart()));
        if (insert.GetLength() > room) {
            insert = insert.Left(std::max(room, 0));
            notify(EN_MAXTEXT);
            if (insert.IsEmpty() && selStart() == selEnd()) return false;
        }
        const int start = selStart();
        // Added at the end in place: a log box that grows line by line is not copied per line.
        if (start == t.GetLength())
            t += insert;
        else
            t = t.Left(start) + insert + t.Mid(selEnd());
        rowsChanged(start);
        anchor_ = caret_ = start + insert.GetLength();
        modified_ = true;
        updateScrollBar();
        scrollToCaret();
        notify(EN_UPDATE);
        invalidate();
        notify(EN_CHANGE);
        return true;
    }

    // False when nothing is selected, or the field hides its text.
    bool copy() {
        if (selStart() == selEnd() || (style() & ES_PASSWORD)) return false;
        const CString t = text();
        Display::Current().SetClipboardText(t.Mid(selStart(), selEnd() - selStart()).GetString());
        return true;
    }

    // Ctrl with a letter types its control character: those of the edit commands run them.
    bool onCommandChar(wchar_t c) {
        switch (c) {
        case kCtrlA:
            setSel(0, -1);
            return true;
        case kCtrlC:
            copy();
            return true;
        case kCtrlV:
            ::SendMessage(hwnd_, WM_PASTE, 0, 0);
            return true;
        case kCtrlX:
            ::SendMessage(hwnd_, WM_CUT, 0, 0);
            return true;
        default:
            return false;
        }
    }

    void onChar(wchar_t c) {
        if (onCommandChar(c)) return;
        if (readOnly()) return;
        if (c == L'\b') {
            if (selStart() == selEnd()) {
                if (caret_ == 0) return;
                anchor_ = caret_ - 1;
            }
            replaceSel(L"", false);
            return;
        }
        if (c == L'\r') {
            if (style() & ES_MULTILINE) replaceSel(L"\r\n", false);
            return;
        }
        if (c < 32 && c != L'\t') return;
        if (c == L'\t' && !(style() & ES_MULTILINE)) return;
        replaceSel(CString(c), true);
    }

    void onKey(UINT vk) {
        bool shift = ::GetKeyState(VK_SHIFT) < 0;
        int n = length();
        int to = caret_;
        switch (vk) {
        case VK_LEFT:
            to = std::max(caret_ - 1, 0);
            break;
        case VK_RIGHT:
            to = std::min(caret_ + 1, n);
            break;
        case VK_HOME:
            to = lineIndex(lineFromChar(caret_));
            break;
        case VK_END:
            to = lineIndex(lineFromChar(caret_)) + lineLength(lineFromChar(caret_));
            break;
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
            if (!multiLine()) return;
            to = rowMove(vk);
            break;
        case VK_DELETE:
            if (readOnly()) return;
            if (selStart() == selEnd()) {
                if (caret_ >= n) return;
                anchor_ = caret_ + 1;
            }
            replaceSel(L"", false);
            return;
        default:
            return;
        }
        caret_ = to;
        if (!shift) anchor_ = to;
        scrollToCaret();
        invalidate();
    }

    // The caret's new place for a row key: the same x on the row above or below, or a page away,
    // with the view moving by the page too.
    int rowMove(UINT vk) {
        const auto& rs = rows();
        const int row = rowOf(rs, caret_);
        const int page = visibleRows();
        int target = row;
        if (vk == VK_UP) target = row - 1;
        if (vk == VK_DOWN) target = row + 1;
        if (vk == VK_PRIOR) target = row - page;
        if (vk == VK_NEXT) target = row + page;
        target = std::clamp(target, 0, int(rs.size()) - 1);
        if (vk == VK_PRIOR || vk == VK_NEXT) scrollTo(first_ + target - row);
        const int x = textExtent(shownSpan(rs[size_t(row)].first, caret_ - rs[size_t(row)].first)).cx;
        return rs[size_t(target)].first + charInRow(rs[size_t(target)], x);
    }

    void onVScroll(UINT code, int thumb) {
        const int page = visibleRows();
        switch (code) {
        case SB_LINEUP:
            scrollTo(first_ - 1);
            break;
        case SB_LINEDOWN:
            scrollTo(first_ + 1);
            break;
        case SB_PAGEUP:
            scrollTo(first_ - page);
            break;
        case SB_PAGEDOWN:
            scrollTo(first_ + page);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            scrollTo(thumb);
            break;
        case SB_TOP:
            scrollTo(0);
            break;
        case SB_BOTTOM:
            scrollTo(int(rows().size()));
            break;
        default:
            break;
        }
    }

    // The text area inside the frame.
    CRect inner() const {
        CRect r(WindowSystem::ClientRect(hwnd_));
        r.DeflateRect(2, 1);
        return r;
    }
    int rowHeight() const { return std::max(int(textExtent(L"Ag").cy), 1); }
    int visibleRows() const { return std::max(inner().Height() / rowHeight(), 1); }

    void scrollTo(int row) {
        const int top = std::clamp(row, 0, std::max(int(rows().size()) - visibleRows(), 0));
        if (top == first_) return;
        first_ = top;
        updateScrollBar();
        invalidate();
    }
    void scrollToCaret() {
        if (!multiLine()) return;
        const int row = lineFromChar(caret_);
        if (row < first_) scrollTo(row);
        if (row >= first_ + visibleRows()) scrollTo(row - visibleRows() + 1);
    }
    // The window's own scroll bar, when it has one, follows the rows.
    void updateScrollBar() const {
        if (!multiLine() || !(style() & WS_VSCROLL)) return;
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = 0;
        info.nMax = int(rows().size()) - 1;
        info.nPage = UINT(visibleRows());
        info.nPos = first_;
        ::SetScrollInfo(hwnd_, SB_VERT, &info, TRUE);
    }

    using Rows = std::vector<std::pair<int, int>>;

    // What a multi-line edit shows row by row: its lines (ending at "\r\n" or "\n"), each broken
    // after the last blank that fits the width (or, with no blank, after the last character that
    // fits). The rows are kept: every caret move, scroll and paint asks for them, and wrapping
    // measures text. A change of the text wraps again from the start of the line it touched.
    const Rows& rows() const {
        const RowsKey key{wrapWidth(), WindowSystem::Find(hwnd_)->font,
                          style() & (ES_MULTILINE | ES_AUTOHSCROLL | ES_PASSWORD), password_};
        if (!(key == rowsKey_)) {
            rowsKey_ = key;
            rows_.clear();
            rowsFrom_ = 0;
        }
        if (rowsFrom_ >= 0) {
            appendRows(rowsFrom_);
            rowsFrom_ = -1;
        }
        return rows_;
    }
    // The text changed from character `from` on: the rows of the lines before it stay.
    void rowsChanged(int from) {
        const CString& t = text();
        int lineStart = std::clamp(from, 0, t.GetLength());
        while (lineStart > 0 && t[lineStart - 1] != L'\n')
            --lineStart;
        if (rowsFrom_ >= 0) lineStart = std::min(lineStart, rowsFrom_);
        while (!rows_.empty() && rows_.back().first >= lineStart)
            rows_.pop_back();
        rowsFrom_ = lineStart;
    }
    // The width rows wrap at; 0 when they follow the lines.
    int wrapWidth() const {
        if (!multiLine() || (style() & ES_AUTOHSCROLL)) return 0;
        return std::max(int(inner().Width()), 0);
    }
    // Adds the rows of the lines from `from` (a line's start) to the end.
    void appendRows(int from) const {
        const CString& t = text();
        for (int start = from;;) {
            int end = start;
            while (end < t.GetLength() && t[end] != L'\n')
                ++end;
            const int length =
                (end > start && end < t.GetLength() && t[end - 1] == L'\r') ? end - 1 - start : end - start;
            wrapLine(start, length, rowsKey_.width);
            if (end >= t.GetLength()) return;
            start = end + 1;
        }
    }
    void wrapLine(int start, int length, int width) const {
        while (width > 0 && length > 0 && textExtent(shownSpan(start, length)).cx > width) {
            int fit = 1;
            for (int lo = 2, hi = length - 1; lo <= hi;) {
                const int mid = (lo + hi) / 2;
                if (textExtent(shownSpan(start, mid)).cx <= width) {
                    fit = mid;
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
            const int blank = shownSpan(start, fit + 1).ReverseFind(L' ');
            const int taken = blank > 0 ? blank + 1 : fit;
            rows_.emplace_back(start, taken);
            start += taken;
            length -= taken;
        }
        if (width <= 0 || length > 0 || rows_.empty() || rows_.back().first + rows_.back().second != start)
            rows_.emplace_back(start, length);
    }
    // The row holding character c: a character at a wrapped row's end starts the next row.
    static int rowOf(const Rows& rs, int c) {
        const auto after =
            std::upper_bound(rs.begin() + 1, rs.end(), c,
                             [](int at, const std::pair<int, int>& row) { return at < row.first; });
        return int(after - rs.begin()) - 1;
    }
    int lineCount() const { return multiLine() ? int(rows().size()) : 1; }
    int lineFromChar(int c) const { return rowOf(rows(), c); }
    int lineIndex(int line) const {
        const auto& rs = rows();
        return line >= 0 && size_t(line) < rs.size() ? rs[size_t(line)].first : -1;
    }
    int lineLength(int line) const {
        const auto& rs = rows();
        return line >= 0 && size_t(line) < rs.size() ? rs[size_t(line)].second : 0;
    }

    CString shown() const { return shownSpan(0, length()); }
    // Characters [start, start + count) as shown.
    CString shownSpan(int start, int count) const {
        const CString& t = text();
        count = std::clamp(count, 0, std::max(t.GetLength() - start, 0));
        if ((style() & ES_PASSWORD) && password_) return CString(password_, count);
        return t.Mid(start, count);
    }

    // The offset in a row nearest to x from the row's start.
    int charInRow(std::pair<int, int> row, int x) const {
        const CString r = shownSpan(row.first, row.second);
        int prev = 0;
        for (int i = 1; i <= r.GetLength(); ++i) {
            const int w = textExtent(r.Left(i)).cx;
            if (x < (w + prev) / 2) return i - 1;
            prev = w;
        }
        return r.GetLength();
    }
    // The character under a point of the client area; -1 off the text area of a multi-line edit
    // (its scroll bar strip).
    int charAtPoint(int x, int y) const {
        if (!multiLine()) return charInRow({0, length()}, x - 2 + scroll_);
        if (x >= int(WindowSystem::ClientRect(hwnd_).right)) return -1;
        const auto& rs = rows();
        const int row = std::clamp(first_ + (y - inner().top) / rowHeight(), 0, int(rs.size()) - 1);
        return rs[size_t(row)].first + charInRow(rs[size_t(row)], x - inner().left);
    }
    int firstVisibleChar() const { return charInRow({0, length()}, scroll_); }

    void draw(CDC& dc, const CRect& client) override {
        CRect r = client;
        COLORREF back = readOnly() || !enabled() ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW);
        if (background_)
            dc.FillRect(&r, CBrush::FromHandle(background_));
        else
            dc.FillSolidRect(&r, back);
        if (style() & WS_BORDER)
            dc.Draw3dRect(&r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        CRect inner = r;
        inner.DeflateRect(2, 1);
        dc.SetBkMode(TRANSPARENT);
        if (multiLine()) {
            drawRows(dc, inner);
            return;
        }
        const CString s = shown();
        // Scroll so the caret stays in view.
        int caretX = dc.GetTextExtent(s.Left(caret_)).cx;
        if (caretX - scroll_ > inner.Width() - 1) scroll_ = caretX - inner.Width() + 1;
        if (caretX < scroll_) scroll_ = caretX;
        int textH = dc.GetTextExtent(L"Ag").cy;
        int y = inner.top + (inner.Height() - textH) / 2;
        int x = inner.left - scroll_;
        dc.SaveDC();
        dc.IntersectClipRect(&inner);
        if (focused_ && selStart() != selEnd()) {
            int a = dc.GetTextExtent(s.Left(selStart())).cx;
            int b = dc.GetTextExtent(s.Left(selEnd())).cx;
            CRect sel(x + a, y, x + b, y + textH);
            dc.FillSolidRect(&sel, GetSysColor(COLOR_HIGHLIGHT));
        }
        DWORD align = style() & (ES_CENTER | ES_RIGHT);
        if (align && scroll_ == 0) {
            int w = dc.GetTextExtent(s).cx;
            x = align == ES_RIGHT ? inner.right - w : inner.left + (inner.Width() - w) / 2;
        }
        dc.TextOut(x, y, s);
        if (focused_ && selStart() != selEnd()) {
            int a = dc.GetTextExtent(s.Left(selStart())).cx;
            COLORREF old = dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
            dc.TextOut(x + a, y, s.Mid(selStart(), selEnd() - selStart()));
            dc.SetTextColor(old);
        }
        if (focused_) dc.FillSolidRect(x + caretX, y, 1, textH, GetSysColor(COLOR_WINDOWTEXT));
        dc.RestoreDC(-1);
    }

    // The rows from the first visible one down, with the selection and the caret while focused.
    void drawRows(CDC& dc, const CRect& area) {
        const auto& rs = rows();
        const int h = dc.GetTextExtent(L"Ag").cy;
        dc.SaveDC();
        dc.IntersectClipRect(&area);
        const int caretRow = rowOf(rs, caret_);
        for (int i = first_, y = area.top; i < int(rs.size()) && y < area.bottom; ++i, y += h) {
            const auto [start, length] = rs[size_t(i)];
            const CString row = shownSpan(start, length);
            dc.TextOut(area.left, y, row);
            const int a = std::clamp(selStart() - start, 0, length);
            const int b = std::clamp(selEnd() - start, 0, length);
            if (focused_ && a < b) {
                const int xa = area.left + dc.GetTextExtent(row.Left(a)).cx;
                CRect sel(xa, y, area.left + dc.GetTextExtent(row.Left(b)).cx, y + h);
                dc.FillSolidRect(&sel, GetSysColor(COLOR_HIGHLIGHT));
                COLORREF old = dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
                dc.TextOut(xa, y, row.Mid(a, b - a));
                dc.SetTextColor(old);
            }
            if (focused_ && i == caretRow)
                dc.FillSolidRect(area.left + dc.GetTextExtent(row.Left(caret_ - start)).cx, y, 1, h,
                                 GetSysColor(COLOR_WINDOWTEXT));
        }
        dc.RestoreDC(-1);
    }

    int anchor_ = 0;
    int caret_ = 0;
    int scroll_ = 0;
    int first_ = 0; // the first row shown of a multi-line edit
    int limit_ = 30000;
    wchar_t password_ = 0;
    bool modified_ = false;
    bool focused_ = false;
    // What the kept rows were wrapped for.
    struct RowsKey {
        int width = -1;
        WPARAM font = 0;
        DWORD style = 0;
        wchar_t password = 0;
        bool operator==(const RowsKey&) const = default;
    };
    mutable RowsKey rowsKey_;
    mutable Rows rows_;
    mutable int rowsFrom_ = 0; // the first character whose rows are still to be made; -1: none
};

} // namespace

void RegisterEditClass() {
    WNDCLASS wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = StandardControl::Proc<EditControl>;
    wc.lpszClassName = L"Edit";
    WindowSystem::RegisterClass(wc);
}
