/*
 * Builds the engine's segment tree for one window, feeds input to listeners and the operator, and
 * passes the finished picture to the window. Init has to run first: the camera, projection and
 * fitting calls reach the engine only through the keys it makes. It also binds the view as the
 * window's output, so the engine draws by way of BeginDraw and EndDraw. Input goes to the mouse
 * listeners first and reaches the operator only when none of them consumes it.
 */
#include "program/drawing/HBaseView.h"

#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/WindowApi.h"
#include "program/drawing/HBaseModel.h"
#include "program/drawing/HBaseOperator.h"
#include "program/drawing/HSelectionSet.h"

#include <algorithm>

namespace {

// A non-zero key may belong to a segment that is gone by now, so the engine is asked as well.
bool Valid(plg::Key key) {
    return key && plg::ShowKeyStatus(key) == "valid";
}

} // namespace

HBaseView::HBaseView(HBaseModel* model, const char* alias, const char* driverType, const char* instanceName,
                     HWND window, const float* colourMap)
    : model_(model), alias_(alias ? alias : ""), driver_(driverType && *driverType ? driverType : "msw"),
      instance_(instanceName ? instanceName : ""), window_(window) {
    // 256 triples make 768 floats; they are copied, so the caller's array need not outlive the
    // constructor.
    if (colourMap) colourMap_.assign(colourMap, colourMap + 256 * 3);
}

// The installed operator and selection set belong to the view and go first, while the segments
// still exist. The window is unbound before its segment is deleted and while frame_ is still
// alive. The model and the listeners are not deleted here.
HBaseView::~HBaseView() {
    delete operator_;
    delete selection_;
    if (Valid(viewKey_)) {
        plg::UnbindWindow(viewKey_);
        plg::DeleteByKey(viewKey_);
    }
}

int HBaseView::Init() {
    const std::string driver = "/driver/" + plg::EscapeName(driver_) + "/";
    // For an empty instance name this is only a start value: the first pass sets window0 without a
    // lookup, and each later pass looks up the name before it. With window0 and window1 taken, the
    // loop ends at window2.
    std::string name = plg::EscapeName(instance_);
    // Without an instance name: the driver's first free "window<n>".
    for (int n = 0; instance_.empty() && (n == 0 || plg::SegmentExists(driver + name)); ++n)
        name = "window" + std::to_string(n);
    // Stays open until the last CloseSegment below, so that the scene and construction segments
    // are made inside it.
    viewKey_ = plg::OpenSegment(driver + name);
    if (!viewKey_) return 0;
    if (!colourMap_.empty()) plg::SetColorMap(colourMap_);
    sceneKey_ = plg::OpenSegment("scene");
    if (!alias_.empty()) plg::DefineAlias(alias_, plg::ShowSegmentPath(sceneKey_));
    if (model_) {
        model_->Init();
        plg::IncludeSegment(plg::ShowSegmentPath(model_->GetModelKey()));
    }
    plg::CloseSegment();
    // Operators draw here in window coordinates, over the scene.
    constructionKey_ = plg::OpenSegment("construction");
    plg::SetHandedness("left");
    // Stretching the -1 to 1 volume over the window makes construction coordinates equal window
    // coordinates, whatever the window's proportions.
    plg::SetCameraByVolume("stretched", -1, 1, -1, 1);
    // Keeps what operators draw here from being picked in place of the model.
    plg::SetSelectability("everything=off");
    plg::CloseSegment();
    plg::CloseSegment();
    int width = 0;
    int height = 0;
    ClientSize(width, height);
    // A missing window or one without area gives 0 by 0, and the engine then keeps its own size.
    if (width > 0 && height > 0) plg::SetWindowSize(viewKey_, width, height);
    plg::BindWindow(viewKey_, this);
    return 1;
}

