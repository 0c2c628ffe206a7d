// The application's stakeout dialogs.
#include "program/app/CQuovaleApp.h"
#include "program/stakeout/CStakeHgtDlg.h"

void CQuovaleApp::ShowStakeHgtDlg(CXGDialog* returnWnd) {
    if (!stakeHgtDlg_) stakeHgtDlg_ = std::make_unique<CStakeHgtDlg>();
    stakeHgtDlg_->Show(returnWnd);
}
