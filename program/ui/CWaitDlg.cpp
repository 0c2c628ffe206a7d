#include "program/ui/CWaitDlg.h"

#include "platform/framework/CDC.h"
#include "platform/framework/SysColor.h"
#include "program/ui/CDialogServices.h"
#include "program/ui/DialogScale.h"

namespace {

const wchar_t* const kCancelling = L"Cancelling the process";
const wchar_t* const kCancelled = L"The process has been cancelled.";

bool isHD() {
    const CQVBaseApp* app = CQVBaseApp::Current();
    return app && app->IsHD();
}

} // namespace

CWaitDlg::CWaitDlg(CWnd* parent) : CDialog(kTemplate, parent), state_(std::make_shared<CWaitState>()) {
    MapMessage(WM_TIMER, [this](WPARAM wp, LPARAM) {
        OnTimer(UINT_PTR(wp));
        return Default();
    });
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) { return Default(); });
    for (UINT msg : {WM_CTLCOLORSTATIC, WM_CTLCOLORDLG, WM_CTLCOLORBTN, WM_CTLCOLOREDIT})
        MapMessage(msg, [this](WPARAM wp, LPARAM) { return OnCtlColor(wp); });
    MapCommand(kCancel, [this] { OnCancelProcess(); });
    MapRegisteredMessage(L"WaitUpdate", [this](WPARAM wp, LPARAM) { return OnWaitUpdate(wp); });
    MapMessage(WM_DESTROY, [this](WPARAM, LPARAM) {
        state_->AttachWindow(nullptr);
        return Default();
    });
}

CWaitDlg::~CWaitDlg() {
    state_->AttachWindow(nullptr);
}

void CWaitDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kPicture, m_picture);
    DDX_Control(dx, kProgress, m_progress);
    DDX_Text(dx, kMessage, m_message);
    DDX_Text(dx, kTitle, m_title);
    DDX_Control(dx, kTitle, m_titleControl);
    DDX_Control(dx, kMessage, m_messageControl);
}

INT_PTR CWaitDlg::DoModal() {
    state_->ClearCancelled();
    return CDialog::DoModal();
}

void CWaitDlg::createFonts() {
    const int size = dlgscale::Y2(80);
    normalFont_.CreatePointFont(size, L"Tahoma");
    LOGFONT lf{};
    CFont probe;
    probe.CreatePointFont(size, L"Tahoma");
    probe.GetLogFont(&lf);
    lf.lfWeight = 700;
    boldFont_.CreateFontIndirect(&lf);
    m_titleControl.SetFont(&boldFont_, TRUE);
    m_messageControl.SetFont(&normalFont_, TRUE);
}

BOOL CWaitDlg::OnInitDialog() {
    const CWaitState::Texts texts = state_->Snapshot();
    m_title = texts.title;
    m_message = texts.message;
    CDialog::OnInitDialog();
    m_cancel.Initialize(this, kCancel, 0, CString(), 0, 32, 1);
    createFonts();
    if (isHD()) ScaleLayout();
    background_.CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    CenterWindow();
    GetWindowRect(&windowRect_);
    initialised_ = 1;
    UpdateData(FALSE);
    if (!cancelAllowed_) m_cancel.ShowWindow(SW_HIDE);
    m_progress.SetRange(0, 10);
    m_progress.SetPos(0);
    SetTimer(kProgressTimer, 500);
    // A task that finished before the window existed is answered now.
    state_->AttachWindow(m_hWnd);
    return TRUE;
}

BOOL CWaitDlg::DestroyWindow() {
    state_->AttachWindow(nullptr);
    background_.DeleteObject();
    return CDialog::DestroyWindow();
}

void CWaitDlg::showTexts() {
    const CWaitState::Texts texts = state_->Snapshot();
    m_title = texts.title;
    m_message = texts.message;
    UpdateData(FALSE);
}

void CWaitDlg::OnTimer(UINT_PTR id) {
    if (id != kProgressTimer) return;
    progress_ = progress_ >= 10 ? 0 : progress_ + 1;
    m_progress.SetPos(progress_);
}

void CWaitDlg::OnCancelProcess() {
    m_cancel.ShowWindow(SW_HIDE);
    state_->Cancel(kCancelling);
    showTexts();
}

LRESULT CWaitDlg::OnWaitUpdate(WPARAM wp) {
    if (wp == 0) {
        showTexts();
        return 0;
    }
    CWaitState::Texts texts = state_->Snapshot();
    if (texts.cancelled == 1 && !texts.error.IsEmpty()) texts.error = kCancelled;
    if (!texts.error.IsEmpty()) {
        CDialogServices::Current().ShowMessage(texts.title, texts.error);
        EndDialog(IDCANCEL);
    } else {
        if (!texts.success.IsEmpty()) CDialogServices::Current().ShowMessage(texts.title, texts.success);
        EndDialog(IDOK);
    }
    state_->RequestCancel(0);
    return 0;
}

LRESULT CWaitDlg::OnCtlColor(WPARAM dc) {
    if (CDC* context = reinterpret_cast<CDC*>(dc)) {
        context->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        context->SetBkMode(TRANSPARENT);
    }
    return LRESULT(background_.GetSafeHandle() ? HBRUSH(background_.GetSafeHandle())
                                               : GetSysColorBrush(COLOR_WINDOW));
}

void CWaitDlg::ScaleLayout() {
    CRect before;
    GetWindowRect(&before);
    CRect after(before.left, before.top, before.left + dlgscale::X2(before.Width()),
                before.top + dlgscale::Y2(before.Height()));
    MoveWindow(after, TRUE);
    for (UINT id : {kPicture, kTitle, kProgress, kMessage, kCancel})
        ScaleControlRect(id, before, after);
}

void CWaitDlg::ScaleControlRect(UINT id, const CRect& oldWindow, const CRect& newWindow) {
    CWnd* control = GetDlgItem(int(id));
    if (!control) return;
    CRect r;
    control->GetWindowRect(&r);
    const CPoint oldCentre = oldWindow.CenterPoint();
    const CPoint newCentre = newWindow.CenterPoint();
    auto sx = [&](int x) { return newCentre.x + dlgscale::X2(x - oldCentre.x); };
    auto sy = [&](int y) { return newCentre.y + dlgscale::Y2(y - oldCentre.y); };
    CRect scaled(sx(r.left), sy(r.top), sx(r.right), sy(r.bottom));
    ScreenToClient(&scaled);
    control->MoveWindow(scaled, TRUE);
}
