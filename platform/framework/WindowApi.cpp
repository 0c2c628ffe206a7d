/*
 * Answers Win32-style calls on window handles by passing them to WindowSystem or by working on the
 * WindowRecord found for the handle. Text calls go out as messages, so a window's own procedure
 * can answer before DefWindowProc, which keeps text, font, icons and the redraw flag in the
 * record; GetWindowLong and SetWindowLong touch the record directly. Dialog keys take their own
 * path: the message loop offers a message to IsDialogMessage before it translates and dispatches
 * it, and that call moves the focus through GetNextDlgTabItem and GetNextDlgGroupItem. Both
 * searches walk the same flattened list of controls.
 */
#include "platform/framework/WindowApi.h"

#include "platform/framework/Cursor.h"
#include "platform/framework/SysColor.h"
#include "platform/framework/TextBuffer.h"
#include "platform/framework/VirtualKeys.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace {

// Looks at the window's own flags only. A control inside a hidden or disabled container is kept
// out by dialogControls, which does not descend there.
bool isTabCandidate(HWND h) {
    WindowRecord* w = WindowSystem::Find(h);
    return w && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED);
}

bool isControlParent(const WindowRecord& w) {
    return (w.exStyle & WS_EX_CONTROLPARENT) != 0;
}

// The controls of a dialog in tab order, looking into child windows that hold controls of their own.
void dialogControls(HWND parent, std::vector<HWND>& out) {
    WindowRecord* p = WindowSystem::Find(parent);
    if (!p) return;
    for (HWND c : p->children) {
        // The record is used without a null test, so a children list may hold live handles only.
        WindowRecord* w = WindowSystem::Find(c);
        if (isControlParent(*w)) {
            // A container is never listed itself, only what it holds; a hidden or disabled one
            // drops its whole subtree.
            if (isTabCandidate(c)) dialogControls(c, out);
        } else {
            // Hidden and disabled controls are listed too: their WS_GROUP still bounds a group,
            // and the searches filter them out afterwards with isTabCandidate.
            out.push_back(c);
        }
    }
}

} // namespace

// The 1 is a plain success flag, the same for every class, so it can't serve to identify a class
// later.
ATOM RegisterClass(const WNDCLASS* wc) {
    return wc && WindowSystem::RegisterClass(*wc) ? 1 : 0;
}

// menuOrId is read as the control's id whatever the style: HMENU(100) arrives in the record's
// creation as id 100. The cast goes through intptr_t because a handle may be wider than int.
HWND CreateWindowEx(DWORD exStyle, LPCTSTR className, LPCTSTR text, DWORD style, int x, int y, int cx, int cy,
                    HWND parent, HMENU menuOrId, LPVOID param) {
    return WindowSystem::Create(exStyle, className, text, style, x, y, cx, cy, parent,
                                int(std::intptr_t(menuOrId)), param);
}

HWND CreateWindow(LPCTSTR className, LPCTSTR text, DWORD style, int x, int y, int cx, int cy, HWND parent,
                  HMENU menuOrId, LPVOID param) {
    return CreateWindowEx(0, className, text, style, x, y, cx, cy, parent, menuOrId, param);
}

BOOL DestroyWindow(HWND hwnd) {
    return WindowSystem::Destroy(hwnd);
}

BOOL IsWindow(HWND hwnd) {
    return WindowSystem::IsWindow(hwnd);
}

