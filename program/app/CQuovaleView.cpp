/*
 * Runs the map window: it paints the map or a placeholder, and passes mouse input to the operator
 * that the map view currently holds. The map view belongs to the application and is created on the
 * first activation, so the methods that need it fetch it through map() and cope with null.
 * Starting a camera tool replaces the current operator, and ending it puts back one for the last
 * pick mode. The tool mode and pick mode kept here also choose the cursor. A middle-button drag
 * pans through a separate operator, so the tool in use stays in place.
 */
#include "program/app/CQuovaleView.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/Cursor.h"
#include "platform/framework/SysColor.h"
#include "platform/framework/TextPlace.h"
#include "platform/framework/WindowApi.h"
#include "platform/framework/WindowMessages.h"
#include "program/app/CMapLabelWindow.h"
#include "program/app/CQuovaleApp.h"
#include "program/drawing/HEventInfo.h"
#include "program/drawing/NDCView.h"
#include "program/map/HOpCameraZoomBox.h"
#include "program/map/NDCOpCameraOrbit.h"
#include "program/map/NDCOpCameraPan.h"
#include "program/map/NDCOpCameraZoom.h"
#include "program/map/NDCOpCameraZoomBox.h"
#include "program/map/NDCOpSelectAperture.h"
#include "program/map/NDCOpSelectArea.h"
#include "program/ui/CFrameNeighbourServices.h"
#include "program/ui/CMainFrame.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

CQuovaleView* theView = nullptr;

constexpr int kTextOrbit = 22162;
constexpr int kTextPan = 22156;
constexpr int kTextZoom = 22157;
constexpr int kTextZoomBoxPlan = 22158;
constexpr int kTextZoomBox = 22159;
constexpr int kPlanView = 2;
constexpr int kPickForSelectPoint = 2;
// The same bit as MK_MBUTTON in the Windows headers.
constexpr WPARAM kMiddleButton = 0x0010;

// Any message that is not one of the four button messages is taken as a move, and the key flags
// then tell a drag from a plain move. The left button wins when both are held: flags 0x0011 give
// LButtonDownAndMove.
HEventType eventType(UINT msg, WPARAM wp) {
    switch (msg) {
    case WM_LBUTTONDOWN:
        return HEventType::LButtonDown;
    case WM_LBUTTONUP:
        return HEventType::LButtonUp;
    case WM_MBUTTONDOWN:
        return HEventType::MButtonDown;
    case WM_MBUTTONUP:
        return HEventType::MButtonUp;
    default:
        if (wp & MK_LBUTTON) return HEventType::LButtonDownAndMove;
        if (wp & kMiddleButton) return HEventType::MButtonDownAndMove;
        return HEventType::MouseMove;
    }
}

} // namespace

CQuovaleView::CQuovaleView() {
    theView = this;
    mapMessages();
}

CQuovaleView::~CQuovaleView() {
    // Cleared only by the view that is registered, so an older view destroyed after a newer one
    // was made does not unregister the newer one.
    if (theView == this) theView = nullptr;
}

CQuovaleView* CQuovaleView::Instance() {
    return theView;
}

// A non-null result also proves that the application exists; OnDraw and paint rely on this when
// they use app after testing only the view.
NDCView* CQuovaleView::map() const {
    CQuovaleApp* app = CQuovaleApp::Current();
    return app ? app->GetNDCView() : nullptr;
}

void CQuovaleView::mapMessages() {
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        paint();
        return 0;
    });
    MapMessage(WM_SETCURSOR, [this](WPARAM wp, LPARAM lp) { return onSetCursor(wp, lp); });
    for (UINT msg : {WM_LBUTTONDOWN, WM_LBUTTONUP})
        MapMessage(msg, [this, msg](WPARAM wp, LPARAM lp) { return onButton(msg, wp, lp); });
    for (UINT msg : {WM_MBUTTONDOWN, WM_MBUTTONUP})
        MapMessage(msg, [this, msg](WPARAM wp, LPARAM lp) { return onMiddleButton(msg, wp, lp); });
    MapMessage(WM_MOUSEMOVE, [this](WPARAM wp, LPARAM lp) { return onMouseMove(wp, lp); });
    MapMessage(WM_GETTEXTITEMS, [this](WPARAM, LPARAM lp) { return textItems(lp); });
    // The stake view lies over the map and follows it.
    for (UINT msg : {WM_SIZE, WM_MOVE})
        MapMessage(msg, [this](WPARAM, LPARAM) {
            CMainFrame* frame = CMainFrame::Instance();
            if (frame && frame->GetSafeHwnd() && frame->IsStakeViewShown() == 1)
                CFrameNeighbourServices::Current().PostStakeViewUpdate();
            // Size and move still get their default handling, whether or not the stake view was
            // told.
            return Default();
        });
}

