// The application's side of the resection tool bar, the reference line set-up, trilateration and
// the manual distance: the measurement controller, the driver, the main frame and the measuring
// bar that they reach.
#include "program/app/AppT2Services.h"
#include "program/app/AppTraverseTools.h"
#include "program/app/CQuovaleApp.h"
#include "program/drawing/NDCModel.h"
#include "program/points/CStorePointServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/screens/CInstrumentChoiceServices.h"
#include "program/totalstation/screens/CManualDistanceDlg.h"
#include "program/totalstation/screens/CT2DialogBar.h"
#include "program/totalstation/tools/CReferenceLineDlg.h"
#include "program/totalstation/tools/CResectionToolbar.h"
#include "program/ui/CMainFrame.h"
#include "shared-library/model/PointCodes.h"

namespace {

// Number under which the driver's target-height calls hold the instrument height;
// SendInstrumentHeight has to write and read back with the same one.
constexpr int kInstrumentHeightKind = 4;
// Unit codes for ConvertLength, which takes the value, the unit it is in and the unit wanted;
// swapping the two inverts the conversion.
constexpr int kMetres = 1;
constexpr int kProjectUnit = 0;

// Null when there is no main frame, when the frame has no such bar or when the bar is of another
// class. Nothing is cached, so each caller tests the result of its own call.
CResectionToolbar* resectionBar() {
    CMainFrame* frame = CMainFrame::Instance();
    return frame ? dynamic_cast<CResectionToolbar*>(frame->GetBar(MainFrameBar::Resection)) : nullptr;
}

CMainFrame* frame() {
    return CMainFrame::Instance();
}

} // namespace

int AppBarWorkflows::HasResectionPoint() {
    CResectionToolbar* bar = resectionBar();
    return bar ? bar->HasPoint() : 0;
}

void AppBarWorkflows::AddResectionObservation(const Shot& shot) {
    if (CResectionToolbar* bar = resectionBar()) bar->AddObservation(shot);
}

// One dialog serves every call and is made by whichever comes first. With a shot the observation
// is only added, so a shot that arrives before the dialog was opened creates it without showing it
// here. Without a shot the dialog is shown and then reset, which starts a new reference line.
void AppBarWorkflows::ShowReferenceLine(const Shot* shot) {
    if (!referenceLine_) referenceLine_ = std::make_unique<CReferenceLineDlg>(frame());
    if (shot) {
        referenceLine_->AddObservation(*shot);
        return;
    }
    referenceLine_->ShowModeless(1);
    referenceLine_->Reset();
}

void AppBarWorkflows::StartTrilateration() {
    if (TraverseCtrl* controller = app_.GetTraverseCtrl()) controller->StartTrilateration();
}

// The dialog starts on slope distance. Cancelling returns 0 and leaves both outputs as the caller
// had them; either pointer may be null when the caller does not need that value.
int AppBarWorkflows::RunManualDistance(double* distance, int* slope) {
    CManualDistanceDlg dialog(frame());
    dialog.m_distanceKind = CManualDistanceDlg::kSlope;
    dialog.m_slopeChoice = 1;
    if (dialog.DoModal() != IDOK) return 0;
    if (distance) *distance = dialog.m_distance;
    if (slope) *slope = dialog.m_distanceKind;
    return 1;
}

void AppTraverseToolServices::SketchPatternLine(const Pnt& from, const Pnt& to, int colourIndex,
                                                const char* pattern, int arrow) {
    if (NDCModel* m = model(); m && sketch_)
        m->InsertStyledLine(sketch_, &from, &to, colourIndex, pattern, 1, arrow);
}

CString AppTraverseToolServices::GetNextPointId() {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    return controller ? controller->GetNextPointId() : CString();
}

int AppTraverseToolServices::StoreCalculatedPoint(Pnt& point) {
    StoreAttributes attributes;
    attributes.role = crds_roleCalcd();
    attributes.dtmAttribute = crds_dtmNull();
    if (CStorePointServices::Current().StorePoint(point, 0, attributes, 0) != 1) return 0;
    // Reached only after a successful store, so a failed one leaves the next point id alone.
    // StorePoint takes the point by reference, and the id is read after it, so an id changed while
    // storing is the one passed on.
    if (TraverseCtrl* controller = app_.GetTraverseCtrl()) controller->SetNextPointId(point.idTxt, 0, 1);
    return 1;
}

int AppTraverseToolServices::ShowBacksightResult(const structOrientate& record, const Shot& shot) {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    return controller ? controller->ShowBacksightResult(record, shot) : 0;
}

// The order matters: WriteCurrentSetup is not given the set-up, so the controller must already
// hold the new one when the raw record is written. Without a raw file the set-up is still applied
// and drawn.
void AppTraverseToolServices::ApplySetup(const COrientate& setup) {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    if (!controller) return;
    controller->SetSetup(setup);
    if (CTDSRaw* raw = app_.GetRawFile()) raw->WriteCurrentSetup();
    controller->DrawOrientation();
}

void AppTraverseToolServices::MarkAssistantDone() {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    if (controller && controller->GetUseAssistantOnOpen())
        CInstrumentChoiceServices::Current().SetAssistantMark(CInstrumentChoiceServices::kAssistantDone);
}

// Returns the height the driver holds after the change, not simply the one sent. With a project in
// international feet, 5 goes out as 1.524 metres, and 1.524 read back becomes 5 again. Without a
// driver the given height comes back unchanged.
double AppTraverseToolServices::SendInstrumentHeight(double height) {
    T2* driver = app_.GetT2();
    if (!driver) return height;
    CSurveyUtility& units = CStorePointServices::Current().Utility();
    driver->SetTargetHeight(units.ConvertLength(height, kProjectUnit, kMetres), kInstrumentHeightKind);
    return units.ConvertLength(driver->GetTargetHeight(kInstrumentHeightKind), kMetres, kProjectUnit);
}

void AppTraverseToolServices::ResetMeasuringMode() {
    if (CT2DialogBar* bar = CT2DialogBar::Instance()) bar->ResetMode();
}

void AppTraverseToolServices::ShowMeasuringBar(int show) {
    if (CMainFrame* f = frame()) f->ShowTopoToolbar(show);
}

void AppTraverseToolServices::EndResectionTool() {
    if (CMainFrame* f = frame()) f->ActivateResectionTool(0);
}

void AppTraverseToolServices::SetViewControl(int show) {
    if (CMainFrame* f = frame()) f->ShowViewControl(show);
}

void AppTraverseToolServices::RunWorkerTool(CWnd* dialog) {
    if (CMainFrame* f = frame()) f->ActivateWorkerTool(1, dialog);
}
