/*
 * Connects the traverse tools to the map model and view, the point store, the controller and the
 * main frame, and creates and starts the three toolbars that use them. Sketch drawing depends on
 * order: OpenSketch keeps a key in sketch_, the marker, line and circle calls draw into it, and
 * ClearSketch drops it. Map picks go through one receiver shared by the whole program. Drawing and
 * clearing skip their work when the map is absent, as the frame calls do without a main frame.
 */
#include "program/app/AppTraverseTools.h"

#include "platform/framework/CWinApp.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/points/CPointToolServices.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/tools/COffsetX.h"
#include "program/totalstation/tools/CResectionToolbar.h"
#include "program/totalstation/tools/CTravIntersect.h"
#include "program/ui/CMainFrame.h"
#include "shared-library/model/CgPoint.h"

namespace {

constexpr const char* kDashed = "----";
constexpr int kSketchColour = 1;
constexpr int kConstructionColour = 1;
// The last layer is included in the loop that clears them, so 2 means the three layers 0, 1 and 2.
constexpr int kLastConstructionLayer = 2;

// The pick tool's callback takes no context: the pending receiver waits here.
CTraverseToolServices::PickCallback& pending() {
    // One receiver exists for the program, built on first use, so a new pick replaces the receiver
    // of the one before.
    static CTraverseToolServices::PickCallback receiver;
    return receiver;
}

// The receiver is copied before it is called, so it can start another pick, which overwrites the
// pending one, without destroying itself while it runs. An empty receiver ignores the pick.
void deliver(int code, CgPoint* point) {
    if (auto receiver = pending()) receiver(code, point);
}

CMainFrame* frame() {
    return CMainFrame::Instance();
}

} // namespace

// Hands out a reference, not a copy, and falls back to the base class's state when there is no
// controller.
TscStat& AppTraverseToolServices::GetState() {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    return controller ? controller->GetState() : CTraverseToolServices::GetState();
}

// The tool gets a copy, so its changes do not reach the controller. On 0 the caller's setup is
// left as it was.
int AppTraverseToolServices::GetSetup(COrientate& setup) {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    if (!controller) return 0;
    setup = controller->CopySetup();
    return 1;
}

CgPoint* AppTraverseToolServices::GetPoint(const CString& id) {
    CSvPnts* store = CQuovaleDoc::OpenPoints();
    return store ? store->GetPoint(id) : nullptr;
}

// With no open store or no point group the visitor is not called at all.
void AppTraverseToolServices::ForEachPoint(const std::function<void(CgPoint&)>& visit) {
    CSvPnts* store = CQuovaleDoc::OpenPoints();
    CgPointsQV* group = store ? store->GetPointGroup() : nullptr;
    if (group) group->GetPointMap().ForEach([&](const CString&, CgPoint* point) { visit(*point); });
}

CTDSRaw* AppTraverseToolServices::GetRawFile() {
    return app_.GetRawFile();
}

int AppTraverseToolServices::EditPoint(Pnt& point, int flags) {
    return CPointToolServices::Current().EditPoint(point, flags, CString());
}

void AppTraverseToolServices::AppendCogoHistory(const CString& text) {
    app_.AppendCogoHistory(text.GetString());
}

NDCModel* AppTraverseToolServices::model() const {
    return app_.GetNDCModel();
}

NDCView* AppTraverseToolServices::view() const {
    return app_.GetNDCView();
}

void AppTraverseToolServices::DrawConstructionLine(const Pnt& from, const Pnt& to, int type, int sublayer) {
    if (NDCModel* m = model()) m->DrawConstructionLine(&from, &to, kConstructionColour, type, sublayer);
}

void AppTraverseToolServices::ClearConstructionLines(int sublayer) {
    if (NDCModel* m = model()) m->ClearConstructionLines(sublayer);
}

void AppTraverseToolServices::ClearAllConstructionLines() {
    for (int layer = 0; layer <= kLastConstructionLayer; ++layer)
        ClearConstructionLines(layer);
}

// The key is dropped whatever the name and even without a model, so the sketch calls draw nothing
// until OpenSketch is called again.
void AppTraverseToolServices::ClearSketch(const char* name) {
    if (NDCModel* m = model()) m->ClearSketch(name);
    sketch_ = 0;
}

// Must come before the sketch calls, which skip drawing while the key is 0.
void AppTraverseToolServices::OpenSketch(const char* name) {
    if (NDCModel* m = model()) sketch_ = m->OpenSketch(name);
}

void AppTraverseToolServices::SketchMarker(const Pnt& at, int colourIndex, int size) {
    if (NDCModel* m = model(); m && sketch_)
        m->InsertSketchMarker(sketch_, &at, colourIndex, NDCModel::kRingMarker, size, 0, 0);
}

void AppTraverseToolServices::SketchLine(const Pnt& from, const Pnt& to, int colourIndex, int arrow) {
    if (NDCModel* m = model(); m && sketch_)
        m->InsertStyledLine(sketch_, &from, &to, colourIndex, kDashed, 1, arrow);
}