// The last stop for messages that a window procedure does not handle itself. A handle without a
// record answers 0 to any message, so the cases below can use w freely.
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    WindowRecord* w = WindowSystem::Find(hwnd);
    if (!w) return 0;
    switch (msg) {
    // Must not fall to the default 0, which in Win32 stops the window's creation.
    case WM_NCCREATE:
        return TRUE;
    // As the handheld's system answers for any window: a control is drawn on its system colour,
    // so one repainted alone covers what it drew before. A window that wants its controls
    // transparent answers a null brush itself.
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
        return LRESULT(GetSysColorBrush(COLOR_BTNFACE));
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        return LRESULT(GetSysColorBrush(COLOR_WINDOW));
    // A null lParam sets the empty text.
    case WM_SETTEXT: {
        // The same text again draws nothing: update passes set their texts on every idle turn.
        const CString text = lp ? reinterpret_cast<LPCTSTR>(lp) : L"";
        if (text == w->text) return TRUE;
        w->text = text;
        WindowSystem::Invalidate(hwnd, nullptr, true);
        return TRUE;
    }
    // wParam is the room in the buffer, terminator included; GetWindowTextString therefore passes
    // the length plus one.
    case WM_GETTEXT:
        return CopyTextToBuffer(w->text, reinterpret_cast<LPTSTR>(lp), int(wp));
    case WM_GETTEXTLENGTH:
        return w->text.GetLength();
    // Only the handle is stored, and nothing here frees the font. The window is repainted only
    // when lParam asks for it, so a caller can set a font before the first paint without extra
    // drawing.
    case WM_SETFONT:
        w->font = wp;
        if (lp) WindowSystem::Invalidate(hwnd, nullptr, true);
        return 0;
    case WM_GETFONT:
        return LRESULT(w->font);
    case WM_SETICON:
        // wParam indexes the icons array, so anything past ICON_BIG is turned away first; it is
        // unsigned and can't be below 0.
        if (wp > ICON_BIG) return 0;
        // After the swap lp holds the replaced icon: with A stored and B sent, B stays in the
        // record and A is the answer.
        std::swap(w->icons[wp], lp);
        return lp;
    case WM_GETICON:
        return wp > ICON_BIG ? 0 : w->icons[wp];
    // Just stores the flag. Turning drawing on again requests no repaint here, so the caller
    // invalidates what changed meanwhile.
    case WM_SETREDRAW:
        w->redraw = wp != 0;
        return 0;
    // Even a window that draws nothing has to begin the paint: in Win32 that empties the update
    // region, and without it WM_PAINT would keep coming.
    case WM_PAINT: {
        PAINTSTRUCT ps;
        WindowSystem::BeginPaint(hwnd, ps);
        return 0;
    }
    case WM_SETCURSOR: {
        // The parent may choose first; otherwise the arrow.
        HWND parent = ::GetParent(hwnd);
        // Each default procedure asks the window above it first, so the question climbs until some
        // procedure answers TRUE or the top is reached.
        if (parent && ::SendMessage(parent, WM_SETCURSOR, wp, lp)) return TRUE;
        // Only the topmost window sets the arrow. For a button in a plain dialog the dialog sets
        // it and answers FALSE, and the button passes on FALSE without setting a cursor again.
        if (!parent) ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        return FALSE;
    }
    case WM_CLOSE:
        // The record may be gone after this call, so w must not be used below it. A window that
        // wants to ask before closing handles WM_CLOSE and does not pass it on.
        DestroyWindow(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 0;
    default:
        return 0;
    }
}

// A null procedure falls back to the default handling, so a subclass can chain to whatever
// SetWindowLong gave it as the old procedure, even when that was null.
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    return proc ? proc(hwnd, msg, wp, lp) : DefWindowProc(hwnd, msg, wp, lp);
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    return WindowSystem::Send(hwnd, msg, wp, lp);
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    return WindowSystem::Post(hwnd, msg, wp, lp);
}

void PostQuitMessage(int exitCode) {
    WindowSystem::PostQuit(exitCode);
}

// The window and the number range are ignored: the next message of any window comes back. msg must
// not be null.
BOOL GetMessage(MSG* msg, HWND, UINT, UINT) {
    return WindowSystem::Get(*msg);
}

// Only the PM_REMOVE bit of the flags counts; without it the system is asked to leave the message
// in the queue.
BOOL PeekMessage(MSG* msg, HWND, UINT, UINT, UINT remove) {
    return WindowSystem::Peek(*msg, (remove & PM_REMOVE) != 0);
}

BOOL TranslateMessage(const MSG* msg) {
    return WindowSystem::Translate(*msg);
}

LRESULT DispatchMessage(const MSG* msg) {
    return WindowSystem::Dispatch(*msg);
}