// The map's texts as its last drawing placed them, for the layout check: their sizes and overlaps.
LRESULT CQuovaleView::textItems(LPARAM lp) const {
    NDCView* view = map();
    if (!view || !lp) return 0;
    // The message carries a plain pointer, so the sender must be in this process and keep the
    // vector alive during the call. Items are appended; what the vector already holds stays.
    auto* items = reinterpret_cast<std::vector<TextItem>*>(lp);
    const std::vector<TextItem> drawn = NDCView::DrawnTextItems(view->GetWindowKey());
    items->insert(items->end(), drawn.begin(), drawn.end());
    for (const MapLabel& label : CMapLabelWindow::DrawnLabels()) {
        TextItem item;
        item.text = label.text;
        item.place.box = label.box;
        item.place.charHeight = label.charHeight;
        items->push_back(item);
    }
    return 1;
}

void CQuovaleView::OnActivateView(BOOL activate, CView* activated, CView* deactivated) {
    // The map view needs this window's handle, which does not exist yet in the constructor, so its
    // creation waits for the first activation. The flag is cleared first, so later activations
    // skip it.
    if (firstActivation_ == 1 && activate) {
        firstActivation_ = 0;
        createGraphicsView();
    }
    CView::OnActivateView(activate, activated, deactivated);
}

void CQuovaleView::createGraphicsView() {
    CQuovaleApp* app = CQuovaleApp::Current();
    if (app && !app->GetNDCView()) app->CreateMapView(GetSafeHwnd());
}

