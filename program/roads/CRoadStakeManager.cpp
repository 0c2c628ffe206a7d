/*
 * Opens and retires the road stakeout screens on top of the base stake manager. Each dialog is
 * built on first request and then reused; the station and offset dialog is the exception, as it
 * can be thrown away and rebuilt. Requests show the dialog first and hand it the alignment
 * afterwards. When an alignment or the project goes, dialogs that refer to it are dropped or reset
 * before the base class does its own part.
 */
#include "program/roads/CRoadStakeManager.h"

#include "program/projectmodel/AlignmentQV.h"
#include "program/roads/CAlignSettings.h"
#include "program/roads/CAlignStakeDlg.h"
#include "program/roads/CAlignStakeRefDlg.h"
#include "program/roads/CAlignmentDlg.h"
#include "program/roads/RoadEditors.h"
#include "program/stakeout/StkServices.h"

CRoadStakeManager::CRoadStakeManager() = default;

// The windows are destroyed while their dialog objects still exist; the members free the objects
// afterwards. A null pointer means that dialog was never opened.
CRoadStakeManager::~CRoadStakeManager() {
    if (m_alignStakeDlg) m_alignStakeDlg->DestroyModeless();
    if (m_refLineStakeDlg) m_refLineStakeDlg->DestroyModeless();
    if (m_alignSettings) m_alignSettings->DestroyModeless();
    if (m_alignmentsDlg) m_alignmentsDlg->DestroyModeless();
}

int CRoadStakeManager::StakeAlignment(Alignment* alignment, int recreate) {
    if (!alignment) {
        // Without an alignment, a nonzero Disto mode is returned as it is and no dialog opens;
        // otherwise the user gets the alignments dialog to choose from.
        const int disto = StkServices::Current().IsDistoMode();
        return disto == 0 ? ShowAlignmentsDlg() : disto;
    }
    auto* road = dynamic_cast<AlignmentQV*>(alignment);
    if (!road) return 0;
    // With recreate 1 no state of the previous stakeout survives. With any other value an existing
    // dialog is kept and Init gets 0.
    if (recreate == 1) dropAlignStakeDlg();
    if (!m_alignStakeDlg) m_alignStakeDlg = std::make_unique<CAlignStakeDlg>();
    m_alignStakeDlg->ShowModeless(1);
    return m_alignStakeDlg->Init(road, recreate == 1 ? 1 : 0);
}

void CRoadStakeManager::dropAlignStakeDlg() {
    if (!m_alignStakeDlg) return;
    // The marks must go first, since clearing them needs the dialog. After the reset
    // GetAlignStakeDlg returns null until the next stakeout.
    m_alignStakeDlg->ClearMapMarks();
    m_alignStakeDlg->DestroyModeless();
    m_alignStakeDlg.reset();
}

int CRoadStakeManager::StakeRefLine(Alignment* alignment, void* line) {
    StkManager::StakeRefLine(alignment, line);
    if (!m_refLineStakeDlg) m_refLineStakeDlg = std::make_unique<CAlignStakeRefDlg>();
    m_refLineStakeDlg->SetLogic(&GetRefLogic());
    return m_refLineStakeDlg->ShowModeless(1);
}

CAlignmentDlg* CRoadStakeManager::GetAlignmentsDlg() {
    if (!m_alignmentsDlg) m_alignmentsDlg = std::make_unique<CAlignmentDlg>();
    return m_alignmentsDlg.get();
}

CAlignSettings* CRoadStakeManager::GetAlignSettings() {
    if (!m_alignSettings) m_alignSettings = std::make_unique<CAlignSettings>();
    return m_alignSettings.get();
}

int CRoadStakeManager::ShowAlignmentsDlg() {
    CAlignmentDlg* dialog = GetAlignmentsDlg();
    dialog->ShowModeless(1);
    dialog->ShowCurrent();
    return 1;
}

int CRoadStakeManager::ShowAlignSettings(Alignment* alignment, int fromAlignmentsDlg) {
    auto* road = dynamic_cast<AlignmentQV*>(alignment);
    if (!road) return 0;
    CAlignSettings* settings = GetAlignSettings();
    settings->ShowModeless(1);
    settings->Open(road, fromAlignmentsDlg);
    return 1;
}

void CRoadStakeManager::ForgetAlignment(const AlignmentQV* alignment) {
    if (m_alignStakeDlg && m_alignStakeDlg->GetAlignment() == alignment) dropAlignStakeDlg();
    // The settings dialog is emptied but kept. The member is tested directly because
    // GetAlignSettings would create the dialog just to reset it.
    if (m_alignSettings && m_alignSettings->GetAlignment() == alignment) m_alignSettings->Reset();
    StkManager::ForgetAlignment(alignment);
}

void CRoadStakeManager::OnProjectClosed() {
    dropAlignStakeDlg();
    if (m_alignSettings) m_alignSettings->Reset();
    StkManager::OnProjectClosed();
}

int CRoadStakeManager::ShowCurveEditor() {
    return roadedit::ShowCurveEditor();
}
