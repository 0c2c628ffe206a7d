// "Edit": single- and multi-line text fields with selection, caret, limit, password and number-only
// styles, read-only, and horizontal scrolling to the caret.
#include "platform/framework/CBrush.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/StandardControl.h"
#include "platform/framework/SysColor.h"
#include "platform/framework/VirtualKeys.h"

#include <algorithm>
#include <cwctype>

namespace {

class EditControl : public StandardControl {
public:
    using StandardControl::StandardControl;

    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override {
        switch (msg) {
        case WM_NCCREATE:
            if (style() & ES_PASSWORD) password_ = L'*';
            return TRUE;
        case WM_PAINT:
            paint(readOnly() ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
            return 0;
        case WM_GETDLGCODE: {
            LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
            if ((style() & ES_MULTILINE) && (style() & ES_WANTRETURN)) code |= DLGC_WANTALLKEYS;
            return code;
        }
        case WM_SETTEXT: {
            CString t = lp ? reinterpret_cast<LPCTSTR>(lp) : L"";
            ::DefWindowProc(hwnd_, msg, 0, LPARAM(t.GetString()));
            anchor_ = caret_ = 0;
            scroll_ = 0;
            modified_ = false;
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
            invalidate();
            return TRUE;
        case EM_GETLINECOUNT:
            return lineCount();
        case EM_LINEFROMCHAR:
            return lineFromChar(int(std::intptr_t(wp)) < 0 ? caret_ : int(wp));
        case EM_LINEINDEX:
            return lineIndex(int(std::intptr_t(wp)) < 0 ? lineFromChar(caret_) : int(wp));
        case EM_LINELENGTH:
            return lineLength(lineFromChar(int(std::intptr_t(wp)) < 0 ? caret_ : int(wp)));
        case EM_GETFIRSTVISIBLELINE:
            return 0;
        case EM_CANUNDO:
            return FALSE;
        case WM_CHAR:
            onChar(wchar_t(wp));
            return 0;
        case WM_KEYDOWN:
            onKey(UINT(wp));
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            ::SetFocus(hwnd_);
            if (msg == WM_LBUTTONDBLCLK)
                setSel(0, -1);
            else
                setSel(charAt(GET_X_LPARAM(lp)), charAt(GET_X_LPARAM(lp)));
            return 0;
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
            if (style() & ES_UPPERCASE) c = wchar_t(std::towupper(c));
            if (style() & ES_LOWERCASE) c = wchar_t(std::towlower(c));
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
        CString t = text();
        int room = limit_ - (t.GetLength() - (selEnd() - selStart()));
        if (insert.GetLength() > room) {
            insert = insert.Left(std::max(room, 0));
            notify(EN_MAXTEXT);
            if (insert.IsEmpty() && selStart() == selEnd()) return false;
        }
        int start = selStart();
        CString now = t.Left(start) + insert + t.Mid(selEnd());
        WindowSystem::Find(hwnd_)->text = now;
        anchor_ = caret_ = start + insert.GetLength();
        modified_ = true;
        notify(EN_UPDATE);
        invalidate();
        notify(EN_CHANGE);
        return true;
    }

    void onChar(wchar_t c) {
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
        invalidate();
    }

    // Lines of a multi-line edit end at "\r\n" or "\n".
    std::vector<std::pair<int, int>> lines() const {
        std::vector<std::pair<int, int>> out;
        CString t = text();
        int start = 0;
        for (int i = 0; i < t.GetLength(); ++i)
            if (t[i] == L'\n') {
                int end = (i > start && t[i - 1] == L'\r') ? i - 1 : i;
                out.emplace_back(start, end - start);
                start = i + 1;
            }
        out.emplace_back(start, t.GetLength() - start);
        return out;
    }
    int lineCount() const { return (style() & ES_MULTILINE) ? int(lines().size()) : 1; }
    int lineFromChar(int c) const {
        auto ls = lines();
        for (size_t i = 0; i < ls.size(); ++i)
            if (c <= ls[i].first + ls[i].second) return int(i);
        return int(ls.size()) - 1;
    }
    int lineIndex(int line) const {
        auto ls = lines();
        return line >= 0 && size_t(line) < ls.size() ? ls[size_t(line)].first : -1;
    }
    int lineLength(int line) const {
        auto ls = lines();
        return line >= 0 && size_t(line) < ls.size() ? ls[size_t(line)].second : 0;
    }

    CString shown() const {
        CString t = text();
        if ((style() & ES_PASSWORD) && password_) return CString(password_, t.GetLength());
        return t;
    }

    int charAt(int x) const {
        CClientDC dc(CWnd::FromHandle(hwnd_));
        CString s = shown();
        int target = x - 2 + scroll_;
        for (int i = 1; i <= s.GetLength(); ++i) {
            int w = dc.GetTextExtent(s.Left(i)).cx;
            int prev = dc.GetTextExtent(s.Left(i - 1)).cx;
            if (target < (w + prev) / 2) return i - 1;
        }
        return s.GetLength();
    }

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
        CString s = shown();
        if (style() & ES_MULTILINE) {
            dc.DrawText(s, &inner, DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
            return;
        }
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

    int anchor_ = 0;
    int caret_ = 0;
    int scroll_ = 0;
    int limit_ = 30000;
    wchar_t password_ = 0;
    bool modified_ = false;
    bool focused_ = false;
};

} // namespace

void RegisterEditClass() {
    WNDCLASS wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = StandardControl::Proc<EditControl>;
    wc.lpszClassName = L"Edit";
    WindowSystem::RegisterClass(wc);
}
