/*
 * Shows the profile, set-up and result dialogs for the measurement controller, copying the set-up
 * record into the latter two and back out.
 */
#include "program/totalstation/CSetupScreens.h"

#include "program/totalstation/CInstProfDlg.h"
#include "program/totalstation/COrientateResultDlg.h"
#include "program/totalstation/COrientateSetupDlg.h"

CSetupScreens::CSetupScreens() = default;
CSetupScreens::~CSetupScreens() = default;

void CSetupScreens::RunProfileDialog() {
    CInstProfDlg dialog;
    dialog.DoModal();
}

int CSetupScreens::OpenSetupDialog(const structOrientate& record, int multiSetRestart) {
    DeleteSetupDialog();
    retired_.reset();
    setup_ = std::make_unique<COrientateSetupDlg>();
    // The record goes in before the window is shown, so the dialog can start from it.
    setup_->m_record = record;
    setup_->m_multiSetRestart = multiSetRestart;
    return setup_->ShowModeless(1) ? 1 : 0;
}

int CSetupScreens::TakeSetupRecord(structOrientate& out) {
    if (!setup_) return 0;
    out = setup_->m_record;
    return 1;
}

void CSetupScreens::DeleteSetupDialog() {
    if (!setup_) return;
    if (setup_->GetSafeHwnd()) setup_->DestroyWindow();
    // This assignment also frees the dialog that was retired before this one.
    retired_ = std::move(setup_);
}

int CSetupScreens::RunResultDialog(structOrientate& record) {
    COrientateResultDlg dialog;
    dialog.m_record = record;
    const int result = int(dialog.DoModal());
    // After Cancel the caller's record stays as it was.
    if (result != IDCANCEL) record = dialog.m_record;
    return result;
}
