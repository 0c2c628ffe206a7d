/*
 * Connects the offset and point tool bars to the frame, map, project, station set-up, stake
 * manager and receiver, and creates and starts these bars in their frame slots. Each service call
 * fetches its target from the application or the frame at that moment and stores nothing, so the
 * bars hold no pointers to parts that may come and go. A missing target gives 0, null or no
 * action. Starting a tool goes through the main frame, while the functions of the namespace at the
 * end work on the bars themselves. Sketch drawing needs a fixed order: open the sketch, keep its
 * key, then style and draw with that key.
 */
#include "program/app/AppOffsetPointTools.h"

#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/cogo/COffsetToolbar.h"
#include "program/cogo/CPointTool.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/gnss/G2.h"
#include "program/points/CFigureServices.h"
#include "program/points/CPointToolServices.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/stakeout/StkManager.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/ui/CMainFrame.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/FigInfo.h"

namespace {

// NotifyMeasuringBar posts this command to the Topo1 bar, so the number must match the one that
// bar handles.
constexpr UINT kCmdMeasuringBarStore = 1761;
// The seed button's receiver: a profile of this type whose correction mode holds this bit.
constexpr int kSeedProfileType = 32, kSeedProfileFlag = 4;

CMainFrame* frame() {
    return CMainFrame::Instance();
}

// Null without a frame, with an empty slot, or when the slot holds a bar of another class. Callers
// must test the result.
template <class Bar> Bar* frameBar(MainFrameBar slot) {
    CMainFrame* f = frame();
    return f ? dynamic_cast<Bar*>(f->GetBar(slot)) : nullptr;
}

CPointToolServices& pointStore() {
    return CPointToolServices::Current();
}

} // namespace

NDCModel* AppOffsetPointServices::model() const {
    return app_.GetNDCModel();
}

// 0 is also the answer without a frame, so it does not prove that a frame is in mode 0.
int AppOffsetPointServices::GetUIMode() {
    return frame() ? frame()->GetUIMode() : 0;
}

void AppOffsetPointServices::SetPickReceiver(Object* receiver) {
    if (CMainFrame* f = frame()) f->SetToolState(2, receiver);
}

void AppOffsetPointServices::ClearToolState() {
    if (CMainFrame* f = frame()) f->ClearToolState();
}

void AppOffsetPointServices::SetPrompt(const CString& text) {
    CFrameNeighbourServices::Current().SetPromptText(text, 0);
}

void AppOffsetPointServices::ClearSketch(const char* layer) {
    if (NDCModel* m = model()) m->ClearSketch(layer);
}

// A key of 0 means that there is no sketch. The style, line and marker methods below refuse that
// key, so a caller may pass the result on without testing it.
long AppOffsetPointServices::OpenSketch(const char* layer) {
    NDCModel* m = model();
    return m ? m->OpenSketch(layer) : 0;
}

long AppOffsetPointServices::SetLineStyle(long layer, int colourIndex, const char* pattern, int weight) {
    NDCModel* m = model();
    return m && layer ? m->SetLineStyle(layer, colourIndex, pattern, weight) : 0;
}

void AppOffsetPointServices::InsertStyledLine(long key, const Pnt& from, const Pnt& to, int colourIndex,
                                              const char* pattern, int weight, int arrow) {
    if (NDCModel* m = model(); m && key)
        m->InsertStyledLine(key, &from, &to, colourIndex, pattern, weight, arrow);
}

// The size loses its fraction on the way to the model: 4.9 is drawn as 4, and a value below 1
// becomes 0.
void AppOffsetPointServices::InsertSketchMarker(long key, const Pnt& at, int colourIndex, const char* symbol,
                                                double size, int rim, int rimColour) {
    if (NDCModel* m = model(); m && key)
        m->InsertSketchMarker(key, &at, colourIndex, symbol, int(size), rim, rimColour);
}

void AppOffsetPointServices::UpdateDisplay() {
    if (NDCView* view = app_.GetNDCView()) view->UpdateDisplay(0);
}

// Moves the map first and then zooms one step, with the single redraw last so that it shows the
// result of both.
void AppOffsetPointServices::ZoomToPoint(const Pnt& at) {
    NDCView* view = app_.GetNDCView();
    if (!view) return;
    view->PanToPoint(at, 0);
    view->ZoomStep(1);
    view->UpdateDisplay(0);
}

void AppOffsetPointServices::SetReady(int ready) {
    app_.SetStarted(ready);
}

// The frame's ActivateOffsetTool both starts and ends the tool: a first argument of 0 ends it
// here, and the 1 in the two methods below starts it. The last argument carries the wish to go
// back to the menu.
void AppOffsetPointServices::EndOffsetTool(int backToMenu) {
    if (CMainFrame* f = frame()) f->ActivateOffsetTool(0, nullptr, nullptr, 0, nullptr, backToMenu);
}

