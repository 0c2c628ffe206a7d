/*
 * Connects the stakeout screens to the main frame, the stake manager and the surface services. It
 * holds no state besides the installed replacement, so each call looks its target up afresh. If
 * the frame or manager is absent, actions are skipped and queries return zero.
 */
#include "program/roads/CRoadStakeServices.h"

#include "platform/framework/CWinApp.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/roads/CAlignmentDlg.h"
#include "program/roads/CRoadEditorServices.h"
#include "program/roads/CSurfaceMgrServices.h"
#include "program/stakeout/CStakeBar.h"
#include "program/stakeout/StkManager.h"
#include "program/stakeout/StkServices.h"
#include "program/ui/CMainFrame.h"
#include "shared-library/computation/Pnt.h"

namespace {
CRoadStakeServices defaults;
// Null selects the defaults; the pointer is borrowed, so it must be replaced before its object is
// freed.
CRoadStakeServices* installed = nullptr;

CMainFrame* frame() {
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}
} // namespace

CRoadStakeServices& CRoadStakeServices::Current() {
    return installed ? *installed : defaults;
}

void CRoadStakeServices::Install(CRoadStakeServices* services) {
    installed = services;
}

StkManager* CRoadStakeServices::stakeManager() {
    // Taken from the road editor services on each call, so installing other services there also
    // redirects this class. Their default has no manager, hence the null tests in the callers.
    return CRoadEditorServices::Current().GetStakeManager();
}

int CRoadStakeServices::IsInstrumentReady() {
    StkManager* stake = stakeManager();
    return stake ? stake->IsInstrumentReady() : 0;
}

int CRoadStakeServices::RequireOrientation() {
    return StkServices::Current().RequireOrientation();
}

void CRoadStakeServices::EndWorkerTool() {
    if (CMainFrame* main = frame()) main->ActivateWorkerTool(0, nullptr);
}

void CRoadStakeServices::StartWorkerTool(CWnd* dialog) {
    CRoadEditorServices::Current().StartWorkerTool(dialog);
}

void CRoadStakeServices::CloseAlignmentsDlg() {
    if (StkManager* stake = stakeManager()) stake->GetAlignmentsDlg()->CloseModeless();
}

void CRoadStakeServices::ShowAlignSettings(AlignmentQV* alignment) {
    if (StkManager* stake = stakeManager()) stake->ShowAlignSettings(alignment, 0);
}

void CRoadStakeServices::ActivateStakeBar(AlignmentQV* alignment, const Pnt& point, double station,
                                          double offset, CAlignStakeRefLogic* logic) {
    // The frame receives the address of the caller's point, which this function does not keep
    // alive beyond the call.
    if (CMainFrame* main = frame()) main->ActivateStakeBar(1, alignment, &point, station, offset, logic);
}

void CRoadStakeServices::SetStakeHinge(const Pnt& hinge) {
    // The hinge is not remembered when there is no bar, so the bar must exist before this is
    // called.
    if (CStakeBar* bar = CStakeBar::Instance()) bar->m_pntHinge = hinge;
}

double CRoadStakeServices::GetStationInterval() {
    StkManager* stake = stakeManager();
    // Zero stands for no manager, so a caller that steps or divides by the interval must test it
    // first.
    return stake ? stake->GetStationInterval() : 0.0;
}

void CRoadStakeServices::SaveStationInterval(double interval) {
    StkManager* stake = stakeManager();
    if (!stake) return;
    // The manager is updated before saving so that the save sees the new interval.
    // SaveProgramSettings is empty in this class, so writing it out depends on an override.
    stake->SetStationInterval(interval);
    SaveProgramSettings();
}

CString CRoadStakeServices::GetCurrentSurface() {
    return CSurfaceMgrServices::Current().GetCurrentSurface();
}

void CRoadStakeServices::SetCurrentSurface(const CString& name) {
    CSurfaceMgrServices::Current().SetCurrentSurface(name);
}
