/*
 * Ties an object to a window handle and gives the window system's free functions the form of
 * members. The inline bodies are thin: they pass m_hWnd on unchecked and wrap returned window
 * handles with FromHandle, so callers get objects back. Creating, attaching or subclassing gives
 * the object its window and has to come before calls that act on that window. Messages then enter
 * through AfxWndProc and go on to the virtual handlers, which subclasses override, with m_pfnSuper
 * as the fallback.
 */
#pragma once
// A window object attached to a window handle. Messages reach WindowProc, which looks them up
// in the handler table; what no handler takes goes to the window class's own procedure.
#include "platform/framework/CCmdTarget.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CString.h"
#include "platform/framework/GdiTypes.h"
#include "platform/framework/WindowApi.h"

// Forward declarations are enough here, because these classes appear only as pointers.
class CDataExchange;
class CDC;
class CFont;

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    ~CWnd() override;
    // A copy would leave two objects claiming the same handle and the same saved class procedure,
    // so copying is ruled out.
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Null until the object has a window. The inline members don't test it, so a caller who isn't
    // sure that the window exists checks GetSafeHwnd() first.
    HWND m_hWnd = nullptr;
    // Lets an object, though not a pointer to one, stand where a handle is expected.
    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }
    // The handle of a window that may be null; calling through a null pointer is undefined.
    static HWND SafeHwnd(const CWnd* w) { return w ? w->m_hWnd : nullptr; }

    // The object attached to hwnd, or a temporary one that lives as long as the window.
    static CWnd* FromHandle(HWND hwnd);
    static CWnd* FromHandlePermanent(HWND hwnd);
    BOOL Attach(HWND hwnd);
    HWND Detach();
    // Takes over an existing window's messages; the class procedure stays as the default.
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    virtual BOOL Create(LPCTSTR className, LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id);
    virtual BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR text, DWORD style, const RECT& rect,
                          CWnd* parent, UINT id, LPVOID param = nullptr);
    // Takes position and size instead of a rectangle's corners, and the parent as a handle. A
    // subclass that overrides the virtual CreateEx hides this overload by C++ name lookup unless
    // it brings it back with a using declaration.
    BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR text, DWORD style, int x, int y, int cx, int cy,
                  HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
    virtual BOOL DestroyWindow();

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Empty here, so an override has nothing to pass on to this class.
    virtual void PreSubclassWindow() {}
    // After the last message; a window that owns itself deletes itself here.
    virtual void PostNcDestroy() {}
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp);
    virtual LRESULT DefWindowProc(UINT msg, WPARAM wp, LPARAM lp);
    // Two values come back: the BOOL, and through result the LRESULT that answers the message.
    virtual BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
    virtual BOOL OnCommand(WPARAM wp, LPARAM lp);
    virtual BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result);
    // A notification this control sent, reflected back by its parent; true when taken.
    virtual BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
    virtual void DoDataExchange(CDataExchange*) {}
    // Runs the PreTranslateMessage of msg's window and its parents up to stop.
    static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);

    // The message being handled, and the class procedure's answer to it.
    static const MSG* GetCurrentMessage();
    LRESULT Default();

    LRESULT SendMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const {
        return ::SendMessage(m_hWnd, msg, wp, lp);
    }
    // Returns before the message is handled, unlike SendMessage, so wp and lp must not point to
    // locals of the caller.
    BOOL PostMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const {
        return ::PostMessage(m_hWnd, msg, wp, lp);
    }
    void SendMessageToDescendants(UINT msg, WPARAM wp = 0, LPARAM lp = 0, BOOL deep = TRUE);

    BOOL ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    void MoveWindow(int x, int y, int cx, int cy, BOOL repaint = TRUE) {
        ::MoveWindow(m_hWnd, x, y, cx, cy, repaint);
    }
    // Turns corners into position and size: {10, 20, 110, 60} becomes x 10, y 20, width 100,
    // height 40. Right and bottom are exclusive, so no 1 is added.
    void MoveWindow(const RECT* r, BOOL repaint = TRUE) {
        MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, repaint);
    }
    void MoveWindow(const RECT& r, BOOL repaint = TRUE) { MoveWindow(&r, repaint); }
    BOOL SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags);
    void GetClientRect(RECT* r) const { ::GetClientRect(m_hWnd, r); }
    void GetWindowRect(RECT* r) const { ::GetWindowRect(m_hWnd, r); }
    void ClientToScreen(POINT* p) const { ::ClientToScreen(m_hWnd, p); }
    void ClientToScreen(RECT* r) const;
    void ScreenToClient(POINT* p) const { ::ScreenToClient(m_hWnd, p); }
    void ScreenToClient(RECT* r) const;
    void CenterWindow(CWnd* alternate = nullptr);
    // The null stands for the top of the order. The two flags make the four zeros ignored; without
    // them the window would shrink to nothing at the origin. SWP_NOZORDER must stay out, or the
    // call would change nothing.
    void BringWindowToTop() { SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }
    BOOL SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
    CWnd* SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
    static CWnd* GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
    static CWnd* GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
    // The point is in screen coordinates, and the answer doesn't depend on this object's own
    // window.
    CWnd* WindowFromPoint(POINT p) const { return FromHandle(::WindowFromPoint(p)); }

    // Gives back the window that had the focus before, not this one; SetCapture and
    // SetActiveWindow answer in the same way.
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    // The :: is needed: without it the name would find this member itself, and the call would
    // recurse without end.
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
    static CWnd* GetCapture() { return FromHandle(::GetCapture()); }

    // The null rectangle means the whole client area. This only marks the area; painting comes
    // with a later WM_PAINT, or at once through UpdateWindow.
    void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void InvalidateRect(const RECT* r, BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, r, erase); }
    void ValidateRect(const RECT* r) { ::ValidateRect(m_hWnd, r); }
    BOOL GetUpdateRect(RECT* r, BOOL erase = FALSE) { return ::GetUpdateRect(m_hWnd, r, erase); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    // The default flags include RDW_UPDATENOW, so unlike Invalidate the painting is done before
    // the call returns.
    BOOL RedrawWindow(const RECT* r = nullptr, void* region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE) {
        return ::RedrawWindow(m_hWnd, r, region, flags);
    }
    // Meant to be used in pairs around a bulk change: FALSE before it, TRUE after it, then
    // Invalidate to show the result.
    void SetRedraw(BOOL redraw = TRUE) { SendMessage(WM_SETREDRAW, redraw, 0); }

    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    // Without a proc the ticks arrive as WM_TIMER with this id in wp. Setting an id that is
    // already running on this window replaces that timer; elapse is in milliseconds.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr) {
        return ::SetTimer(m_hWnd, id, elapse, proc);
    }
    BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

    // The result may be one of FromHandle's temporary objects, so a cast to a control class is
    // right only when an object of that class is attached to the control. The pointer must not
    // outlive the window.
    CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    // Answers the id that the window had before.
    int SetDlgCtrlID(int id) { return int(::SetWindowLong(m_hWnd, GWL_ID, id)); }
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    CWnd* SetParent(CWnd* parent) { return FromHandle(::SetParent(m_hWnd, SafeHwnd(parent))); }
    // Asks for the owner of a top-level window; a child window has a parent but no owner, so use
    // GetParent for that.
    CWnd* GetOwner() const { return FromHandle(::GetWindow(m_hWnd, GW_OWNER)); }
    CWnd* GetTopLevelParent() const;
    CWnd* GetWindow(UINT cmd) const { return FromHandle(::GetWindow(m_hWnd, cmd)); }
    CWnd* GetNextWindow(UINT cmd = GW_HWNDNEXT) const { return GetWindow(cmd); }
    BOOL IsChild(const CWnd* w) const { return ::IsChild(m_hWnd, SafeHwnd(w)); }
    // SafeHwnd allows control to be null, as it does in SetParent, IsChild and
    // GetNextDlgGroupItem.
    CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const {
        return FromHandle(::GetNextDlgTabItem(m_hWnd, SafeHwnd(control), previous));
    }
    CWnd* GetNextDlgGroupItem(CWnd* control, BOOL previous = FALSE) const {
        return FromHandle(::GetNextDlgGroupItem(m_hWnd, SafeHwnd(control), previous));
    }

    void SetWindowText(LPCTSTR text) { ::SetWindowText(m_hWnd, text); }
    // The window keeps the icon, big or small, for whoever shows windows by their icons; answers the
    // one it had.
    HICON SetIcon(HICON icon, BOOL big) {
        return reinterpret_cast<HICON>(SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, LPARAM(icon)));
    }
    HICON GetIcon(BOOL big) const {
        return reinterpret_cast<HICON>(SendMessage(WM_GETICON, big ? ICON_BIG : ICON_SMALL));
    }
    // size counts characters including the terminating zero: a buffer of 10 takes 9 characters of
    // text, and longer text is cut. The CString form needs no such choice.
    int GetWindowText(LPTSTR buffer, int size) const { return ::GetWindowText(m_hWnd, buffer, size); }
    void GetWindowText(CString& text) const { text = ::GetWindowTextString(m_hWnd); }
    int GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;

    // GetWindowLong answers a signed number. The cast keeps the bits but drops the sign, which
    // matters for WS_POPUP (0x80000000), the top bit.
    DWORD GetStyle() const { return DWORD(::GetWindowLong(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return DWORD(::GetWindowLong(m_hWnd, GWL_EXSTYLE)); }
    // What to remove comes first, then what to add. Both are DWORD, so the compiler won't notice
    // if they are swapped.
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);

    void SetDlgItemText(int id, LPCTSTR text) { ::SetDlgItemText(m_hWnd, id, text); }
    int GetDlgItemText(int id, LPTSTR buffer, int size) const {
        return int(::GetDlgItemText(m_hWnd, id, buffer, size));
    }
    int GetDlgItemText(int id, CString& text) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE) {
        ::SetDlgItemInt(m_hWnd, id, value, isSigned);
    }
    // Text that is no number gives 0, and only *ok tells that from a real 0. A negative number
    // comes back in unsigned form: -5 is 4294967291 until it is cast to int.
    UINT GetDlgItemInt(int id, BOOL* ok = nullptr, BOOL isSigned = TRUE) const {
        return ::GetDlgItemInt(m_hWnd, id, ok, isSigned);
    }
    void CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
    // The answer is a state, not a plain yes or no: a three-state button may also answer 2, for
    // indeterminate.
    UINT IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
    // Checks one button and clears the others whose ids lie from first to last, so a group needs
    // consecutive ids with no stranger among them.
    void CheckRadioButton(int first, int last, int check) { ::CheckRadioButton(m_hWnd, first, last, check); }
    int GetCheckedRadioButton(int first, int last) const;
    LRESULT SendDlgItemMessage(int id, UINT msg, WPARAM wp = 0, LPARAM lp = 0) const {
        return ::SendDlgItemMessage(m_hWnd, id, msg, wp, lp);
    }

    // The window's own scroll bars (SB_HORZ, SB_VERT).
    int SetScrollPos(int bar, int pos, BOOL redraw = TRUE) {
        return ::SetScrollPos(m_hWnd, bar, pos, redraw);
    }
    int GetScrollPos(int bar) const { return ::GetScrollPos(m_hWnd, bar); }
    void SetScrollRange(int bar, int min, int max, BOOL redraw = TRUE) {
        ::SetScrollRange(m_hWnd, bar, min, max, redraw);
    }
    void GetScrollRange(int bar, int* min, int* max) const { ::GetScrollRange(m_hWnd, bar, min, max); }
    // The TRUE is fixed, as the free function's answer is dropped; ask GetScrollPos for the
    // position that resulted.
    BOOL SetScrollInfo(int bar, SCROLLINFO* info, BOOL redraw = TRUE) {
        ::SetScrollInfo(m_hWnd, bar, info, redraw);
        return TRUE;
    }
    // The default mask equals SIF_ALL in CommonControls.h: 1 + 2 + 4 + 0x10 = 0x17. Keep the two
    // in step.
    BOOL GetScrollInfo(int bar, SCROLLINFO* info, UINT mask = 0x17) const;
    void ShowScrollBar(UINT bar, BOOL show = TRUE) { ::ShowScrollBar(m_hWnd, int(bar), show); }

    // Moves data between the controls and the members (save true: controls to members).
    BOOL UpdateData(BOOL save = TRUE);

    int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);

    CDC* GetDC();
    CDC* GetWindowDC();
    // Takes back what GetDC or GetWindowDC handed out; each of those calls needs its own release.
    int ReleaseDC(CDC* dc);

protected:
    // The class procedure that WindowProc falls back to.
    WNDPROC m_pfnSuper = nullptr;

private:
    friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend void attachWhileCreating(HWND);
    // Private, but within reach of the two friend functions above, which are not members.
    void attachAndSubclass(HWND hwnd);
    bool reflectToChild(HWND child, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
};

// The procedure of windows whose object is a CWnd.
LRESULT AfxWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// The class of plain framework windows (frames, views, bars, custom controls).
inline constexpr const wchar_t* kAfxWndClass = L"AfxWnd";
// Answers a class name, to be passed as className to Create or CreateEx.
LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                            HICON icon = nullptr);