void AppOffsetPointServices::SelectLineFor(Object*) {
    // The frame picks the line first and starts the offset tool again on it.
    if (CMainFrame* f = frame()) f->ActivateOffsetTool(1, nullptr, nullptr, 1, nullptr, 1);
}

// Differs from SelectLineFor in the point alone; with a null point the two make the same call to
// the frame.
void AppOffsetPointServices::StartOffsetTool(const CgPoint* point) {
    if (CMainFrame* f = frame()) f->ActivateOffsetTool(1, nullptr, nullptr, 1, point, 1);
}

// The frame's current point is cleared while the tool is still on, and the tool is ended
// afterwards.
void AppOffsetPointServices::EndPointTool() {
    CMainFrame* f = frame();
    if (!f) return;
    f->ClearCurrentPoint();
    f->ActivatePointTool(0, nullptr);
}

void AppOffsetPointServices::StartInverseTool(CgPoint* from) {
    if (CMainFrame* f = frame()) f->ActivateInverseTool(1, from, nullptr, 0);
}

void AppOffsetPointServices::StartDrawTool(const Pnt& at) {
    if (CMainFrame* f = frame()) f->ActivateDrawTool(1, &at, nullptr);
}

CgPoint* AppOffsetPointServices::BrowsePoint() {
    return frame() ? frame()->DBFBrowseSelect(0) : nullptr;
}

// Needs a bar with a real window, since MFC asserts when a message is posted to a CWnd without
// one; a bar not yet created is simply not told. Posting lets the current handler finish before
// the measuring bar stores.
void AppOffsetPointServices::NotifyMeasuringBar() {
    CMainFrame* f = frame();
    CXGToolbar* bar = f ? f->GetBar(MainFrameBar::Topo1) : nullptr;
    if (bar && bar->GetSafeHwnd()) bar->PostMessage(WM_COMMAND, kCmdMeasuringBarStore, 0);
}

CFigures* AppOffsetPointServices::GetFigures() {
    return CFigureServices::Current().GetFigures();
}

void AppOffsetPointServices::SetCurrentAlignment(AlignmentQV* alignment) {
    if (CQuovaleDoc* doc = CQuovaleDoc::Current()) doc->SetCurrentAlignment(alignment);
}

int AppOffsetPointServices::EditPoint(Pnt& point, int flags) {
    return pointStore().EditPoint(point, flags, CString());
}

int AppOffsetPointServices::StoreNewPoint(Pnt& point, int role, int dtmAttribute) {
    return pointStore().StorePoint(point, role, dtmAttribute);
}

CString AppOffsetPointServices::GetNextPointId() {
    return pointStore().GetNextPointId();
}

void AppOffsetPointServices::SetNextPointId(const CString& stored) {
    pointStore().SetNextPointId(stored);
}

int AppOffsetPointServices::GetNextPoint(Pnt* point) {
    CSvPnts* store = CQuovaleDoc::CurrentPoints();
    return store ? store->GetNextPoint(point) : 0;
}

int AppOffsetPointServices::GetPrevPoint(Pnt* point) {
    CSvPnts* store = CQuovaleDoc::CurrentPoints();
    return store ? store->GetPrevPoint(point) : 0;
}

// The store is given the name, not the object, and finds the point itself. After a successful
// deletion do not count on the pointer still being valid.
int AppOffsetPointServices::DeletePoint(CgPoint* point) {
    return point ? pointStore().DeletePoint(point->getName()) : 0;
}

CTDSRaw* AppOffsetPointServices::GetRawFile() {
    return app_.GetRawFile();
}

// Belonging is decided by the parent, not by name: a point with the same name under another parent
// gives 0. The cast brings the points object to the Object base so that both addresses are of the
// same type.
int AppOffsetPointServices::IsProjectPoint(const Object* point) {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    return doc && point && point->getParent() == static_cast<Object*>(doc->DBFPointsBase()) ? 1 : 0;
}

int AppOffsetPointServices::ChooseGeodeticPoint(CgPoint** point, const CString& title) {
    CSvPnts* store = CQuovaleDoc::CurrentPoints();
    CgPointsQV* group = store ? store->GetPointGroup() : nullptr;
    return group ? group->ChoosePointFromList(point, 1, title) : 0;
}

// 1 is the occupied station, 2 the backsight and 0 neither. The comparison is by address, so a
// copy of the station point gives 0. The station is tested first, so a point in both roles gives
// 1.
int AppOffsetPointServices::StationRole(const CgPoint* point) {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    if (!controller || !point) return 0;
    const COrientate& setup = controller->GetSetup();
    if (setup.m_station == point) return 1;
    return setup.m_backsight == point ? 2 : 0;
}

