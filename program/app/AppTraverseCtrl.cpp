/*
 * Passes calls from the measurement code and the start-up screens on to the running program's
 * objects: the point dialogs, the group code engine, the figures, the map and the measuring bar.
 * Targets are looked up afresh on each call rather than kept, and where a lookup finds nothing the
 * call does nothing or gives a neutral answer such as 0 or an empty string. The point id and
 * station set-up classes work towards the controller, which they reach through the application.
 * The staking classes hold no application reference and take the controller from its own
 * registration.
 */
#include "program/app/AppTraverseCtrl.h"

#include "outside/plgraphics/Graphics.h"
#include "platform/framework/FormatArg.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/points/CDlgEditPnts.h"
#include "program/points/CEdFcfDoc.h"
#include "program/points/CFigureServices.h"
#include "program/points/CFigures.h"
#include "program/points/CGroupCodeEngine.h"
#include "program/points/CGroupCodeServices.h"
#include "program/points/CGroupCodeToolbar.h"
#include "program/points/COffsets.h"
#include "program/points/CSaveRawHelper.h"
#include "program/points/CTopoToolbar1.h"
#include "program/projectmodel/StakingListQV.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/measure/CMultiSetScreensServices.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/screens/CT2DialogBar.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CEdFcfDocBase.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/FigInfo.h"

namespace {

constexpr UINT kBarRefresh = 1761;
constexpr int kImageOccupied = 2866;
constexpr int kSetupColourIndex = 8;

// Null covers two cases, no main frame yet and a bar of another type in the slot, so callers need
// one test only.
CTopoToolbar1* measuringBar() {
    CMainFrame* frame = CMainFrame::Instance();
    return frame ? dynamic_cast<CTopoToolbar1*>(frame->GetBar(MainFrameBar::Topo1)) : nullptr;
}

CGroupCodeEngine* engine() {
    return CGroupCodeServices::Current().GetEngine();
}

COffsets* runningOffsets() {
    return CGroupCodeServices::Current().GetRunningOffsets();
}

} // namespace

// The dialog edits the caller's point and shot in place. The sideshot value is read back whatever
// the result, while stored is written on both paths: the point's CgPoint after kStored, otherwise
// null. The caller therefore need not clear it first.
int AppTraverseCtrlServices::EditPoint(Pnt& point, int flags, Shot& shot, int& sideshot, CgPoint*& stored) {
    CDlgEditPnts dialog(AfxGetMainWnd());
    const int result = dialog.EditPoint(&point, flags, &shot, nullptr, CString());
    sideshot = dialog.sideshot;
    stored = result == kStored ? point.cgPoint : nullptr;
    return result;
}

// Keeps the same rule for stored as EditPoint. The helper's ownership passes to the application,
// so the caller's pointer is empty afterwards, and sideshot goes down by address for the
// application to fill.
int AppTraverseCtrlServices::StorePointWithAverage(std::unique_ptr<CSaveRawHelper> helper, Pnt& point,
                                                   int flags, Shot& shot, int& sideshot, CgPoint*& stored) {
    const int result =
        app_.StorePointWithAverage(std::move(helper), &point, flags, &shot, nullptr, CString(), &sideshot);
    stored = result == kStored ? point.cgPoint : nullptr;
    return result;
}

int AppTraverseCtrlServices::IsGroupCodeActive() {
    CGroupCodeEngine* codes = engine();
    return codes && codes->IsActive() ? 1 : 0;
}

CString AppTraverseCtrlServices::GetGroupCode() {
    CString code;
    if (CGroupCodeEngine* codes = engine()) codes->GetCurrentCode(code);
    return code;
}

void AppTraverseCtrlServices::SetGroupFigure(int number) {
    if (CGroupCodeEngine* codes = engine()) codes->SetPendingFigure(number);
}

