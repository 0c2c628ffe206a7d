// The application's stakeout dialogs.
#include "program/app/CQuovaleApp.h"
#include "program/stakeout/CStakeHgtDlg.h"
#include "program/stakeout/CStakeListDlg.h"

// The dialog is created on the first call and kept in stakeHgtDlg_, so later calls show the same
// object again.
void CQuovaleApp::ShowStakeHgtDlg(CXGDialog* returnWnd) {
    if (!stakeHgtDlg_) stakeHgtDlg_ = std::make_unique<CStakeHgtDlg>();
    stakeHgtDlg_->Show(returnWnd);
}

void CQuovaleApp::ShowStakeList(CXGDialog* owner, const Pnt* point) {
    if (!stakeListDlg_) stakeListDlg_ = std::make_unique<CStakeListDlg>();
    // ShowModeless runs before ShowList on each call, also when the dialog already exists.
    stakeListDlg_->ShowModeless(1);
    stakeListDlg_->ShowList(owner, point);
}
