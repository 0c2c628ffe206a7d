#include "platform/framework/CWnd.h"

#include "platform/framework/CDataExchange.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CommonControls.h"
#include "platform/framework/MessageBox.h"

#include <set>
#include <vector>

namespace {

thread_local CWnd* t_creating = nullptr;
// The messages being handled, innermost last.
struct MessageStack {
    std::vector<MSG> list;
    ~MessageStack();
};
thread_local MessageStack t_current;
// Set when the stack above is destroyed: a window destroyed after it at exit (a static window
// object) is still sent its last messages, without a current message then.
thread_local bool t_currentGone = false;
MessageStack::~MessageStack() {
    t_currentGone = true;
}

std::vector<MSG>* currentMessages() {
    return t_currentGone ? nullptr : &t_current.list;
}

class CurrentMessage {
public:
    CurrentMessage(HWND h, UINT m, WPARAM w, LPARAM l) : stack_(currentMessages()) {
        if (stack_) stack_->push_back(MSG{h, m, w, l, 0, {}});
    }
    ~CurrentMessage() {
        if (stack_) stack_->pop_back();
    }
    CurrentMessage(const CurrentMessage&) = delete;
    CurrentMessage& operator=(const CurrentMessage&) = delete;

private:
    std::vector<MSG>* stack_;
};

bool isCtlColor(UINT msg) {
    return msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC;
}

} // namespace

void attachWhileCreating(HWND hwnd) {
    CWnd* w = t_creating;
    if (!w) return;
    t_creating = nullptr;
    w->attachAndSubclass(hwnd);
}

LRESULT AfxWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    WindowRecord* rec = WindowSystem::Find(hwnd);
    CWnd* w = rec ? rec->object : nullptr;
    if (!w) return ::DefWindowProc(hwnd, msg, wp, lp);
    CurrentMessage current(hwnd, msg, wp, lp);
    LRESULT r = w->WindowProc(msg, wp, lp);
    if (msg == WM_NCDESTROY) {
        // The handle goes away now: detach first, then let the object end itself.
        if (WindowRecord* again = WindowSystem::Find(hwnd); again && again->object == w) {
            again->object = nullptr;
            again->proc = w->m_pfnSuper;
        }
        w->m_hWnd = nullptr;
        w->m_pfnSuper = nullptr;
        w->PostNcDestroy();
    }
    return r;
}

LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR, HBRUSH, HICON) {
    static std::set<CString> names;
    CString name;
    name.Format(L"Afx:%x", classStyle);
    auto it = names.insert(name).first;
    if (!WindowSystem::IsClassRegistered(*it)) {
        WNDCLASS wc;
        wc.style = classStyle;
        wc.lpfnWndProc = AfxWndProc;
        wc.lpszClassName = *it;
        WindowSystem::RegisterClass(wc);
    }
    return *it;
}

CWnd::~CWnd() {
    WindowRecord* rec = WindowSystem::Find(m_hWnd);
    if (!rec || rec->object != this) return;
    // A derived class's handlers are gone by now: detach before the window's last messages.
    rec->object = nullptr;
    if (m_pfnSuper) rec->proc = m_pfnSuper;
    HWND hwnd = m_hWnd;
    m_hWnd = nullptr;
    ::DestroyWindow(hwnd);
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
    WindowRecord* rec = WindowSystem::Find(hwnd);
    return rec ? rec->object : nullptr;
}

CWnd* CWnd::FromHandle(HWND hwnd) {
    WindowRecord* rec = WindowSystem::Find(hwnd);
    if (!rec) return nullptr;
    if (rec->object) return rec->object;
    if (!rec->temporary) {
        auto temp = std::make_shared<CWnd>();
        temp->m_hWnd = hwnd;
        rec->temporary = temp;
    }
    return static_cast<CWnd*>(rec->temporary.get());
}

BOOL CWnd::Attach(HWND hwnd) {
    WindowRecord* rec = WindowSystem::Find(hwnd);
    if (!rec || rec->object) return FALSE;
    rec->object = this;
    m_hWnd = hwnd;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND h = m_hWnd;
    if (WindowRecord* rec = WindowSystem::Find(h); rec && rec->object == this) rec->object = nullptr;
    m_hWnd = nullptr;
    return h;
}

void CWnd::attachAndSubclass(HWND hwnd) {
    WindowRecord* rec = WindowSystem::Find(hwnd);
    rec->object = this;
    m_hWnd = hwnd;
    if (rec->proc != AfxWndProc) {
        m_pfnSuper = rec->proc;
        rec->proc = AfxWndProc;
    }
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
    WindowRecord* rec = WindowSystem::Find(hwnd);
    if (!rec || rec->object) return FALSE;
    attachAndSubclass(hwnd);
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    HWND c = ::GetDlgItem(SafeHwnd(parent), int(id));
    return c && SubclassWindow(c);
}

