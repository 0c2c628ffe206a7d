#include "platform/framework/CDialog.h"

#include "platform/display/Display.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/ModalResponders.h"
#include "platform/framework/SysColor.h"
#include "platform/framework/VirtualKeys.h"
#include "platform/resources/ResourceLibrary.h"

namespace {

// Dialog templates are laid out for the 96-DPI base screen.
int scaled(int v) {
    return v * Display::Current().Dpi() / 96;
}

} // namespace

LRESULT DefDlgProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CLOSE:
        ::SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                      LPARAM(::GetDlgItem(hwnd, IDCANCEL)));
        return 0;
    case WM_ERASEBKGND:
        if (wp) {
            CRect r(WindowSystem::ClientRect(hwnd));
            reinterpret_cast<CDC*>(wp)->FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
        }
        return 1;
    case WM_PAINT: {
        CPaintDC dc(CWnd::FromHandle(hwnd));
        return 0;
    }
    default:
        // The control colours too: the system's.
        return ::DefWindowProc(hwnd, msg, wp, lp);
    }
}

bool PumpOneMessage(HWND stop) {
    MSG msg;
    if (!::GetMessage(&msg, nullptr, 0, 0)) return false;
    if (!CWnd::WalkPreTranslateTree(stop, &msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    return true;
}

CDialog::CDialog() : CDialog(0, nullptr) {}

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDHelp(templateId), m_pParentWnd(parent), templateId_(templateId) {
    MapMessage(WM_INITDIALOG, [this](WPARAM, LPARAM) { return LRESULT(OnInitDialog()); });
    MapCommand(IDOK, [this] { OnOK(); });
    MapCommand(IDCANCEL, [this] { OnCancel(); });
}

CDialog::~CDialog() {
    if (m_hWnd) ::DestroyWindow(m_hWnd);
}

bool CDialog::loadTemplate() {
    if (tmpl_) return true;
    if (!templateId_) return false;
    auto t = ResourceLibrary::Instance().Dialog(templateId_);
    if (!t) return false;
    tmpl_ = std::move(*t);
    return true;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    if (templateId) {
        templateId_ = templateId;
        m_nIDHelp = templateId;
        tmpl_.reset();
    }
    if (parent) m_pParentWnd = parent;
    if (!loadTemplate()) return FALSE;
    return createFrom(*tmpl_, m_pParentWnd, false);
}

BOOL CDialog::CreateIndirect(const DialogTemplate& tmpl, CWnd* parent) {
    tmpl_ = tmpl;
    if (parent) m_pParentWnd = parent;
    return createFrom(*tmpl_, m_pParentWnd, false);
}

BOOL CDialog::InitModalIndirect(const DialogTemplate& tmpl, CWnd* parent) {
    tmpl_ = tmpl;
    if (parent) m_pParentWnd = parent;
    return TRUE;
}

int DialogUnitsToPixels(int v) {
    return scaled(v);
}

std::unique_ptr<CFont> CreateTemplateControls(CWnd& window, const DialogTemplate& tmpl) {
    auto font = std::make_unique<CFont>();
    CString face = tmpl.fontFace.empty() ? CString(L"Tahoma") : CString(tmpl.fontFace);
    font->CreatePointFont((tmpl.fontSize > 0 ? tmpl.fontSize : 8) * 10, face);
    window.SetFont(font.get(), FALSE);
    for (const auto& c : tmpl.controls) {
        HWND h = ::CreateWindowEx(c.exStyle, c.className.c_str(), c.text.c_str(), c.style | WS_CHILD,
                                  scaled(c.x), scaled(c.y), scaled(c.width), scaled(c.height),
                                  window.GetSafeHwnd(), reinterpret_cast<HMENU>(std::intptr_t(c.id)));
        if (h) ::SendMessage(h, WM_SETFONT, WPARAM(font->GetSafeHandle()), FALSE);
    }
    return font;
}

bool CDialog::createFrom(const DialogTemplate& tmpl, CWnd* parent, bool modal) {
    DWORD style = tmpl.style ? tmpl.style : (WS_POPUP | WS_VISIBLE);
    if (!(style & WS_CHILD)) style |= WS_POPUP;
    HWND parentHwnd = parent ? parent->GetSafeHwnd() : nullptr;
    if (!parentHwnd && !(style & WS_CHILD))
        if (CWnd* main = AfxGetMainWnd(); main && main != this) parentHwnd = main->GetSafeHwnd();
    CString caption = tmpl.caption;
    if (!CWnd::CreateEx(tmpl.exStyle | WS_EX_CONTROLPARENT, kDialogClass, caption, style & ~WS_VISIBLE,
                        scaled(tmpl.x), scaled(tmpl.y), scaled(tmpl.width), scaled(tmpl.height), parentHwnd,
                        nullptr))
        return false;
    modal_ = modal;
    font_ = CreateTemplateControls(*this, tmpl);
    HWND first = ::GetNextDlgTabItem(m_hWnd, nullptr, FALSE);
    // TRUE: the focus goes to the first tab stop; FALSE: the dialog set it itself. A dialog made
    // hidden takes no focus, which would make it the active window while another is in front.
    if (SendMessage(WM_INITDIALOG, WPARAM(first), 0) && IsWindow(m_hWnd) && (style & WS_VISIBLE)) {
        HWND focus = ::GetNextDlgTabItem(m_hWnd, nullptr, FALSE);
        if (focus) {
            ::SetFocus(focus);
            if (::SendMessage(focus, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
                ::SendMessage(focus, EM_SETSEL, 0, -1);
        }
    }
    if (IsWindow(m_hWnd) && (style & WS_VISIBLE)) ShowWindow(SW_SHOW);
    return IsWindow(m_hWnd);
}

namespace {

unsigned modalLoopsStarted = 0;

} // namespace

unsigned CDialog::ModalLoopsStarted() {
    return modalLoopsStarted;
}

INT_PTR CDialog::DoModal() {
    if (!loadTemplate()) return -1;
    HWND owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    if (!owner)
        if (CWnd* main = AfxGetMainWnd()) owner = main->GetSafeHwnd();
    if (owner) owner = CWnd::SafeHwnd(CWnd::FromHandle(owner)->GetTopLevelParent());
    HWND focusBefore = ::GetFocus();
    bool ownerWasEnabled = owner && ::IsWindowEnabled(owner);
    if (ownerWasEnabled) ::EnableWindow(owner, FALSE);
    ended_ = false;
    result_ = -1;
    DialogTemplate tmpl = *tmpl_;
    tmpl.style |= WS_VISIBLE;
    tmpl.style &= ~WS_CHILD;
    if (createFrom(tmpl, owner ? CWnd::FromHandle(owner) : nullptr, true)) {
        ++modalLoopsStarted;
        ModalResponders::RunFor(*this);
        runModalLoop();
    }
    if (ownerWasEnabled && ::IsWindow(owner)) ::EnableWindow(owner, TRUE);
    if (m_hWnd) ::DestroyWindow(m_hWnd);
    if (::IsWindow(focusBefore))
        ::SetFocus(focusBefore);
    else if (::IsWindow(owner))
        ::SetFocus(owner);
    modal_ = false;
    return result_;
}

void CDialog::runModalLoop() {
    while (!ended_ && ::IsWindow(m_hWnd)) {
        if (ModalResponders::EndUnanswered() && WindowSystem::IsIdle()) {
            CString what;
            what.Format(L"dialog %u", templateId_);
            ModalResponders::RecordUnanswered(what);
            EndDialog(IDCANCEL);
            break;
        }
        if (!PumpOneMessage(m_hWnd)) {
            ::PostQuitMessage(0); // the application's loop must see it too
            if (!ended_) result_ = -1;
            break;
        }
    }
}

void CDialog::EndDialog(int result) {
    result_ = result;
    if (modal_) {
        ended_ = true;
        ShowWindow(SW_HIDE);
        return;
    }
    ShowWindow(SW_HIDE);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    return ::IsDialogMessage(m_hWnd, msg);
}

void CDialog::NextDlgCtrl() const {
    HWND next = ::GetNextDlgTabItem(m_hWnd, ::GetFocus(), FALSE);
    if (next) ::SetFocus(next);
}

void CDialog::PrevDlgCtrl() const {
    HWND prev = ::GetNextDlgTabItem(m_hWnd, ::GetFocus(), TRUE);
    if (prev) ::SetFocus(prev);
}

void CDialog::GotoDlgCtrl(CWnd* control) {
    if (!control) return;
    control->SetFocus();
    if (control->SendMessage(WM_GETDLGCODE) & DLGC_HASSETSEL) control->SendMessage(EM_SETSEL, 0, -1);
}
