#include "program/ui/CSmartMenu.h"

#include "platform/framework/CDC.h"
#include "platform/kits/CGridCtrl.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CQVBaseApp.h"

#include <algorithm>

namespace {

constexpr int kClickSound = 6;
constexpr int kColumnMargin = 24;

} // namespace

CSmartMenu::CSmartMenu(CWnd* parent) : CXGDialog(kTemplate, parent, 0, 0) {
    SetCancelButton(m_standardCaptions[1], 0, 0);
    MapNotify(NM_CLICK, kGridId, [this](NMHDR*, LRESULT*) {
        if (owner_) playClick();
    });
}

CSmartMenu::~CSmartMenu() {
    // The grid is the caller's: it outlives this dialog's window but not its object.
    if (grid_ && grid_->GetSafeHwnd()) grid_->UnsubclassWindow();
}

void CSmartMenu::Init(const void* owner, CGridCtrl* grid, const CString& title, int value) {
    gridMode_ = 1;
    owner_ = owner;
    grid_ = grid;
    m_bodyControl = grid;
    value_ = value;
    SetTitle(title);
}

int CSmartMenu::Run() {
    resultText_.Empty();
    const int result = int(DoModal());
    if (result == IDOK || result == IDCANCEL) return result;
    if (CWnd* focus = CWnd::GetFocus()) focus->GetWindowText(resultText_);
    return chosenValue_;
}

void CSmartMenu::fitColumns() {
    CDC* dc = grid_->GetDC();
    if (!dc) return;
    CFont* old = grid_->GetFont() ? dc->SelectObject(grid_->GetFont()) : nullptr;
    for (int col = 0; col < grid_->GetColumnCount(); ++col) {
        int widest = 0;
        for (int row = 0; row < grid_->GetRowCount(); ++row)
            widest = std::max<int>(widest, dc->GetTextExtent(grid_->GetItemText(row, col)).cx);
        grid_->SetColumnWidth(col, widest + dlgscale::X(kColumnMargin));
    }
    if (old) dc->SelectObject(old);
    grid_->ReleaseDC(dc);
    grid_->Refresh();
}

BOOL CSmartMenu::OnInitDialog() {
    SetButtonLayout(3);
    CXGDialog::OnInitDialog();
    if (grid_ && grid_->GetSafeHwnd()) {
        if (m_fitColumns == 1) fitColumns();
        if (m_selectedRow >= 0) {
            grid_->SetSelectedRange(m_selectedRow, 0, m_selectedRow, grid_->GetColumnCount() - 1, TRUE);
            grid_->EnsureVisible(m_selectedRow, 0);
        }
    }
    SetForegroundWindow();
    SetFocus();
    return TRUE;
}

void CSmartMenu::OnLayout(const CRect& r) {
    if (gridMode_ != 1 || !grid_ || !grid_->GetSafeHwnd()) return;
    grid_->SetWindowPos(nullptr, r.left + dlgscale::X(1), r.top + dlgscale::Y(2), r.Width() - dlgscale::X(2),
                        r.Height() - dlgscale::Y(4), SWP_NOZORDER);
    if (m_expandColumns == 1) grid_->ExpandColumnsToFit();
}

void CSmartMenu::playClick() {
    if (CQVBaseApp* app = CQVBaseApp::Current()) app->playSound(kClickSound);
}

BOOL CSmartMenu::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam >= '0' && msg->wParam <= '9') {
        if (CWnd* choice = GetDlgItem(int(kFirstChoiceId + (msg->wParam - '0')))) choice->SetFocus();
        playClick();
        return TRUE;
    }
    return CXGDialog::PreTranslateMessage(msg);
}

void CSmartMenu::OnOK() {
    if (CWnd* focus = CWnd::GetFocus()) {
        chosenValue_ = focus->GetDlgCtrlID() - int(kFirstChoiceId) + 3;
        focus->GetWindowText(resultText_);
    }
    CXGDialog::OnOK();
}