// Centres the camera on the scene's bounding cuboid and keeps the viewing direction, distance and
// up vector. Without a scene or a cuboid it returns early and leaves centre unwritten.
void HBaseView::FitWorld(plg::Point* centre) {
    plg::Point lo, hi;
    if (!Valid(sceneKey_) || !plg::ComputeBoundingCuboid(sceneKey_, lo, hi)) return;
    plg::OpenSegmentByKey(sceneKey_);
    plg::Camera camera = plg::ShowNetCamera();
    plg::CloseSegment();
    const plg::Point middle{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
    // The offset from target to camera, added to the new target below so that the direction of
    // view survives.
    const plg::Point eye{camera.position.x - camera.target.x, camera.position.y - camera.target.y,
                         camera.position.z - camera.target.z};
    // The longest side plus a tenth as margin: a cuboid of 10 by 4 by 2 gives a field of 11 by 11.
    // The lower bound keeps the field from becoming zero when the scene is a single point.
    const float size = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z, 1e-3f}) * 1.1f;
    camera.target = middle;
    camera.position = {middle.x + eye.x, middle.y + eye.y, middle.z + eye.z};
    camera.width = camera.height = size;
    SetCamera(camera);
    if (centre) *centre = {middle.x, middle.y, 0};
}

void HBaseView::Update() {
    plg::UpdateDisplay();
    updateListeners_.Dispatch(
        [this](HEventListener& l) { return static_cast<HUpdateListener&>(l).UpdateEvent(this); });
}

void HBaseView::ForceUpdate() {
    // Has to come before Update, whose draw then covers the whole picture.
    if (Valid(viewKey_)) plg::ControlUpdate(viewKey_, "redraw everything");
    Update();
}

// Tells no listener; CameraPositionChanged is the separate call for that.
void HBaseView::SetCamera(const plg::Camera& camera) {
    if (!Valid(sceneKey_)) return;
    plg::OpenSegmentByKey(sceneKey_);
    plg::SetCamera(camera);
    plg::CloseSegment();
}

void HBaseView::CameraPositionChanged(bool emitMessage, bool smoothTransition) {
    if (!emitMessage) return;
    updateListeners_.Dispatch(
        [this](HEventListener& l) { return static_cast<HUpdateListener&>(l).CameraChangedEvent(this); });
}

int HBaseView::OnMouseWheel(HEventInfo& event) {
    return operator_ ? operator_->OnMouseWheel(event) : 0;
}

int HBaseView::HandleEvent(HEventInfo& event) {
    const int taken = mouseListeners_.Dispatch(
        [&](HEventListener& l) { return static_cast<HMouseListener&>(l).HandleMouseEvent(event); });
    if (taken == HEventListener::kConsumed) return taken;
    // The wheel goes through the view's own virtual handler, so a derived view can override it
    // before the operator sees it.
    if (event.GetType() == HEventType::MouseWheel) return OnMouseWheel(event);
    return operator_ ? operator_->HandleEvent(event) : 0;
}

void HBaseView::SetProjMode(ProjMode mode) {
    projMode_ = mode;
    if (!Valid(sceneKey_)) return;
    plg::OpenSegmentByKey(sceneKey_);
    plg::SetCameraProjection(mode == ProjPerspective ? "perspective" : "orthographic");
    plg::CloseSegment();
}

HBaseView::Handedness HBaseView::GetHandedness() const {
    if (!Valid(viewKey_)) return HandednessLeft;
    plg::OpenSegmentByKey(viewKey_);
    const bool right = plg::ShowNetHandedness() == "right";
    plg::CloseSegment();
    return right ? HandednessRight : HandednessLeft;
}

void HBaseView::EmitDeSelectAllMessage() {
    objectListeners_.Dispatch([this](HEventListener& l) {
        return static_cast<HObjectManipulationListener&>(l).DeSelectAllEvent(this);
    });
}

void HBaseView::EmitSelectMessage(plg::Key key) {
    objectListeners_.Dispatch([this, key](HEventListener& l) {
        return static_cast<HObjectManipulationListener&>(l).ObjectSelectedEvent(this, key);
    });
}

void HBaseView::SetSelectionSet(HSelectionSet* set) {
    // Setting the same set again must not delete it, as the view would keep a dangling pointer.
    if (set == selection_) return;
    delete selection_;
    selection_ = set;
}

void HBaseView::ClientSize(int& width, int& height) const {
    RECT r{0, 0, 0, 0};
    if (window_ && ::IsWindow(window_)) ::GetClientRect(window_, &r);
    width = r.right - r.left;
    height = r.bottom - r.top;
}

plg::PixelBuffer HBaseView::BeginDraw() {
    return frame_.Begin(window_);
}

void HBaseView::EndDraw() {
    frame_.End(window_);
}

void HBaseView::DrawFrame(CDC* dc) {
    frame_.Draw(dc);
}