// The engine hears of the store before the toolbar scrolls and redraws, so whatever the engine
// changes is in place when the bar is refreshed.
void AppTraverseCtrlServices::OnGroupPointStored() {
    if (CGroupCodeEngine* codes = engine()) codes->OnPointStored();
    if (CGroupCodeToolbar* bar = CGroupCodeServices::Current().GetVisibleToolbar()) {
        bar->ScrollToCurrent();
        bar->UpdateButtons();
        bar->RefreshPanel();
    }
}

namespace {

constexpr UINT kTextAddCode = 21264;

// A code without a definition of its own is offered for the project's feature library.
void offerCode(CEdFcfDocBase& library, const CString& code) {
    // Codes can be added here only to a CEdFcfDoc. Another kind of library, an empty code or a
    // code that already has its own definition ends the offer without a question.
    auto* codes = dynamic_cast<CEdFcfDoc*>(&library);
    if (!codes || code.IsEmpty() || library.FindFeatNotDefault(code)) return;
    const CString format = CString(CLoadStr(kTextAddCode));
    const CString question(FormatText(std::wstring_view(format.GetString()), code).c_str());
    // Only the answer 1 adds the code; with any other answer the library stays as it was.
    if (CPrompt(CString(), nullptr).AskYesNo(question) == 1) codes->AddCode(code);
}

} // namespace

// Returns the number of the figure the point went into, or 0 when there are no figures or AddPoint
// yields none. The current feature is used unless group codes are on and a library exists; then
// the library's entry for the code replaces it, whatever FindFeat returns.
int AppTraverseCtrlServices::AddToLinework(const Pnt& point, int lineCommand, const CString& code,
                                           int groupCodes) {
    CFigures* figures = CFigureServices::Current().GetFigures();
    if (!figures) return 0;
    FeatureControl* feature = app_.GetCurrentFeature();
    if (groupCodes)
        if (CEdFcfDocBase* library = CFigureServices::Current().GetFeatureLibrary()) {
            // The offer comes before the lookup, so a code the user has just accepted can be found
            // by FindFeat on the next line.
            offerCode(*library, code);
            feature = library->FindFeat(code);
        }
    FigInfo* figure = figures->AddPoint(point, lineCommand, feature, figures->GetActiveFigure(), 0);
    return figure ? figure->figNum : 0;
}

void AppTraverseCtrlServices::SetupStation(int code) {
    if (TraverseCtrl* controller = app_.GetTraverseCtrl()) controller->SetupStation(code);
}

void AppTraverseCtrlServices::SetActiveFigure(int number) {
    if (CFigures* figures = CFigureServices::Current().GetFigures()) figures->SetActiveFigure(number);
}

int AppTraverseCtrlServices::HasRunningOffsets() {
    COffsets* offsets = runningOffsets();
    return offsets ? offsets->HasOffsets(COffsets::kTotalStation) : 0;
}

int AppTraverseCtrlServices::AreOffsetsOneShot() {
    COffsets* offsets = runningOffsets();
    return offsets ? offsets->IsRunning() : 0;
}

void AppTraverseCtrlServices::SwitchOffsetsOff() {
    if (COffsets* offsets = runningOffsets()) offsets->SetRunningState(COffsets::kOff);
}

int AppTraverseCtrlServices::UsesLegacyBitmaps() {
    return app_.IsHD_UseLegacyBitmap();
}

int AppTraverseCtrlServices::HasMapView() {
    return app_.GetNDCView() && app_.GetNDCModel() ? 1 : 0;
}