// The set-up is reset before the drawing call, so the orientation is redrawn from the empty state
// and not from the old one.
void AppOffsetPointServices::ResetStationSetup() {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    if (!controller) return;
    controller->GetSetup().Reset();
    controller->DrawOrientation(nullptr);
}

int AppOffsetPointServices::IsDistoMode() {
    T2* driver = app_.GetT2();
    return driver ? driver->IsDistoMode() : 0;
}

int AppOffsetPointServices::ChooseStakeMode() {
    StkManager* stake = app_.GetStakeManager();
    return stake ? stake->StakingMenu() : 0;
}

void AppOffsetPointServices::StartStakeMode() {
    if (StkManager* stake = app_.GetStakeManager()) stake->StartStakeMode();
}

// The stake manager takes a pointer it may write through, so it gets a copy and the caller's const
// point stays as it is.
void AppOffsetPointServices::StakePoint(const Pnt& point) {
    Pnt staked = point;
    if (StkManager* stake = app_.GetStakeManager()) stake->StakePoint(&staked, 0);
}

// The type must match exactly, but the correction mode needs just the one bit: mode 6 contains the
// 4 and passes, mode 3 does not. A receiver that is not connected, or has no driver, gives 0
// before its profile is read.
int AppOffsetPointServices::OffersSeedPosition() {
    G2* g2 = app_.GetG2();
    if (!g2 || !g2->IsConnected() || !g2->Driver()) return 0;
    const structProfileG2& profile = g2->Profiles().CurrentProfile();
    return profile.profileType == kSeedProfileType && (profile.correctionMode & kSeedProfileFlag) ? 1 : 0;
}

// A driver may exist before the connection does, so the connection is tested too and a
// disconnected receiver gives null.
G2Base* AppOffsetPointServices::GetConnectedReceiver() {
    G2* g2 = app_.GetG2();
    return g2 && g2->IsConnected() ? g2->Driver() : nullptr;
}

namespace offsetpointbars {

std::unique_ptr<CXGToolbar> Create(MainFrameBar slot) {
    if (slot == MainFrameBar::Offset) return std::make_unique<COffsetToolbar>();
    if (slot == MainFrameBar::PointTool) return std::make_unique<CPointTool>();
    return nullptr;
}

// The result says that the slot belongs here, not that a tool was started: without a bar it is
// still true. A caller must not take true as proof of success.
bool Start(MainFrameBar slot, const ToolStart& start) {
    if (slot == MainFrameBar::Offset) {
        auto* bar = frameBar<COffsetToolbar>(slot);
        auto* figure = static_cast<FigInfo*>(const_cast<void*>(start.item));
        // Item2 must have become void* from an Object pointer, because the first cast trusts that
        // address. The second checks the class, so an object that is not an alignment arrives as
        // null. The figure and the point get no such check.
        auto* alignment = dynamic_cast<AlignmentQV*>(static_cast<Object*>(const_cast<void*>(start.item2)));
        // Item3 is read as a point only under option 1; with any other option it may hold
        // something else and is ignored.
        auto* point = start.option == 1 ? static_cast<CgPoint*>(const_cast<void*>(start.item3)) : nullptr;
        if (bar) bar->Start(figure, alignment, point);
        return true;
    }
    if (slot == MainFrameBar::PointTool) {
        auto* bar = frameBar<CPointTool>(slot);
        auto* point = const_cast<CgPoint*>(static_cast<const CgPoint*>(start.item));
        // Unlike the offset bar, this one needs its object: with a null point the bar is left as
        // it was.
        if (bar && point) bar->Start(point, start.item2);
        return true;
    }
    return false;
}

// Here only the offset slot is handled, by a last recalculation. The point tool's slot gets false,
// although Create and Start accept it.
bool End(MainFrameBar slot) {
    if (slot != MainFrameBar::Offset) return false;
    if (auto* bar = frameBar<COffsetToolbar>(slot)) bar->Recalculate(1);
    return true;
}

// Only a point tool that is shown follows: a hidden one would put its point's prompt on the map,
// where it stays once the staking is cancelled.
void FollowStakedPoint(CgPoint* point) {
    // The handle is tested before IsWindowVisible, as MFC needs a real window for that call. The
    // null second argument starts the bar with nothing but the point.
    if (auto* bar = frameBar<CPointTool>(MainFrameBar::PointTool);
        bar && point && bar->GetSafeHwnd() && bar->IsWindowVisible())
        bar->Start(point, nullptr);
}

} // namespace offsetpointbars
