/*
 * Creates the controller's tape dialog on first request and reuses it afterwards.
 */
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/tools/CTapeDlg.h"

CTapeDlg& TraverseCtrl::GetTapeDlg() {
    if (!m_tapeDlg) m_tapeDlg = std::make_unique<CTapeDlg>();
    return *m_tapeDlg;
}