// Handles the keyboard of a dialog. TRUE means the message is used up, and the loop must then
// neither translate nor dispatch it. Messages for windows outside the dialog, and any but
// WM_KEYDOWN and WM_CHAR, come back FALSE at once.
BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    if (!IsWindow(dialog) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) return FALSE;
    if (msg->message != WM_KEYDOWN && msg->message != WM_CHAR) return FALSE;
    UINT key = UINT(msg->wParam);
    // The control that has the key says which keys it keeps for itself; the message goes along in
    // lParam so that it can decide by key.
    LRESULT code = SendMessage(msg->hwnd, WM_GETDLGCODE, msg->wParam, LPARAM(msg));
    if (code & DLGC_WANTALLKEYS) return FALSE;
    if (msg->message == WM_CHAR) {
        // The characters of keys the dialog handled never reach the control.
        bool dialogKey = key == L'\t' || key == L'\r' || key == 27;
        // DLGC_WANTCHARS lets tab, return and escape through to the control, DLGC_WANTTAB just the
        // tab. So a tab sent to a plain button is swallowed here, while an edit that asks for tabs
        // receives it.
        return dialogKey && !(code & DLGC_WANTCHARS) && !(key == L'\t' && (code & DLGC_WANTTAB));
    }
    switch (key) {
    case VK_TAB: {
        if (code & DLGC_WANTTAB) return FALSE;
        HWND next = GetNextDlgTabItem(dialog, msg->hwnd, WindowSystem::IsKeyDown(VK_SHIFT));
        if (next) {
            SetFocus(next);
            // A control with a text selection gets all its text selected, from 0 to the end (-1),
            // so that typing replaces it.
            if (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(next, EM_SETSEL, 0, -1);
        }
        // Tab is used up even when the dialog has no tab stop to go to.
        return TRUE;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if (code & DLGC_WANTARROWS) return FALSE;
        HWND next = GetNextDlgGroupItem(dialog, msg->hwnd, key == VK_LEFT || key == VK_UP);
        if (next) {
            SetFocus(next);
            // A radio button reached by an arrow key also gets the button release that ends a
            // click; other controls only get the focus.
            if (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
                SendMessage(next, WM_LBUTTONUP, 0, 0);
        }
        return TRUE;
    }
    case VK_RETURN: {
        int id = IDOK;
        // With the focus on a default push button, return presses that button; otherwise it stands
        // for IDOK.
        if (code & DLGC_DEFPUSHBUTTON) id = GetDlgCtrlID(msg->hwnd);
        HWND button = GetDlgItem(dialog, id);
        // A disabled button swallows the key without a command. With no such button the command
        // still goes out, with a null lParam, so a dialog can act on return without an OK button.
        if (button && !IsWindowEnabled(button)) return TRUE;
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(button));
        return TRUE;
    }
    case VK_ESCAPE: {
        // The button may be null here as well: a dialog without a cancel button still hears
        // IDCANCEL on escape.
        HWND button = GetDlgItem(dialog, IDCANCEL);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), LPARAM(button));
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL ShowWindow(HWND hwnd, int cmd) {
    return WindowSystem::Show(hwnd, cmd);
}

BOOL IsWindowVisible(HWND hwnd) {
    return WindowSystem::IsVisible(hwnd);
}

BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint) {
    // SWP_NOZORDER makes the null "after" handle meaningless, so a move leaves the stacking order
    // alone.
    return WindowSystem::SetPos(hwnd, nullptr, x, y, cx, cy, SWP_NOZORDER | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
    return WindowSystem::SetPos(hwnd, after, x, y, cx, cy, flags);
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    if (!IsWindow(hwnd) || !rect) return FALSE;
    *rect = WindowSystem::ClientRect(hwnd);
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    if (!IsWindow(hwnd) || !rect) return FALSE;
    *rect = WindowSystem::WindowRectOnScreen(hwnd);
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* pt) {
    if (!IsWindow(hwnd) || !pt) return FALSE;
    POINT o = WindowSystem::ClientOrigin(hwnd);
    pt->x += o.x;
    pt->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* pt) {
    if (!IsWindow(hwnd) || !pt) return FALSE;
    POINT o = WindowSystem::ClientOrigin(hwnd);
    pt->x -= o.x;
    pt->y -= o.y;
    return TRUE;
}

// Shifts points from one window's client coordinates to another's; a null window stands for the
// screen. With origins (10, 20) and (4, 5) the shift is (6, 15), and the point (1, 1) becomes (7,
// 16). The answer packs the shift as 0x000F0006, x in the low word; read each half as a signed
// 16-bit number, as a shift can be negative.
int MapWindowPoints(HWND from, HWND to, POINT* pts, UINT count) {
    POINT a = from ? WindowSystem::ClientOrigin(from) : POINT{};
    POINT b = to ? WindowSystem::ClientOrigin(to) : POINT{};
    int dx = a.x - b.x;
    int dy = a.y - b.y;
    for (UINT i = 0; i < count; ++i) {
        pts[i].x += dx;
        pts[i].y += dy;
    }
    return MAKELONG(WORD(dx), WORD(dy));
}

HWND WindowFromPoint(POINT screen) {
    return WindowSystem::WindowAt(screen);
}

HWND ChildWindowFromPoint(HWND parent, POINT client) {
    HWND c = WindowSystem::ChildAt(parent, client, false);
    // A point on no child answers the parent, so a caller compares with the parent, not with null,
    // to learn whether a child was hit.
    return c ? c : parent;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    WindowSystem::Invalidate(hwnd, rect, erase != 0);
    return IsWindow(hwnd);
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    WindowSystem::Validate(hwnd, rect);
    return IsWindow(hwnd);
}

// rect may be null when only the yes or no matters. The last argument is ignored, and no
// background is erased from here.
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL) {
    RECT r;
    bool has = WindowSystem::UpdateRect(hwnd, r);
    if (rect) *rect = r;
    return has;
}

