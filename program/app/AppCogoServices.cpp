#include "program/app/AppCogoServices.h"

#include "program/app/CQuovaleApp.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/screens/CInstrumentChoiceServices.h"
#include "program/totalstation/screens/CT2DialogBar.h"
#include "program/ui/CFrameNeighbourServices.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CTextDlg.h"
#include "shared-library/computation/Pnt.h"

namespace {

constexpr int kInstrumentHeight = 4;
constexpr const char* kSketch = "inversetoolbar";
constexpr const char* kSketchPattern = "----";
constexpr int kSketchWeight = 2;
constexpr int kMarkerSize = 4;
constexpr int kReportMode = 0;
constexpr int kDatabaseAndMap = 1;

} // namespace

int AppCogoServices::ReduceObservation(const Shot& shot, Pnt* out) {
    T2* driver = app_.GetT2();
    return driver ? driver->ReduceObservation(shot, out, 0, nullptr) : 0;
}

double AppCogoServices::GetInstrumentHeight() {
    T2* driver = app_.GetT2();
    return driver ? driver->GetTargetHeight(kInstrumentHeight) : 0.0;
}

int AppCogoServices::GetStation(Pnt* station, double* orientation) {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    if (!controller) return 0;
    COrientate& setup = controller->GetSetup();
    const Pnt* occupied = setup.GetStationPnt();
    if (!occupied) return 0;
    *station = *occupied;
    *orientation = setup.GetOrientationCorrection();
    return 1;
}

void AppCogoServices::SetLineOffsetKind(int kind) {
    if (CT2DialogBar* bar = CT2DialogBar::Instance()) bar->SetLineOffsetChoice(kind);
}

int AppCogoServices::StorePoint(Pnt& point, int flags, const CString& title) {
    return app_.StorePointWithAverage(nullptr, &point, flags, nullptr, nullptr, title);
}

CTDSRaw* AppCogoServices::GetRawFile() {
    return app_.GetRawFile();
}

void AppCogoServices::AppendCogoHistory(const CString& text) {
    app_.AppendCogoHistory(text.GetString());
}

void AppCogoServices::ShowReport(const CString& title, const CString& text) {
    CTextDlg viewer;
    viewer.Run(title, text, kReportMode, CString());
}

int AppCogoServices::GetUseAssistantOnOpen() {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    return controller ? controller->GetUseAssistantOnOpen() : 0;
}

void AppCogoServices::SetSetupDealtWith() {
    CInstrumentChoiceServices::Current().SetAssistantMark(CInstrumentChoiceServices::kAssistantDone);
}

NDCModel* AppCogoServices::model() {
    NDCView* view = app_.GetNDCView();
    return view ? view->GetNDCModel() : nullptr;
}

void AppCogoServices::SetPrompt(const CString& text) {
    CFrameNeighbourServices::Current().SetPromptText(text, 0);
}

void AppCogoServices::ClearConstructionLines(int sublayer) {
    if (NDCModel* m = model()) m->ClearConstructionLines(sublayer);
}

void AppCogoServices::DrawConstructionLine(const Pnt& a, const Pnt& b, int colourIndex, int type,
                                           int sublayer) {
    if (NDCModel* m = model()) m->DrawConstructionLine(&a, &b, colourIndex, type, sublayer);
}

void AppCogoServices::ClearMarkers(int kind) {
    if (NDCModel* m = model()) m->ClearMarkers(kind);
}

void AppCogoServices::InsertMarker(const Pnt& at, int bitmap, int kind) {
    if (NDCModel* m = model())
        m->InsertPoint(at, bitmap, kind, 0, nullptr, NDCModel::kUndefined, NDCModel::kUndefined, 0);
}

void AppCogoServices::SetToolState(int state, Object* listener) {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->SetToolState(state, listener);
}

void AppCogoServices::ClearToolState() {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ClearToolState();
}

int AppCogoServices::GetUIMode() {
    CMainFrame* frame = CMainFrame::Instance();
    return frame ? frame->GetUIMode() : 0;
}

void AppCogoServices::UpdateDisplay() {
    if (NDCView* view = app_.GetNDCView()) view->UpdateDisplay(0);
}

void AppCogoServices::ClearSketch() {
    sketch_ = 0;
    if (NDCModel* m = model()) m->ClearSketch(kSketch);
}

plg::Key AppCogoServices::sketch() {
    NDCModel* m = model();
    if (m && !sketch_) sketch_ = m->OpenSketch(kSketch);
    return m ? sketch_ : 0;
}

void AppCogoServices::SketchMarker(const Pnt& at, int colourIndex) {
    if (const plg::Key layer = sketch())
        model()->InsertSketchMarker(layer, &at, colourIndex, NDCModel::kRingMarker, kMarkerSize, 0, 0);
}

void AppCogoServices::SketchLeg(int kind, CgPoint* from, CgPoint* to, CgPoint* third, int colourIndex,
                                int arrow) {
    const plg::Key layer = sketch();
    if (!layer) return;
    NDCModel* m = model();
    if (kind == 1)
        m->InsertPointLine(layer, from, to, colourIndex, kSketchPattern, kSketchWeight, arrow);
    else if (kind == 2 || kind == 3)
        m->InsertPointArc(layer, from, to, third, kind == 2 ? 0 : 1, colourIndex, kSketchPattern,
                          kSketchWeight, arrow);
    else if (kind == 4)
        m->InsertPointArcThrough(layer, from, to, third, colourIndex, kSketchPattern, kSketchWeight, arrow);
}

void AppCogoServices::EndInverseTool() {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ActivateInverseTool(0, nullptr, nullptr, 0);
}

void AppCogoServices::EndBaselineTool() {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ActivateBaselineTool(0);
}

void AppCogoServices::EndInvertTool() {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ActivateInvertTool(0);
}

void AppCogoServices::SelectPoint(int start, const CString& prompt, const CString& current,
                                  void (*callback)(int, CgPoint*)) {
    if (CMainFrame* frame = CMainFrame::Instance())
        frame->ActivateSelectPointTool(start, prompt.GetString(), current.GetString(), callback,
                                       kDatabaseAndMap, nullptr, 0);
}