HWND CWnd::UnsubclassWindow() {
    WindowRecord* rec = WindowSystem::Find(m_hWnd);
    if (!rec || rec->object != this) return nullptr;
    if (m_pfnSuper) rec->proc = m_pfnSuper;
    m_pfnSuper = nullptr;
    return Detach();
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass) cs.lpszClass = kAfxWndClass;
    return TRUE;
}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, className, text, style | WS_CHILD, rect, parent, id);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR text, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param) {
    return CreateEx(exStyle, className, text, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(std::intptr_t(id)), param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR text, DWORD style, int x, int y, int cx, int cy,
                    HWND parent, HMENU idOrMenu, LPVOID param) {
    if (m_hWnd) return FALSE;
    CREATESTRUCT cs{param, idOrMenu, parent, cy, cx, y, x, LONG(style), text, className, exStyle};
    if (!PreCreateWindow(cs)) return FALSE;
    WindowSystem::SetCreateHook(attachWhileCreating);
    t_creating = this;
    HWND h = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, DWORD(cs.style), cs.x, cs.y, cs.cx,
                              cs.cy, cs.hwndParent, cs.hMenu, cs.lpCreateParams);
    t_creating = nullptr;
    return h != nullptr && m_hWnd == h;
}

BOOL CWnd::DestroyWindow() {
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg) {
    for (HWND h = msg->hwnd; h; h = WindowSystem::Find(h) ? WindowSystem::Find(h)->parent : nullptr) {
        if (CWnd* w = FromHandlePermanent(h); w && w->PreTranslateMessage(msg)) return TRUE;
        if (h == stop) break;
    }
    return FALSE;
}

const MSG* CWnd::GetCurrentMessage() {
    const std::vector<MSG>* stack = currentMessages();
    return !stack || stack->empty() ? nullptr : &stack->back();
}

LRESULT CWnd::Default() {
    const MSG* m = GetCurrentMessage();
    return m ? DefWindowProc(m->message, m->wParam, m->lParam) : 0;
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT r = 0;
    if (!OnWndMsg(msg, wp, lp, &r)) r = DefWindowProc(msg, wp, lp);
    return r;
}

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg >= WM_REFLECT_BASE && msg < WM_REFLECT_BASE + 0x400) return 0;
    return m_pfnSuper ? m_pfnSuper(m_hWnd, msg, wp, lp) : ::DefWindowProc(m_hWnd, msg, wp, lp);
}

bool CWnd::reflectToChild(HWND child, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    if (!child || child == m_hWnd) return false;
    CWnd* c = FromHandlePermanent(child);
    return c && c->OnChildNotify(msg, wp, lp, result);
}

BOOL CWnd::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    if (msg == WM_COMMAND) {
        if (!OnCommand(wp, lp)) return FALSE;
        *result = 0;
        return TRUE;
    }
    if (msg == WM_NOTIFY) {
        LRESULT r = 0;
        if (!OnNotify(wp, lp, &r)) return FALSE;
        *result = r;
        return TRUE;
    }
    if (isCtlColor(msg) || ((msg == WM_HSCROLL || msg == WM_VSCROLL) && lp)) {
        if (reflectToChild(reinterpret_cast<HWND>(lp), msg, wp, lp, result)) return TRUE;
    }
    if (msg == WM_DRAWITEM && lp) {
        if (reflectToChild(reinterpret_cast<DRAWITEMSTRUCT*>(lp)->hwndItem, msg, wp, lp, result)) return TRUE;
    }
    if (msg == WM_MEASUREITEM && lp) {
        HWND child = ::GetDlgItem(m_hWnd, int(reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->CtlID));
        if (reflectToChild(child, msg, wp, lp, result)) return TRUE;
    }
    if (msg >= WM_REFLECT_BASE && msg < WM_REFLECT_BASE + 0x400) return FindReflected(msg, wp, lp, *result);
    return FindMessage(msg, wp, lp, *result);
}