BOOL UpdateWindow(HWND hwnd) {
    if (!IsWindow(hwnd)) return FALSE;
    WindowSystem::UpdateNow(hwnd);
    return TRUE;
}

// Invalidates before it updates, so that both flags together paint the new area at once; the other
// way round it would wait for a later paint. The region argument is ignored.
BOOL RedrawWindow(HWND hwnd, const RECT* rect, void*, UINT flags) {
    if (flags & RDW_INVALIDATE) WindowSystem::Invalidate(hwnd, rect, (flags & RDW_ERASE) != 0);
    if (flags & RDW_UPDATENOW) WindowSystem::UpdateNow(hwnd);
    return IsWindow(hwnd);
}

HWND SetFocus(HWND hwnd) {
    return WindowSystem::SetFocus(hwnd);
}

HWND GetFocus() {
    return WindowSystem::Focus();
}

HWND SetCapture(HWND hwnd) {
    return WindowSystem::SetCapture(hwnd);
}

BOOL ReleaseCapture() {
    return WindowSystem::ReleaseCapture();
}

HWND GetCapture() {
    return WindowSystem::Capture();
}

HWND GetActiveWindow() {
    return WindowSystem::Active();
}

HWND SetActiveWindow(HWND hwnd) {
    // Read before the focus moves, since the caller wants the window that was active until now.
    HWND old = WindowSystem::Active();
    if (IsWindow(hwnd) && !GetParent(hwnd)) WindowSystem::SetFocus(hwnd);
    return old;
}

BOOL SetForegroundWindow(HWND hwnd) {
    if (!IsWindow(hwnd)) return FALSE;
    // The zeros for position and size are ignored thanks to the two flags; only the stacking order
    // changes.
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}

HWND GetForegroundWindow() {
    return WindowSystem::Active();
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    return WindowSystem::Enable(hwnd, enable != 0);
}

BOOL IsWindowEnabled(HWND hwnd) {
    return WindowSystem::IsEnabled(hwnd);
}

// A pressed key answers 0x8000, which is negative as a SHORT, so both "< 0" and "& 0x8000" work as
// tests. The low bit, the toggle state in Win32, is never set.
SHORT GetKeyState(int vk) {
    return WindowSystem::IsKeyDown(UINT(vk)) ? SHORT(0x8000) : 0;
}