// The camera target is measured from the model's origin, so the origin is added back to give
// project coordinates. With an origin easting of 5000, a target x of 20 and a width of 100, the
// area runs from 4970 to 5070 east. When the result is 0 the four outputs are left untouched.
int AppTraverseCtrlServices::GetVisibleArea(double& minEast, double& minNorth, double& maxEast,
                                            double& maxNorth) {
    NDCView* view = app_.GetNDCView();
    NDCModel* model = app_.GetNDCModel();
    if (!view || !model) return 0;
    float width = 0, height = 0;
    plg::Point target{};
    view->GetCameraState(width, height, target);
    // A view without extent would give a rectangle collapsed to a line or point, so it counts as
    // no area.
    if (width <= 0 || height <= 0) return 0;
    minEast = model->OriginEasting() + target.x - width / 2;
    maxEast = model->OriginEasting() + target.x + width / 2;
    minNorth = model->OriginNorthing() + target.y - height / 2;
    maxNorth = model->OriginNorthing() + target.y + height / 2;
    return 1;
}

// The set-up layer is a sketch of its own, emptied and drawn afresh each time.
void AppTraverseCtrlServices::DrawSetup(const SetupDrawing& drawing) {
    NDCView* view = app_.GetNDCView();
    NDCModel* model = app_.GetNDCModel();
    if (!view || !model) return;
    // The sketch is opened before the kind is acted on, so kind 0 leaves the layer empty and the
    // update at the end takes the former drawing off the screen.
    const NDCModel::Key key = model->OpenSketch(kSetupSketch);
    if (key && drawing.kind != 0) {
        // Everything up to CloseSegment is inserted into this segment, so an early return in
        // between would leave it open.
        model->OpenSegmentByKey(key);
        const Pnt occupied(drawing.occupiedEast, drawing.occupiedNorth, drawing.occupiedElevation);
        const Pnt other(drawing.otherEast, drawing.otherNorth, drawing.otherElevation);
        model->InsertImageMarker(occupied, kImageOccupied, 1);
        // Only kind 1 marks the far end with an image; any other nonzero kind still gets the line
        // to it.
        if (drawing.kind == 1) model->InsertImageMarker(other, drawing.backsightImage, 1);
        // InsertLine takes neither pattern nor colour as an argument, so both are set ahead of it.
        plg::SetLinePattern("....");
        model->SetColorIndex("lines", kSetupColourIndex);
        model->InsertLine(&occupied, &other, 1);
        model->CloseSegment();
    }
    view->UpdateDisplay(0);
}

void AppTraverseCtrlServices::ShowBarPointId(const CString& id, int sendCommand) {
    if (CTopoToolbar1* bar = measuringBar()) bar->SetPointId(id, sendCommand);
}

// SendMessage returns only after the bar has handled the command, so the caller can count on the
// refresh having run.
void AppTraverseCtrlServices::RefreshBar() {
    if (CTopoToolbar1* bar = measuringBar()) bar->SendMessage(WM_COMMAND, kBarRefresh, 0);
}

void AppTraverseCtrlServices::HandSetShot(const Pnt& point) {
    CMultiSetScreensServices::Current().WriteRawRecords(point);
}

// The controller's id takes precedence. The base class works one out from the store when there is
// no controller or when the controller's id is empty.
CString AppPointIdServices::GetNextPointId(const CProjectPointStore& store) {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    const CString next = controller ? controller->GetNextPointId() : CString();
    return next.IsEmpty() ? CPointIdServices::GetNextPointId(store) : next;
}

void AppPointIdServices::SetNextPointId(const CString& storedId) {
    if (TraverseCtrl* controller = app_.GetTraverseCtrl()) controller->SetNextPointId(storedId, 0, 1);
}

void AppPointIdServices::ResetNextPointId() {
    if (TraverseCtrl* controller = app_.GetTraverseCtrl()) controller->ResetNextPointId();
}

// May be null, so the callers test it before use.
TraverseCtrl* AppStationSetup::controller() {
    return app_.GetTraverseCtrl();
}

int AppStationSetup::GetUseAssistantOnOpen() {
    return controller() ? controller()->GetUseAssistantOnOpen() : 0;
}

// Without a controller the base class's answer is used here, not the 0 that the neighbouring
// questions give.
int AppStationSetup::GetShowUseLastSetup() {
    return controller() ? controller()->GetShowUseLastSetup() : CStationSetupServices::GetShowUseLastSetup();
}

