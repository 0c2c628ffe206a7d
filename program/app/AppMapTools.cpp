// The application's side of the map tools: the map tool's instrument, the area dialog, the line
// command bar's figure commands and the line partition's sketch and points.
#include "program/app/AppCogoServices.h"

#include "program/app/CQuovaleApp.h"
#include "program/cogo/CAreaCalcDlg.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/map/CSelectLineToolbar.h"
#include "program/points/CFigureServices.h"
#include "program/points/CFigures.h"
#include "program/points/CStorePointServices.h"
#include "program/points/CTopoToolbar1.h"
#include "program/projectmodel/DXFCollectionQV.h"
#include "program/stakeout/StkManager.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/ui/CFrameNeighbourServices.h"
#include "program/ui/CMainFrame.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/PointCodes.h"
#include "shared-library/model/SegmentPnt.h"

namespace {

// Both OpenSketch and ClearSketch take this name. If the two calls used different strings,
// clearing would leave the preview on the map.
constexpr const char* kPartitionSketch = "linepartition";
constexpr int kPreviewColour = 1, kPreviewWeight = 2, kMarkColour = 5, kMarkSize = 4, kRimWidth = 1,
              kRimColour = 3;
constexpr int kLineModeStake = 5;
// Used for two things: the line command that means none in SetLineCommand, and the last argument
// of StorePoint in StoreNewPoint. A new value would change both.
constexpr int kNoLine = 0;

CMainFrame* frame() {
    return CMainFrame::Instance();
}

} // namespace

void AppCogoServices::DrawConstructionArc(const Pnt& start, const Pnt& centre, const Pnt& end, int longArc,
                                          int colourIndex, int type, int sublayer) {
    if (NDCModel* m = model())
        m->DrawConstructionArc(&start, &centre, &end, longArc, colourIndex, type, sublayer);
}

// The longArc choice of DrawConstructionArc is missing here: the fourth argument is a fixed 0, and
// the middle point says which way the arc runs.
void AppCogoServices::DrawConstructionArc3Pt(const Pnt& start, const Pnt& onArc, const Pnt& end,
                                             int colourIndex, int type, int sublayer) {
    if (NDCModel* m = model())
        m->DrawConstructionArcThrough(&start, &onArc, &end, 0, colourIndex, type, sublayer);
}

void AppCogoServices::InsertLabelledMarker(const Pnt& at, int bitmap, int kind, const CString& label) {
    if (NDCModel* m = model())
        m->InsertPoint(at, bitmap, kind, 0, label.GetString(), NDCModel::kUndefined, NDCModel::kUndefined, 0);
}

// The meaning of item depends on the tool, and the casts from void* check nothing. WorkerView
// needs the address of a CWnd and MapTool that of a Pnt, each turned into void* from exactly that
// type; anything else would be read as the wrong object. The line, partition, offset and draw
// tools hand item on untyped. Without a main frame the call does nothing.
void AppCogoServices::ActivateTool(Tool tool, int start, const void* item) {
    CMainFrame* f = frame();
    if (!f) return;
    switch (tool) {
    case Tool::Area:
        f->ActivateAreaTool(start);
        break;
    case Tool::WorkerView:
        f->ActivateWorkerTool(start, static_cast<CWnd*>(const_cast<void*>(item)));
        break;
    case Tool::MapTool:
        f->ActivateMapTool(start, static_cast<const Pnt*>(item));
        break;
    case Tool::LineCommand:
        f->ActivateLineCommandBar(start, item);
        break;
    case Tool::LinePartition:
        f->ActivateLinePartitionTool(start, item);
        break;
    case Tool::Offset:
        f->ActivateOffsetTool(start, const_cast<void*>(item), nullptr, 0, nullptr, 1);
        break;
    case Tool::Draw:
        f->ActivateDrawTool(start, nullptr, item);
        break;
    case Tool::StakeLineBar:
        break;
    }
}

// Posted, not sent: the frame handles the command from the message queue after the calling handler
// has returned, so a bar may ask for the menu from inside its own code.
void AppCogoServices::PostProgramMenu() {
    if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, CMainFrame::kCmdProgramMenu, 0);
}

CAreaCalcDlg* AppCogoServices::GetAreaCalcDlg() {
    return app_.GetAreaCalcDlg();
}

int AppCogoServices::GetInstrumentType() {
    return int(app_.GetInstType());
}

// The tests run from left to right, so a missing driver ends them before a call on it. An
// instrument that could turn but is not yet connected or oriented still gives 0.
int AppCogoServices::CanTurnTo() {
    T2* driver = app_.GetT2();
    return driver && driver->CanTurnTo() && driver->IsConnected() && driver->IsOriented() ? 1 : 0;
}

// The height belongs to the kind of target that the frame currently reports. A result of 0.0 can
// also mean that there is no driver.
double AppCogoServices::GetTargetHeight() {
    T2* driver = app_.GetT2();
    return driver ? driver->GetTargetHeight(CFrameNeighbourServices::Current().GetTargetKind()) : 0.0;
}

// The three outputs are written together, and only when the result is 1. With no controller or no
// occupied station they keep the caller's values. The station is copied, so a later change of the
// set-up does not reach the caller's point.
int AppCogoServices::GetBacksight(Pnt* station, double* circle, double* azimuth) {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    if (!controller) return 0;
    COrientate& setup = controller->GetSetup();
    const Pnt* occupied = setup.GetStationPnt();
    if (!occupied) return 0;
    *station = *occupied;
    *circle = setup.GetBacksightCircle();
    *azimuth = setup.m_backsightAzimuth;
    return 1;
}