BOOL CWnd::OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    LRESULT r = 0;
    if (msg == WM_NOTIFY) {
        if (!FindReflected(WM_REFLECT_BASE + msg, WPARAM(result), lp, r)) return FALSE;
        return r != 0;
    }
    if (!FindReflected(WM_REFLECT_BASE + msg, wp, lp, r)) return FALSE;
    if (msg == WM_COMMAND) return r != 0;
    if (isCtlColor(msg) && r == 0) return FALSE;
    *result = r;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wp, LPARAM lp) {
    UINT id = LOWORD(wp);
    int code = HIWORD(wp);
    HWND control = reinterpret_cast<HWND>(lp);
    LRESULT ignored = 0;
    if (reflectToChild(control, WM_COMMAND, wp, lp, &ignored)) return TRUE;
    if (control && code == BN_CLICKED) code = CN_COMMAND;
    return OnCmdMsg(id, code, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lp, LRESULT* result) {
    auto* header = reinterpret_cast<NMHDR*>(lp);
    if (!header) return FALSE;
    if (reflectToChild(header->hwndFrom, WM_NOTIFY, 0, lp, result)) return TRUE;
    NotifyInfo info{header, result};
    return OnCmdMsg(UINT(header->idFrom), CN_NOTIFY, &info);
}

void CWnd::SendMessageToDescendants(UINT msg, WPARAM wp, LPARAM lp, BOOL deep) {
    WindowRecord* rec = WindowSystem::Find(m_hWnd);
    if (!rec) return;
    for (HWND c : std::vector<HWND>(rec->children)) {
        ::SendMessage(c, msg, wp, lp);
        if (deep) FromHandle(c)->SendMessageToDescendants(msg, wp, lp, deep);
    }
}

BOOL CWnd::SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags) {
    HWND a = after ? after->m_hWnd : HWND_TOP;
    return ::SetWindowPos(m_hWnd, a, x, y, cx, cy, flags);
}

void CWnd::ClientToScreen(RECT* r) const {
    POINT o{0, 0};
    ::ClientToScreen(m_hWnd, &o);
    ::OffsetRect(r, o.x, o.y);
}

void CWnd::ScreenToClient(RECT* r) const {
    POINT o{0, 0};
    ::ClientToScreen(m_hWnd, &o);
    ::OffsetRect(r, -o.x, -o.y);
}

void CWnd::CenterWindow(CWnd* alternate) {
    CRect area;
    HWND parent = alternate ? alternate->m_hWnd : ::GetParent(m_hWnd);
    WindowRecord* rec = WindowSystem::Find(m_hWnd);
    if (!rec) return;
    if (parent)
        ::GetWindowRect(parent, &area);
    else
        area = CRect(0, 0, WindowSystem::ScreenSize().cx, WindowSystem::ScreenSize().cy);
    CRect mine;
    GetWindowRect(&mine);
    CPoint at(area.left + (area.Width() - mine.Width()) / 2, area.top + (area.Height() - mine.Height()) / 2);
    if (rec->parent) ::ScreenToClient(rec->parent, &at);
    SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

CWnd* CWnd::GetTopLevelParent() const {
    HWND h = m_hWnd;
    while (WindowRecord* rec = WindowSystem::Find(h)) {
        if (!rec->parent) break;
        h = rec->parent;
    }
    return FromHandle(h);
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr), redraw);
}

CFont* CWnd::GetFont() const {
    auto h = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    return h ? CFont::FromHandle(h) : nullptr;
}

CDC* CWnd::GetDC() {
    return new CClientDC(this);
}

CDC* CWnd::GetWindowDC() {
    return new CWindowDC(this);
}

int CWnd::ReleaseDC(CDC* dc) {
    delete dc;
    return 1;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
    DWORD old = GetStyle();
    DWORD now = (old & ~remove) | add;
    if (now == old) return FALSE;
    ::SetWindowLong(m_hWnd, GWL_STYLE, LONG_PTR(now));
    if (flags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, flags | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
    DWORD old = GetExStyle();
    DWORD now = (old & ~remove) | add;
    if (now == old) return FALSE;
    ::SetWindowLong(m_hWnd, GWL_EXSTYLE, LONG_PTR(now));
    if (flags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, flags | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    return TRUE;
}

int CWnd::GetDlgItemText(int id, CString& text) const {
    text = ::GetWindowTextString(::GetDlgItem(m_hWnd, id));
    return text.GetLength();
}

int CWnd::GetCheckedRadioButton(int first, int last) const {
    for (int id = first; id <= last; ++id)
        if (IsDlgButtonChecked(id) == BST_CHECKED) return id;
    return 0;
}

BOOL CWnd::UpdateData(BOOL save) {
    CDataExchange dx(this, save);
    DoDataExchange(&dx);
    return !dx.m_bFailed;
}

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) {
    return ::MessageBox(m_hWnd, text, caption, type);
}

BOOL CWnd::GetScrollInfo(int bar, SCROLLINFO* info, UINT mask) const {
    if (!info) return FALSE;
    info->fMask = mask;
    return ::GetScrollInfo(m_hWnd, bar, info);
}