void AppStationSetup::SetShowUseLastSetup(int on) {
    if (controller()) controller()->SetShowUseLastSetup(on);
}

void AppStationSetup::ResetController() {
    if (controller()) controller()->ResetJob();
}

void AppStationSetup::ResetNextPointId() {
    if (controller()) controller()->ResetNextPointId();
}

void AppStationSetup::DrawOrientation() {
    if (controller()) controller()->DrawOrientation();
}

// Asks only whether a station point is set; IsSetupComplete leaves the fuller question to the
// set-up itself.
int AppStationSetup::HasOccupiedPoint() {
    return controller() && controller()->GetSetup().m_station ? 1 : 0;
}

int AppStationSetup::IsSetupComplete() {
    return controller() ? controller()->GetSetup().IsComplete(1) : 0;
}

void AppStationSetup::SetBarMode(int mode) {
    CMeasuringBarServices::Current().SetMode(mode);
}

// A temporary is enough because AppStakeSetup has no state of its own and finds the controller by
// its registration.
void AppStationSetup::ForgetSetup() {
    AppStakeSetup().ClearStationSetup();
}

int AppStakeSetup::AddToStakingList(CgPoint& point) {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    StakingListQV* list = doc ? doc->GetStakingList() : nullptr;
    return list ? list->AddPoint(&point, nullptr) : 0;
}

int AppStakeSetup::IsOccupiedPoint(const CString& id) {
    TraverseCtrl* controller = TraverseCtrl::Registered();
    return controller ? controller->IsStationPoint(id) : 0;
}

int AppStakeSetup::IsBacksightPoint(const CString& id) {
    TraverseCtrl* controller = TraverseCtrl::Registered();
    return controller ? controller->IsBacksightPoint(id) : 0;
}

// The reset is made on a copy that goes back through SetSetup, so the controller itself takes in
// the cleared set-up.
void AppStakeSetup::ClearStationSetup() {
    TraverseCtrl* controller = TraverseCtrl::Registered();
    if (!controller) return;
    COrientate setup = controller->CopySetup();
    setup.Reset();
    controller->SetSetup(setup);
}

int AppStakeListSetup::IsStationPoint(const CString& id) {
    TraverseCtrl* controller = TraverseCtrl::Registered();
    return controller ? controller->IsStationPoint(id) : 0;
}

// An empty string stands both for no controller and for a set-up without a station.
CString AppStakeListSetup::OccupiedPointId() {
    TraverseCtrl* controller = TraverseCtrl::Registered();
    const CgPoint* station = controller ? controller->GetSetup().m_station : nullptr;
    return station ? station->getName() : CString();
}

// The cast is there because DetermineListIcon takes a non-const pointer.
int AppStakeListSetup::PointIcon(const CgPoint& point) {
    TraverseCtrl* controller = TraverseCtrl::Registered();
    return controller ? controller->DetermineListIcon(const_cast<CgPoint*>(&point)) : 0;
}

void AppStationSetup::RunBarMode(int mode, const CString& text) {
    if (CT2DialogBar* bar = CT2DialogBar::Instance()) bar->RunMeasurementMode(mode, text);
}

void AppStationSetup::RelayoutBar() {
    if (CT2DialogBar* bar = CT2DialogBar::Instance()) bar->Attach();
}

// Only the id of the occupied point is used, not its coordinates. A scratch COrientate turns the
// id into the station pointer the controller expects, and it stays alive until the call has
// returned.
void AppStationSetup::SetupStation(int code, const Pnt& occupied) {
    TraverseCtrl* c = controller();
    if (!c) return;
    COrientate lookUp;
    lookUp.SetStationPoint(occupied.GetIdTxt());
    c->SetupStation(code, nullptr, nullptr, lookUp.m_station);
}
