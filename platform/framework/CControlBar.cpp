#include "platform/framework/CControlBar.h"

#include "platform/framework/CCmdUI.h"
#include "platform/framework/CFrameWnd.h"

namespace {

// The update of one control of a bar: enabling, check state and text go to the control itself.
class ControlCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override {
        CCmdUI::Enable(on);
        ::EnableWindow(control_, on);
    }
    void SetCheck(int check) override {
        CCmdUI::SetCheck(check);
        ::SendMessage(control_, BM_SETCHECK, WPARAM(check), 0);
    }
    void SetText(const wchar_t* text) override {
        CCmdUI::SetText(text);
        if (::GetWindowTextString(control_) != text) ::SetWindowText(control_, text);
    }
    HWND control_ = nullptr;
};

} // namespace

CControlBar::CControlBar() {
    MapMessage(WM_IDLEUPDATECMDUI, [this](WPARAM wp, LPARAM) {
        if (m_pDockSite) OnUpdateCmdUI(m_pDockSite, BOOL(wp));
        return 0;
    });
    MapMessage(WM_DESTROY, [this](WPARAM, LPARAM) {
        if (m_pDockSite) m_pDockSite->RemoveControlBar(this);
        return Default();
    });
}

CControlBar::~CControlBar() {
    if (m_pDockSite) m_pDockSite->RemoveControlBar(this);
}

void CControlBar::dock(CWnd* parent) {
    if (auto* frame = dynamic_cast<CFrameWnd*>(parent)) {
        frame->AddControlBar(this);
        frame->RecalcLayout();
    }
}

CSize CControlBar::CalcFixedLayout(BOOL, BOOL horizontal) {
    CSize size = m_sizeDefault;
    if (size.cx == 0 && size.cy == 0 && m_hWnd) {
        RECT r;
        GetWindowRect(&r);
        size = CSize(r.right - r.left, r.bottom - r.top);
    }
    return horizontal ? CSize(32767, size.cy) : CSize(size.cx, 32767);
}

void CControlBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
    WindowRecord* rec = WindowSystem::Find(m_hWnd);
    if (!rec) return;
    for (HWND child : std::vector<HWND>(rec->children)) {
        int id = ::GetDlgCtrlID(child);
        if (id <= 0 || id == IDC_STATIC) continue;
        ControlCmdUI ui;
        ui.m_nID = UINT(id);
        ui.m_pOther = CWnd::FromHandle(child);
        ui.control_ = child;
        // The bar's own handlers answer first, as its own commands go to it first.
        const bool handled = OnCmdMsg(UINT(id), CN_UPDATE_COMMAND_UI, &ui) ||
                             target->OnCmdMsg(UINT(id), CN_UPDATE_COMMAND_UI, &ui);
        // A button whose command has a handler, here or in the frame, stays as it is.
        const bool commanded = OnCmdMsg(UINT(id), CN_QUERY_COMMAND, nullptr) ||
                               target->OnCmdMsg(UINT(id), CN_QUERY_COMMAND, nullptr);
        if (!handled && !commanded && disableIfNoHandler) {
            // Only buttons that send commands go grey without a handler.
            CString cls = L"";
            wchar_t name[32] = {};
            ::GetClassName(child, name, 32);
            cls = name;
            if (cls.CompareNoCase(L"Button") == 0) ui.Enable(FALSE);
        }
    }
}

BOOL CControlBar::OnCommand(WPARAM wp, LPARAM lp) {
    if (CWnd::OnCommand(wp, lp)) return TRUE;
    if (!m_pDockSite) return FALSE;
    int code = HIWORD(wp);
    if (lp && code == int(BN_CLICKED)) code = CN_COMMAND;
    return m_pDockSite->OnCmdMsg(LOWORD(wp), code, nullptr);
}
