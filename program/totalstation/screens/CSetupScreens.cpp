#include "program/totalstation/screens/CSetupScreens.h"

#include "platform/framework/WindowSystem.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/screens/CDlgMultiBacksight.h"
#include "program/totalstation/screens/CInstProfDlg.h"
#include "program/totalstation/screens/COrientateResultDlg.h"
#include "program/totalstation/screens/COrientateSetupDlg.h"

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
    retired_ = std::move(setup_);
}

int CSetupScreens::RunResultDialog(structOrientate& record) {
    COrientateResultDlg dialog;
    dialog.m_record = record;
    const int result = int(dialog.DoModal());
    if (result != IDCANCEL) record = dialog.m_record;
    return result;
}

int CSetupScreens::OpenMultiBacksight() {
    DeleteMultiBacksight();
    multiBacksight_ = std::make_unique<CDlgMultiBacksight>();
    return 1;
}

CString CSetupScreens::GetMultiBacksightStation() {
    return multiBacksight_ ? multiBacksight_->GetStationId() : CString();
}

double CSetupScreens::GetMultiBacksightHeight() {
    return multiBacksight_ ? multiBacksight_->GetInstrumentHeight() : 0.0;
}

int CSetupScreens::GetMultiBacksightCount() {
    return multiBacksight_ ? multiBacksight_->GetPointCount() : 0;
}

CString CSetupScreens::GetMultiBacksightId(int index) {
    return multiBacksight_ ? multiBacksight_->GetPointId(index) : CString();
}

void CSetupScreens::AddMultiBacksightObservation(const Shot& shot) {
    if (multiBacksight_) multiBacksight_->AddObservation(shot);
}

void CSetupScreens::ShowMultiBacksight() {
    if (!multiBacksight_) return;
    CDlgMultiBacksight& d = *multiBacksight_;
    const int count = d.GetPointCount();
    const bool observed = count > 0 && int(d.GetRecord().shots.size()) >= count;
    d.ShowInMode(observed ? CDlgMultiBacksight::kResultsMode : CDlgMultiBacksight::kListMode);
    d.UpdateMode();
}

void CSetupScreens::DeleteMultiBacksight() {
    if (!multiBacksight_) return;
    if (multiBacksight_->GetSafeHwnd()) multiBacksight_->DestroyWindow();
    std::shared_ptr<CDlgMultiBacksight> retired(multiBacksight_.release());
    WindowSystem::PostTask([retired] {});
}

int CSetupScreens::GetMultiBacksightResult(MultiBacksightResult& out) {
    if (!multiBacksight_) return 0;
    const CDlgMultiBacksight& d = *multiBacksight_;
    out.station = d.GetStationPoint();
    out.backsight = d.GetBacksightPoint();
    d.GetBacksightShot(out.shot);
    out.correction = d.GetCorrection();
    out.azimuth = d.GetBacksightAzimuth();
    return 1;
}

void CSetupScreens::StartMultiSets() {
    if (TraverseCtrl* c = TraverseCtrl::Registered()) c->RunMultiSet(TraverseCtrl::kSetsStart);
}