// The circle is drawn as two half arcs, since one arc with equal ends would not define its sweep.
// For a centre at 100 east and a radius of 25 the ends lie at 75 and 125 east; swapping them with
// all else equal gives the other half.
void AppTraverseToolServices::SketchCircle(const Pnt& centre, double radius) {
    NDCModel* m = model();
    if (!m || !sketch_) return;
    const Pnt west(centre.east - radius, centre.north, centre.elev);
    const Pnt east(centre.east + radius, centre.north, centre.elev);
    m->InsertArc(sketch_, &west, &east, &centre, 0, kSketchColour, kDashed, 1, 0);
    m->InsertArc(sketch_, &east, &west, &centre, 0, kSketchColour, kDashed, 1, 0);
}

// The label flag and the text pointer go together: an empty label passes 0 and null, any other
// passes 1 and the text.
void AppTraverseToolServices::InsertMarker(const Pnt& at, int image, int kind, const CString& label) {
    if (NDCModel* m = model())
        m->InsertPoint(at, image, kind, label.IsEmpty() ? 0 : 1,
                       label.IsEmpty() ? nullptr : label.GetString(), UNDEFINED_VALUE, UNDEFINED_VALUE, 0);
}

void AppTraverseToolServices::ClearMarkers(int kind) {
    if (NDCModel* m = model()) m->ClearMarkers(kind);
}

void AppTraverseToolServices::UpdateDisplay() {
    if (NDCView* v = view()) v->UpdateDisplay(0);
}

void AppTraverseToolServices::SetPromptText(const CString& text) {
    CPointToolServices::Current().SetPromptText(text);
}

void AppTraverseToolServices::SetToolState(int state, Object* receiver) {
    if (CMainFrame* f = frame()) f->SetToolState(state, receiver);
}

void AppTraverseToolServices::ClearToolState() {
    if (CMainFrame* f = frame()) f->ClearToolState();
}

void AppTraverseToolServices::SelectPointInMap(const CString& prompt, const CString& id,
                                               PickCallback callback) {
    CMainFrame* f = frame();
    if (!f) return;
    // The receiver is put in place before the tool starts, so a pick reported at once finds it.
    // Without a main frame the method has already returned and the callback is dropped uncalled.
    pending() = std::move(callback);
    f->ActivateSelectPointTool(1, prompt.GetString(), id.IsEmpty() ? nullptr : id.GetString(), &deliver, 0,
                               nullptr, 0);
}

void AppTraverseToolServices::EndPointSelection() {
    if (CMainFrame* f = frame()) f->ActivateSelectPointTool(0, nullptr, nullptr, nullptr, 0, nullptr, 0);
}

int AppTraverseToolServices::GetUIMode() {
    CMainFrame* f = frame();
    return f ? f->GetUIMode() : 0;
}

int AppTraverseToolServices::IsLandscapeScreen() {
    return CPointToolServices::Current().IsLandscapeScreen();
}

void AppTraverseToolServices::ShowViewControl() {
    if (CMainFrame* f = frame()) f->ShowViewControl(1);
}

void AppTraverseToolServices::EndTraverseTool() {
    if (CMainFrame* f = frame()) f->ActivateTravIntersectTool(0);
}

void AppTraverseToolServices::EndOffsetIntersection() {
    if (CMainFrame* f = frame()) f->ActivateOffsetIntersection(0);
}

// The command is posted, not sent, so it waits in the message queue and the calling tool can
// finish its own work first.
void AppTraverseToolServices::PostProgramMenu() {
    if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, CMainFrame::kCmdProgramMenu, 0);
}

namespace traversebars {

// The caller owns the new bar. Null means the slot is not one of these three.
std::unique_ptr<CXGToolbar> Create(MainFrameBar slot) {
    if (slot == MainFrameBar::Traverse) return std::make_unique<CTravIntersect>();
    if (slot == MainFrameBar::RunningOffset) return std::make_unique<COffsetX>();
    if (slot == MainFrameBar::Resection) return std::make_unique<CResectionToolbar>();
    return nullptr;
}

// True says that the slot belongs to these tools, not that a bar was started: a missing bar or one
// of another type is passed over and the result is still 1. For other slots it returns false and
// leaves the result unwritten. The result pointer must not be null, as it is written without a
// test.
bool Start(MainFrameBar slot, int* result) {
    CMainFrame* f = frame();
    CXGToolbar* bar = f ? f->GetBar(slot) : nullptr;
    if (slot == MainFrameBar::Traverse) {
        if (auto* traverse = dynamic_cast<CTravIntersect*>(bar)) traverse->Activate();
        *result = 1;
        return true;
    }
    if (slot == MainFrameBar::RunningOffset) {
        if (auto* offsets = dynamic_cast<COffsetX*>(bar)) offsets->Start();
        *result = 1;
        return true;
    }
    if (slot == MainFrameBar::Resection) {
        if (auto* resection = dynamic_cast<CResectionToolbar*>(bar)) resection->Activate();
        *result = 1;
        return true;
    }
    return false;
}

} // namespace traversebars