// Returns the driver's own answer, or 0 without a driver. Whether the instrument is connected and
// oriented is the separate question that CanTurnTo answers.
int AppCogoServices::TurnToAngles(double horizontal, double zenith) {
    T2* driver = app_.GetT2();
    return driver ? driver->TurnToAngles(horizontal, zenith, 1, nullptr, nullptr) : 0;
}

// Needs the mode and the connection together. StakeFigure picks its path by this answer, so a
// Disto mode without a connection stakes in the ordinary way.
int AppCogoServices::IsDistoInUse() {
    T2* driver = app_.GetT2();
    return driver && driver->IsDistoMode() == 1 && driver->IsConnected() ? 1 : 0;
}

CFigures* AppCogoServices::GetFigures() {
    return CFigureServices::Current().GetFigures();
}

FeatureControl* AppCogoServices::GetCurrentFeature() {
    return app_.GetCurrentFeature();
}

// The command is stored before the bar is ended, so code that runs while the bar closes already
// finds the new command in the application. Only command 0 ends the bar, and only in
// user-interface mode 6; in another mode the frame is left alone.
void AppCogoServices::SetLineCommand(int command) {
    app_.SetLineCommand(command);
    CMainFrame* f = frame();
    if (command == kNoLine && f && f->GetUIMode() == 6) f->ActivateLineCommandBar(0, nullptr);
}

// The figure is selected through its first node, as if that vertex had been picked. The cast gives
// null when the slot is empty or holds another kind of bar, and then nothing happens.
void AppCogoServices::ContinueFigure(FigInfo* figure) {
    CMainFrame* f = frame();
    auto* bar = f ? dynamic_cast<CTopoToolbar1*>(f->GetBar(MainFrameBar::Topo1)) : nullptr;
    if (bar && figure) bar->SelectFigureOfVertex(figure->firstNode);
}

void AppCogoServices::ConvertDrawingFigure(FigInfo* figure) {
    DXFCollectionQV::ForProject().ConvertFigure(figure);
}

// Stakes either one node or the whole line. The select-line bar is told the figure first, on both
// paths. With a connected Disto and a node, the stake bar opens on that node and the method
// returns; in all other cases, also with a Disto but a null node, the stake manager takes the
// whole figure.
void AppCogoServices::StakeFigure(FigInfo* figure, SegmentPnt* node) {
    CMainFrame* f = frame();
    if (auto* select = f ? dynamic_cast<CSelectLineToolbar*>(f->GetBar(MainFrameBar::SelectLine)) : nullptr)
        select->SetChosenFigure(figure);
    StkManager* stake = app_.GetStakeManager();
    if (IsDistoInUse() && node) {
        // The mode is set before the bar is activated, so the bar comes up with line staking
        // already chosen.
        if (stake) stake->SetStakeMode(kLineModeStake);
        // The point is passed as an address inside the node, not as a copy, so the node has to
        // live as long as the bar uses it.
        if (f) f->ActivateStakeBar(1, nullptr, &node->pnt, node);
        return;
    }
    if (stake) stake->StakeLine(figure, 1);
}

CString AppCogoServices::GetNextPointId() {
    return CStorePointServices::Current().GetNextPointId();
}

void AppCogoServices::SetNextPointId(const CString& stored) {
    CStorePointServices::Current().SetNextPointId(stored);
}

// Stores the point with the entered role and the null DTM attribute. Only an answer of 1 from the
// store counts as stored; any other value, for example 2, comes back as 0.
int AppCogoServices::StoreNewPoint(Pnt& point) {
    StoreAttributes attributes;
    attributes.role = crds_roleEntered();
    attributes.dtmAttribute = crds_dtmNull();
    return CStorePointServices::Current().StorePoint(point, 0, attributes, kNoLine) == 1 ? 1 : 0;
}

// The key is dropped together with the sketch, which makes the next DrawPartitionPreview open a
// new one. If the old key stayed, that preview would draw with the key of a cleared sketch. The
// key is reset even when there is no model.
void AppCogoServices::ClearPartitionPreview() {
    partitionSketch_ = 0;
    if (NDCModel* m = model()) m->ClearSketch(kPartitionSketch);
}

// Adds to the sketch and clears nothing itself. A caller that wants to replace a preview calls
// ClearPartitionPreview first, or the new marks join the old ones.
void AppCogoServices::DrawPartitionPreview(SegmentPnt* segment, const std::vector<Pnt>& marks) {
    NDCModel* m = model();
    CFigures* figures = GetFigures();
    if (!m) return;
    // Opened on first use and kept in partitionSketch_, so repeated previews share one sketch
    // until it is cleared.
    if (!partitionSketch_) partitionSketch_ = m->OpenSketch(kPartitionSketch);
    m->SetLineStyle(partitionSketch_, kPreviewColour, "----", kPreviewWeight);
    // The style set above has to come first, as the segment is drawn into the same sketch. A null
    // segment, or no figures, skips the line, but the marks below are still drawn.
    if (figures && segment) figures->DrawSegment(segment, long(partitionSketch_), 1);
    for (const Pnt& p : marks)
        m->InsertSketchMarker(partitionSketch_, &p, kMarkColour, NDCModel::kRingMarker, kMarkSize, kRimWidth,
                              kRimColour);
}