SHORT GetAsyncKeyState(int vk) {
    return GetKeyState(vk);
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    return WindowSystem::SetTimer(hwnd, id, elapse, proc);
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    return WindowSystem::KillTimer(hwnd, id);
}

// Falls back to the owner when there is no parent, so a non-null answer doesn't prove that the
// window is a child; IsChild follows parents only.
HWND GetParent(HWND hwnd) {
    WindowRecord* w = WindowSystem::Find(hwnd);
    if (!w) return nullptr;
    return w->parent ? w->parent : w->owner;
}

// Moves a child window to another parent and answers the old one. A window without a parent, or a
// new parent without a record, is refused with null.
HWND SetParent(HWND hwnd, HWND parent) {
    WindowRecord* w = WindowSystem::Find(hwnd);
    WindowRecord* p = WindowSystem::Find(parent);
    if (!w || !w->parent || !p) return nullptr;
    HWND old = w->parent;
    auto& kids = WindowSystem::Find(old)->children;
    // Taken out of the old list before it goes into the new one, so the handle stands in one list
    // once, even when both parents are the same; then it just moves to the front.
    kids.erase(std::remove(kids.begin(), kids.end(), hwnd), kids.end());
    w->parent = parent;
    p->children.insert(p->children.begin(), hwnd);
    return old;
}

HWND GetWindow(HWND hwnd, UINT cmd) {
    WindowRecord* w = WindowSystem::Find(hwnd);
    if (!w) return nullptr;
    // The front of the children list is the first child, the same end that GW_HWNDFIRST answers
    // and SetParent inserts at.
    if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    if (cmd == GW_OWNER) return w->owner;
    // A copy of the sibling list, so the iterators below stay valid whatever happens to the
    // record. The window has to be in it, as the search result is used without a test.
    std::vector<HWND> sib =
        w->parent ? WindowSystem::Find(w->parent)->children : WindowSystem::TopLevelWindows();
    auto it = std::find(sib.begin(), sib.end(), hwnd);
    switch (cmd) {
    case GW_HWNDFIRST:
        return sib.front();
    case GW_HWNDLAST:
        return sib.back();
    case GW_HWNDNEXT:
        return it + 1 == sib.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV:
        return it == sib.begin() ? nullptr : *(it - 1);
    default:
        return nullptr;
    }
}

HWND GetDesktopWindow() {
    // Null stands for the screen, as MapWindowPoints takes it.
    return nullptr;
}

// Climbs the parent links from hwnd. A window isn't its own child, which is why IsDialogMessage
// tests for the dialog itself separately.
BOOL IsChild(HWND parent, HWND hwnd) {
    for (WindowRecord* w = WindowSystem::Find(hwnd); w && w->parent; w = WindowSystem::Find(w->parent))
        if (w->parent == parent) return TRUE;
    return FALSE;
}

// Null for either argument matches anything. The class name is compared without regard to case,
// the text exactly, and the first match in the system's order wins.
HWND FindWindow(LPCTSTR className, LPCTSTR text) {
    for (HWND top : WindowSystem::TopLevelWindows()) {
        WindowRecord* w = WindowSystem::Find(top);
        if (className && w->className.CompareNoCase(className) != 0) continue;
        if (text && w->text != text) continue;
        return top;
    }
    return nullptr;
}

int GetClassName(HWND hwnd, LPTSTR buffer, int size) {
    WindowRecord* w = WindowSystem::Find(hwnd);
    return w ? CopyTextToBuffer(w->className, buffer, size) : 0;
}

LONG_PTR GetWindowLong(HWND hwnd, int index) {
    WindowRecord* w = WindowSystem::Find(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWL_STYLE:
        return LONG_PTR(w->style);
    case GWL_EXSTYLE:
        return LONG_PTR(w->exStyle);
    case GWL_ID:
        return w->id;
    case GWL_USERDATA:
        return w->userData;
    case GWL_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    default:
        // Any other index is a free slot for the caller. Testing with count first keeps a mere
        // read from adding an empty entry to the map.
        return w->extra.count(index) ? w->extra[index] : 0;
    }
}

