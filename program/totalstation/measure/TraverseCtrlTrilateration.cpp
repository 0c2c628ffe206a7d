/*
 * Opens the controller's one trilateration dialog, creating it on first use, and starts it once
 * shown.
 */
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/tools/CTrilaterationDlg.h"

void TraverseCtrl::StartTrilateration() {
    if (!m_trilaterationDlg) m_trilaterationDlg = std::make_unique<CTrilaterationDlg>();
    m_trilaterationDlg->ShowModeless(1);
    m_trilaterationDlg->Start();
}
