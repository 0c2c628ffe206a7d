#include "program/app/AppPointToolServices.h"
#include "program/totalstation/driver/T2.h"

#include "platform/framework/CWinApp.h"
#include "program/app/CQuovaleApp.h"
#include "program/calibration/CTransform.h"
#include "program/cogo/CPageRotTrans.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/stakeout/StkManager.h"
#include "program/ui/CFrameNeighbourServices.h"
#include "program/ui/CMainFrame.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Tolerance.h"
#include "shared-library/model/CgPoint.h"

namespace {

constexpr const char* kSketch = "drawtoolbar";
constexpr const char* kDashed = "----";
constexpr int kSketchColour = 1;

} // namespace

NDCModel* AppPointToolServices::model() const {
    return app_.GetNDCModel();
}

NDCView* AppPointToolServices::view() const {
    return app_.GetNDCView();
}

void AppPointToolServices::ShowViewControl(int mode) {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ShowViewControl(mode);
}

void AppPointToolServices::ActivateWorkerTool(CWnd* screen) {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ActivateWorkerTool(1, screen);
}

void AppPointToolServices::PostProgramMenu() {
    if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, CMainFrame::kCmdProgramMenu, 0);
}

void AppPointToolServices::ClearSketch() {
    if (NDCModel* m = model()) m->ClearSketch(kSketch);
    sketch_ = 0;
}

void AppPointToolServices::OpenSketch() {
    if (NDCModel* m = model()) sketch_ = m->OpenSketch(kSketch);
}

void AppPointToolServices::SketchMarker(const Pnt& at) {
    if (NDCModel* m = model(); m && sketch_)
        m->InsertSketchMarker(sketch_, &at, kSketchColour, NDCModel::kRingMarker, 4, 0, 0);
}

void AppPointToolServices::SketchLine(const Pnt& from, const Pnt& to, int colourIndex, int arrow) {
    if (NDCModel* m = model(); m && sketch_)
        m->InsertStyledLine(sketch_, &from, &to, colourIndex, kDashed, 1, arrow);
}

void AppPointToolServices::SketchArc(const Pnt& start, const Pnt& end, const Pnt& centre,
                                     int counterClockwise) {
    if (NDCModel* m = model(); m && sketch_)
        m->InsertArc(sketch_, &start, &end, &centre, counterClockwise, kSketchColour, kDashed, 1, 1);
}

void AppPointToolServices::UpdateDisplay() {
    if (NDCView* v = view()) v->UpdateDisplay(0);
}

void AppPointToolServices::ClearMarkers(int kind) {
    if (NDCModel* m = model()) m->ClearMarkers(kind);
}

void AppPointToolServices::InsertMarker(const Pnt& at, int bitmap) {
    if (NDCModel* m = model()) m->InsertPoint(at, bitmap, 0, 1, nullptr, UNDEFINED_VALUE, UNDEFINED_VALUE, 0);
}

void AppPointToolServices::PanToPoint(const Pnt& at) {
    if (NDCView* v = view()) v->PanToPoint(at, 0);
}

void AppPointToolServices::StartOffsetTool(const CgPoint& point) {
    if (CMainFrame* frame = CMainFrame::Instance())
        frame->ActivateOffsetTool(1, nullptr, nullptr, 1, &point, 0);
}

void AppPointToolServices::ShowControlPointMatch(CGridCtrl& grid) {
    if (CTransform* transform = CTransform::GetActive()) transform->ShowRTSMatch(&grid);
}

void AppPointToolServices::StartRotateTranslate(CGridCtrl& grid) {
    CPageRotTrans* page = app_.GetRotTransPage();
    page->Start(&grid);
    page->ShowModeless(1);
}

int AppPointToolServices::HasRangefinder() {
    CFrameNeighbourServices& driver = CFrameNeighbourServices::Current();
    return driver.IsLaserRangefinder() && driver.IsConnected() ? 1 : 0;
}

void AppPointToolServices::SetReadingListener(CWnd* listener) {
    if (T2* driver = app_.GetT2()) driver->SetLaserListener(listener ? listener->GetSafeHwnd() : nullptr);
}

MeterReading AppPointToolServices::GetLastReading() {
    T2* driver = app_.GetT2();
    if (!driver) return {};
    return {driver->GetLaserDist(), driver->GetLaserAzimuth()};
}

void AppPointToolServices::StakePoint(const CgPoint& point) {
    StkManager& stake = *app_.GetStakeManager();
    Pnt record;
    point.getPnt(&record);
    stake.StartStakeMode();
    stake.StakePoint(&record, 0);
}
