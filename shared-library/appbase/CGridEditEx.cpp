#include "shared-library/appbase/CGridEditEx.h"

#include "platform/framework/CDC.h"
#include "platform/framework/VirtualKeys.h"
#include "shared-library/appbase/CQVBaseApp.h"

namespace {

bool g_ending = false; // one end of editing at a time, for all editors

bool isEndingKey(UINT vk) {
    return vk == VK_PRIOR || vk == VK_NEXT || vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN;
}

HWND createEditor(CGridCtrl& grid, const GridEditRequest& r) {
    auto* editor = new CGridEditEx(&grid, r.rect, r.style, r.id, r.row, r.col, r.text, r.firstChar);
    if (!::IsWindow(editor->GetSafeHwnd())) {
        delete editor;
        return nullptr;
    }
    editor->Init(r.editExModes, nullptr);
    return editor->GetSafeHwnd();
}

const bool g_hooksInstalled = [] {
    GridProgramHooks h;
    h.scaleX = [](int v) { return CQVBaseApp::Current() ? CQVBaseApp::Current()->GetHiDpi()->ScaleX(v) : v; };
    h.scaleY = [](int v) { return CQVBaseApp::Current() ? CQVBaseApp::Current()->GetHiDpi()->ScaleY(v) : v; };
    h.fontLarge = [] { return CQVBaseApp::Current() && CQVBaseApp::Current()->GetFontLarge() == 1; };
    h.createEditor = createEditor;
    CGridCtrl::SetProgramHooks(std::move(h));
    return true;
}();

} // namespace

CGridEditEx::CGridEditEx(CWnd* grid, const CRect& rect, DWORD style, UINT id, int row, int col,
                         const CString& text, UINT firstChar)
    : initialText_(text), row_(row), col_(col), endOnArrows_(firstChar != VK_LBUTTON ? 1 : 0), rect_(rect) {
    MapMessage(WM_KEYDOWN, [this](WPARAM wp, LPARAM) {
        const UINT vk = UINT(wp);
        if (isEndingKey(vk) && (endOnArrows_ == 1 || ::GetKeyState(VK_CONTROL) < 0)) {
            endWithKey(vk);
            return LRESULT(0);
        }
        return Default();
    });
    MapMessage(WM_CHAR, [this](WPARAM wp, LPARAM) {
        const UINT c = UINT(wp);
        if (c == VK_TAB || c == VK_RETURN) {
            endWithKey(c);
            return LRESULT(0);
        }
        if (c == VK_ESCAPE) {
            SetWindowText(initialText_);
            endWithKey(c);
            return LRESULT(0);
        }
        LRESULT r = Default();
        grow();
        return r;
    });
    MapMessage(WM_GETDLGCODE, [](WPARAM, LPARAM) { return DLGC_WANTALLKEYS; });
    MapMessage(WM_KILLFOCUS, [this](WPARAM, LPARAM) {
        LRESULT r = OnKillFocus();
        EndEdit();
        return r;
    });
    MapMessage(WM_LBUTTONDOWN, [this](WPARAM wp, LPARAM lp) {
        LRESULT r = OnLButtonDown(wp, lp, 2);
        if (endOnClick_ == 1) EndEdit();
        return r;
    });
    MapMessage(WM_LBUTTONDBLCLK, [this](WPARAM wp, LPARAM lp) {
        LRESULT r = OnLButtonDown(wp, lp, 3);
        if (endOnClick_ == 1) EndEdit();
        return r;
    });
    const DWORD windowStyle = style | WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
    if (!CreateEx(0, L"Edit", L"", windowStyle, rect, grid, id)) return;
    SetFont(grid->GetFont(), FALSE);
    SetWindowText(initialText_);
    SetFocus();
    start(firstChar);
}

CGridEditEx::~CGridEditEx() = default;

void CGridEditEx::start(UINT c) {
    if (c == VK_LBUTTON || c == VK_RETURN) {
        SetSel(initialText_.GetLength(), initialText_.GetLength());
        return;
    }
    if (c == VK_BACK) {
        SetSel(initialText_.GetLength(), initialText_.GetLength());
        SendMessage(WM_CHAR, c);
        return;
    }
    SetSel(0, -1);
    if (c == VK_TAB || (c >= 32 && c <= 40)) return;
    SendMessage(c <= 127 ? WM_CHAR : WM_IME_CHAR, c);
}

BOOL CGridEditEx::PreTranslateMessage(MSG* msg) {
    return msg->message == WM_SYSCHAR; // system characters are swallowed
}

void CGridEditEx::endWithKey(UINT key) {
    lastKey_ = key;
    if (CWnd* grid = GetParent()) grid->SetFocus();
}

void CGridEditEx::grow() {
    CWnd* grid = GetParent();
    if (!grid) return;
    CString text;
    GetWindowText(text);
    CDC* dc = GetDC();
    CFont* old = GetFont() ? dc->SelectObject(GetFont()) : nullptr;
    const int width = dc->GetTextExtent(text + L"  ").cx;
    if (old) dc->SelectObject(old);
    ReleaseDC(dc);
    CRect now;
    GetWindowRect(&now);
    grid->ScreenToClient(&now);
    if (width <= now.Width()) return;
    CRect client;
    grid->GetClientRect(&client);
    now.right = std::min(now.left + width, client.right);
    MoveWindow(&now, TRUE);
}

void CGridEditEx::EndEdit() {
    if (GetExtendedActive() == 1) return; // a tool opened from the cell is up
    if (g_ending) return;
    g_ending = true;
    CString text;
    GetWindowTextW(text);
    GV_DISPINFO info;
    info.hdr.hwndFrom = m_hWnd;
    info.hdr.idFrom = UINT_PTR(GetDlgCtrlID());
    info.hdr.code = GVN_ENDLABELEDIT;
    info.item.mask = 0x0001 | 0x0020; // text and parameter
    info.item.row = row_;
    info.item.col = col_;
    info.item.strText = text;
    info.item.lParam = LPARAM(lastKey_);
    CWnd* owner = GetOwner() ? GetOwner() : GetParent();
    const HWND self = m_hWnd;
    if (owner) owner->SendMessage(WM_NOTIFY, info.hdr.idFrom, LPARAM(&info));
    if (::IsWindow(self)) ::SendMessage(self, WM_CLOSE, 0, 0);
    g_ending = false;
}