// Answers the previous value, read before the write. A 0 can mean a missing window or a value that
// was 0.
LONG_PTR SetWindowLong(HWND hwnd, int index, LONG_PTR value) {
    WindowRecord* w = WindowSystem::Find(hwnd);
    if (!w) return 0;
    LONG_PTR old = GetWindowLong(hwnd, index);
    switch (index) {
    // Only the stored bits change; nothing is shown, hidden or repainted from here.
    case GWL_STYLE:
        w->style = DWORD(value);
        break;
    case GWL_EXSTYLE:
        w->exStyle = DWORD(value);
        break;
    case GWL_ID:
        w->id = int(value);
        break;
    case GWL_USERDATA:
        w->userData = value;
        break;
    // Replaces the window's procedure. The answer is the old one, which the new procedure hands to
    // CallWindowProc for messages it leaves alone.
    case GWL_WNDPROC:
        w->proc = reinterpret_cast<WNDPROC>(value);
        break;
    default:
        w->extra[index] = value;
    }
    return old;
}

BOOL SetWindowText(HWND hwnd, LPCTSTR text) {
    return BOOL(SendMessage(hwnd, WM_SETTEXT, 0, LPARAM(text ? text : L"")));
}

int GetWindowText(HWND hwnd, LPTSTR buffer, int size) {
    return int(SendMessage(hwnd, WM_GETTEXT, WPARAM(size), LPARAM(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    return int(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

// Asks for the length, then for the text. For "abc" the buffer gets 4 characters, and the resize
// to the 3 copied drops the terminator; the max keeps a negative answer from becoming a huge size.
CString GetWindowTextString(HWND hwnd) {
    int n = GetWindowTextLength(hwnd);
    std::wstring buffer(size_t(n) + 1, L'\0');
    int got = GetWindowText(hwnd, buffer.data(), n + 1);
    buffer.resize(size_t(std::max(got, 0)));
    return CString(std::move(buffer));
}

// Searches the direct children only, not those inside nested containers. When two share an id, the
// first in the list is found.
HWND GetDlgItem(HWND dialog, int id) {
    WindowRecord* d = WindowSystem::Find(dialog);
    if (!d) return nullptr;
    for (HWND c : d->children)
        if (WindowSystem::Find(c)->id == id) return c;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    WindowRecord* w = WindowSystem::Find(hwnd);
    return w ? w->id : 0;
}

// A missing control answers 0, which can't be told from a control that answered 0.
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wp, LPARAM lp) {
    HWND c = GetDlgItem(dialog, id);
    return c ? SendMessage(c, msg, wp, lp) : 0;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCTSTR text) {
    HWND c = GetDlgItem(dialog, id);
    return c && SetWindowText(c, text);
}

UINT GetDlgItemText(HWND dialog, int id, LPTSTR buffer, int size) {
    HWND c = GetDlgItem(dialog, id);
    if (!c) {
        // A missing control still leaves a terminated, empty text, so the caller can read the
        // buffer without looking at the count.
        if (buffer && size > 0) buffer[0] = 0;
        return 0;
    }
    return UINT(GetWindowText(c, buffer, size));
}

// The same bits print differently: 0xFFFFFFFF gives "-1" when signed and "4294967295" when not.
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    CString s;
    if (isSigned)
        s.Format(L"%d", int(value));
    else
        s.Format(L"%u", value);
    return SetDlgItemText(dialog, id, s);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* ok, BOOL isSigned) {
    CString s = GetWindowTextString(GetDlgItem(dialog, id));
    s.Trim();
    wchar_t* end = nullptr;
    long long v = isSigned ? std::wcstoll(s, &end, 10) : (long long)std::wcstoull(s, &end, 10);
    // The whole trimmed text must be a number: " 42 " gives 42, "12x" stops at the x and fails.
    // The empty text needs its own test, because there the end already points at the terminator.
    bool good = !s.IsEmpty() && end && *end == 0;
    if (ok) *ok = good;
    return good ? UINT(v) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND c = GetDlgItem(dialog, id);
    if (!c) return FALSE;
    SendMessage(c, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    return UINT(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

// The ids from first to last must belong to one group, as all but check are cleared. Ids without a
// control are skipped, and a check outside the range leaves none set.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
    for (int id = first; id <= last; ++id)
        CheckDlgButton(dialog, id, id == check ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

// Finds the tab stop before or after a control, wrapping at the ends; null means the dialog has
// none. With a single stop the answer can be the control itself.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> all;
    dialogControls(dialog, all);
    std::vector<HWND> stops;
    for (HWND h : all)
        if (isTabCandidate(h) && (WindowSystem::Find(h)->style & WS_TABSTOP)) stops.push_back(h);
    if (stops.empty()) return nullptr;
    auto it = std::find(stops.begin(), stops.end(), control);
    if (it == stops.end()) {
        // From a control that is no tab stop, go on from its place in the dialog order.
        auto pos = std::find(all.begin(), all.end(), control);
        // A control outside the list, such as the dialog itself, starts at the near end: the first
        // stop going forward, the last going back.
        if (pos == all.end()) return previous ? stops.back() : stops.front();
        size_t at = size_t(pos - all.begin());
        for (size_t k = 1; k <= all.size(); ++k) {
            // For controls A, B, C, D with stops A and D, going on from B tries C, then finds D;
            // going back finds A at once.
            size_t i = previous ? (at + all.size() - k) % all.size() : (at + k) % all.size();
            if (std::find(stops.begin(), stops.end(), all[i]) != stops.end()) return all[i];
        }
        return nullptr;
    }
    size_t i = size_t(it - stops.begin());
    // Adding the size before taking 1 away keeps the unsigned index from wrapping below 0: from
    // stop 0 of 3, back gives (0 + 3 - 1) % 3 = 2.
    i = previous ? (i + stops.size() - 1) % stops.size() : (i + 1) % stops.size();
    return stops[i];
}

// Moves within the control's group, wrapping at its ends. WS_TABSTOP does not matter here: arrows
// also reach controls that Tab passes by. Null means the control isn't in the dialog.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> all;
    dialogControls(dialog, all);
    auto it = std::find(all.begin(), all.end(), control);
    if (it == all.end()) return nullptr;
    // The group runs from a control with WS_GROUP up to the next one with it.
    size_t at = size_t(it - all.begin());
    size_t first = at;
    while (first > 0 && !(WindowSystem::Find(all[first])->style & WS_GROUP))
        --first;
    // Starts one past the control, so that its own WS_GROUP doesn't end the group it opens.
    size_t last = at + 1;
    while (last < all.size() && !(WindowSystem::Find(all[last])->style & WS_GROUP))
        ++last;
    size_t n = last - first;
    for (size_t k = 1; k < n; ++k) {
        // With a group at 2 to 4 and the control at 4, next gives 2 + (2 + 1) % 3 = 2 and previous
        // gives 2 + (2 + 3 - 1) % 3 = 3.
        size_t i = previous ? first + (at - first + n - k) % n : first + (at - first + k) % n;
        if (isTabCandidate(all[i])) return all[i];
    }
    // No other control of the group can take the focus, so it stays where it is.
    return control;
}

// Scroll bars, captions and icons grow with the screen's resolution, while borders, frames and
// edges are fixed in pixels. An index not listed answers 0, so a new caller should check that its
// index is here.
int GetSystemMetrics(int index) {
    SIZE screen = WindowSystem::ScreenSize();
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
        return screen.cx;
    case SM_CYSCREEN:
        return screen.cy;
    case SM_CYFULLSCREEN:
        return screen.cy;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return WindowSystem::ScaleToDpi(13);
    case SM_CYCAPTION:
    case SM_CYMENU:
        return WindowSystem::ScaleToDpi(20);
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXICON:
    case SM_CYICON:
        return WindowSystem::ScaleToDpi(32);
    case SM_CXSMICON:
    case SM_CYSMICON:
        return WindowSystem::ScaleToDpi(16);
    default:
        return 0;
    }
}