void CQuovaleView::OnDraw(CDC* dc) {
    NDCView* view = map();
    CQuovaleApp* app = CQuovaleApp::Current();
    if (view && app->IsProjectOpened() && app->IsReady()) {
        view->DrawFrame(dc);
        return;
    }
    CRect r;
    GetClientRect(&r);
    dc->FillSolidRect(&r, RGB(255, 255, 255));
    // A project that is open but not ready yet shows plain white, without the text.
    if (app && app->IsProjectOpened()) return;
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
    dc->DrawText(CString(L"No project open"), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// A ready map draws itself anew into the window, its text passes included.
void CQuovaleView::paint() {
    CQuovaleApp* app = CQuovaleApp::Current();
    NDCView* view = map();
    const bool mapReady = view && app->IsProjectOpened() && app->IsReady();
    {
        // The inner scope matters even when nothing is drawn through dc: its destructor ends the
        // paint and validates the window before UpdateDisplay draws. Without that, Windows would
        // keep sending WM_PAINT.
        CPaintDC dc(this);
        if (!mapReady) {
            OnDraw(&dc);
            return;
        }
    }
    view->UpdateDisplay(1);
}

// Both modes are recorded before the map is looked up, so the cursor and a later EndCameraTool use
// them even if no operator could be set. Modes 0 to 5 and 10 pick with an aperture, 6 to 8 with an
// area; a negative mode is recorded but sets no operator.
void CQuovaleView::SetPickOperator(int pickMode) {
    toolMode_ = kToolPick;
    pickMode_ = pickMode;
    NDCView* view = map();
    if (!view || pickMode < 0) return;
    HBaseOperator* op = nullptr;
    if (pickMode <= 5 || pickMode == 10)
        op = new NDCOpSelectAperture(view, pickMode);
    else if (pickMode <= 8)
        op = new NDCOpSelectArea(view, pickMode);
    // Modes 9 and above 10 keep the operator in place.
    if (op) view->SetCurrentOperator(op);
}

void CQuovaleView::EndCameraTool() {
    if (NDCView* view = map()) {
        view->SetOperatorCode(kStateNone);
        view->SetPromptText(L"", 0);
        CString label;
        float centre = 0;
        view->DrawScaleBar(label, centre);
    }
    // The camera tools never change pickMode_, so this returns to the picking that was in force
    // before them.
    SetPickOperator(pickMode_);
}

// Callers must have checked map(), as the view is used here without a test. A toolMode of 0 leaves
// toolMode_ as it was, which OrbitTool uses, so the cursor during an orbit still follows the
// earlier mode.
void CQuovaleView::startCameraTool(HBaseOperator* op, int state, int toolMode, int promptText) {
    NDCView* view = map();
    view->SetCurrentOperator(op);
    view->SetOperatorCode(state);
    if (toolMode) toolMode_ = toolMode;
    view->SetPromptText(CLoadStr(UINT(promptText)).GetString(), 0);
}

void CQuovaleView::OrbitTool(int on) {
    NDCView* view = map();
    if (!view) return;
    if (on != 1) {
        EndCameraTool();
        return;
    }
    startCameraTool(new NDCOpCameraOrbit(view), kStateOrbit, 0, kTextOrbit);
    // EndCameraTool does not touch the projection; ShowProject sets it to orthographic.
    view->SetProjMode(HBaseView::ProjPerspective);
}

void CQuovaleView::PanTool(int on) {
    NDCView* view = map();
    if (!view) return;
    // Any value but 0 starts panning, while the other tools start only on 1.
    if (on == 0) {
        EndCameraTool();
        return;
    }
    startCameraTool(new NDCOpCameraPan(view), kToolPan, kToolPan, kTextPan);
}

void CQuovaleView::ZoomTool(int on) {
    NDCView* view = map();
    if (!view) return;
    if (on != 1) {
        EndCameraTool();
        return;
    }
    startCameraTool(new NDCOpCameraZoom(view), kToolZoom, kToolZoom, kTextZoom);
}

void CQuovaleView::ZoomWindowTool(int on) {
    NDCView* view = map();
    if (!view) return;
    if (on != 1) {
        EndCameraTool();
        return;
    }
    // The plan view has its own zoom box operator and prompt, but both branches set the same tool
    // mode and so give the same cursor.
    if (view->GetViewMode() == kPlanView)
        startCameraTool(new NDCOpCameraZoomBox(view), kToolZoomWindow, kToolZoomWindow, kTextZoomBoxPlan);
    else
        startCameraTool(new HOpCameraZoomBox(view), kToolZoomWindow, kToolZoomWindow, kTextZoomBox);
}

void CQuovaleView::ShowProject() {
    NDCView* view = map();
    if (!view) return;
    // The camera is saved before the standard view replaces it, so that ZoomHistory can bring it
    // back. The first call has no earlier view worth keeping and saves nothing.
    if (firstShowProject_)
        firstShowProject_ = 0;
    else
        ZoomHistory(1);
    view->SetProjMode(HBaseView::ProjOrthographic);
    view->SetStandardView(kPlanView);
    view->RefreshRotation();
    view->RefreshArrow();
    view->SetPromptText(L"", 0);
    view->UpdateDisplay(1);
    CMainFrame* frame = CMainFrame::Instance();
    if (!frame || frame->GetUIMode() != CMainFrame::kModeSelectPoint) {
        EndCameraTool();
        return;
    }
    // Set directly rather than through EndCameraTool, which would bring back the earlier pick mode
    // instead of the one for selecting a point.
    toolMode_ = kToolPick;
    pickMode_ = kPickForSelectPoint;
    view->SetCurrentOperator(new NDCOpSelectAperture(view, kPickForSelectPoint));
}

// Works as a stack of cameras with historyIndex_ at the newest entry: 1 pushes the current camera,
// any other value goes back to the newest saved one and drops it.
void CQuovaleView::ZoomHistory(int push) {
    NDCView* view = map();
    if (!view) return;
    if (push == 1) {
        // When full, the oldest entry is lost. With a size of 3 and the index at 2, the increment
        // gives 3, entries 1 and 2 move down to 0 and 1, and the new camera goes into 2.
        if (++historyIndex_ == kHistorySize) {
            std::move(history_.begin() + 1, history_.end(), history_.begin());
            historyIndex_ = kHistorySize - 1;
        }
        plg::Point position, target;
        float width = 0, height = 0;
        view->GetCamera(position, target, width, height);
        // The order is fixed, because the way back reads it by index: 0 to 2 position, 3 to 5
        // target, 6 width, 7 height.
        history_[size_t(historyIndex_)] = {position.x, position.y, position.z, target.x,
                                           target.y,   target.z,   width,      height};
        return;
    }
    // Index -1 means that nothing is saved, and going back then does nothing.
    if (historyIndex_ < 0 || historyIndex_ >= kHistorySize) return;
    const Camera& c = history_[size_t(historyIndex_)];
    view->SetCamera(plg::Point{c[0], c[1], c[2]}, plg::Point{c[3], c[4], c[5]}, c[6], c[7]);
    view->UpdateDisplay(1);
    --historyIndex_;
}

void CQuovaleView::SetPickedPoint(CgPoint* point) {
    // Null is ignored, so the last picked point stays.
    if (point) pickedPoint_ = point;
}

void CQuovaleView::SetTapPosition(const POINT* position) {
    if (position) tap_ = *position;
}

// The pan tool is tested first, since a nonzero pick mode stays set while a camera tool runs and
// would otherwise give the cross. TRUE tells Windows that the cursor is set and stops further
// handling.
LRESULT CQuovaleView::onSetCursor(WPARAM wp, LPARAM lp) {
    if (toolMode_ == kToolPan) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
        return TRUE;
    }
    if (toolMode_ == kToolZoom || toolMode_ == kToolZoomWindow || pickMode_ != 0) {
        ::SetCursor(::LoadCursor(nullptr, IDC_CROSS));
        return TRUE;
    }
    return Default();
}

// The event goes to the operator; 1 when there was one.
int CQuovaleView::sendToOperator(HBaseOperator* op, UINT msg, WPARAM wp, LPARAM lp) {
    NDCView* view = map();
    if (!view || !op) return 0;
    HEventInfo event(view);
    // The coordinates are read as signed: during a capture the mouse can be left of or above the
    // window, and a low word of 0xFFFB must give -5, not 65531.
    event.SetPoint(eventType(msg, wp), GET_X_LPARAM(lp), GET_Y_LPARAM(lp),
                   NDCView::MapMouseFlags(unsigned(wp)));
    // op is not touched after this call, as handling the event may replace the operator.
    op->HandleMouseEvent(event);
    return 1;
}

LRESULT CQuovaleView::onButton(UINT msg, WPARAM wp, LPARAM lp) {
    NDCView* view = map();
    if (!view) return 0;
    HBaseOperator* op = view->GetOperator();
    const bool down = msg == WM_LBUTTONDOWN;
    const int wasDown = leftDown_;
    leftDown_ = down ? 1 : 0;
    // With no operator, a press gets default handling, and so does the release that follows it. A
    // release whose press this window never saw is swallowed.
    if (!op) return down || wasDown ? Default() : 0;
    // Capture brings the release here even if the mouse has left the window by then. It is given
    // up below only if this window still holds it.
    if (down && op->GetDoCapture()) SetCapture();
    if (!down && ::GetCapture() == GetSafeHwnd()) ::ReleaseCapture();
    // The operator may replace itself; the view holds the one to call.
    sendToOperator(op, msg, wp, lp);
    return 0;
}

LRESULT CQuovaleView::onMouseMove(WPARAM wp, LPARAM lp) {
    NDCView* view = map();
    if (!view) return 0;
    // During a middle drag the pan operator gets the move first, and the current operator then
    // gets the same move too.
    if (middleDrag_ && middleOperator_) sendToOperator(middleOperator_.get(), WM_MOUSEMOVE, wp, lp);
    if (!sendToOperator(view->GetOperator(), WM_MOUSEMOVE, wp, lp)) return Default();
    return 0;
}

LRESULT CQuovaleView::onMiddleButton(UINT msg, WPARAM wp, LPARAM lp) {
    NDCView* view = map();
    if (!view) return 0;
    if (msg == WM_MBUTTONDOWN) {
        // This operator is owned here and never handed to the view, so the current tool needs no
        // restoring after the drag. A second press without a release simply replaces it.
        middleOperator_ = std::make_unique<NDCOpCameraPan>(view);
        middleDrag_ = 1;
        if (middleOperator_->GetDoCapture()) SetCapture();
        sendToOperator(middleOperator_.get(), msg, wp, lp);
        return 0;
    }
    if (middleOperator_) {
        if (::GetCapture() == GetSafeHwnd()) ::ReleaseCapture();
        // The release must reach the operator before the reset below destroys it.
        sendToOperator(middleOperator_.get(), msg, wp, lp);
    }
    middleDrag_ = 0;
    middleOperator_.reset();
    return 0;
}
