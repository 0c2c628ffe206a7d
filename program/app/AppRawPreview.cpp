#include "program/app/AppRawPreview.h"

#include "program/app/CInstrumentServices.h"
#include "program/app/CQuovaleApp.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCRegistry.h"
#include "program/drawing/NDCView.h"
#include "program/map/CNDCControl.h"
#include "shared-library/computation/Pnt.h"

namespace {

constexpr int kStationImage = 2866;
constexpr int kBacksightImage = 2867;
constexpr int kLegacyBacksightImage = 3188;
constexpr int kSetupLineColour = 8;
constexpr int kSolid = 3;
constexpr int kDashed = 1;

NDCView* mapView() {
    CQuovaleApp* app = CQuovaleApp::Current();
    return app ? app->GetNDCView() : nullptr;
}

NDCModel* mapModel() {
    CQuovaleApp* app = CQuovaleApp::Current();
    return app ? app->GetNDCModel() : nullptr;
}

// A record's point without a position (the occupied point of a stored point) draws nothing.
bool placed(const Pnt& p) {
    return p.east != UNDEFINED_VALUE && p.north != UNDEFINED_VALUE;
}

bool instrumentConnected() {
    CQuovaleApp* app = CQuovaleApp::Current();
    return app && CInstrumentServices::Current().IsConnected(int(app->GetInstType())) == 1;
}

} // namespace

AppRawPreview::AppRawPreview() = default;

AppRawPreview::~AppRawPreview() {
    release();
}

// A control still on a window gives the window back as a plain static; its engine window goes.
void AppRawPreview::release() {
    if (control_ && control_->GetSafeHwnd()) control_->UnsubclassWindow();
    control_.reset();
}

void AppRawPreview::Open(CWnd* placeholder) {
    NDCView* view = mapView();
    NDCModel* model = mapModel();
    if (!placeholder || !placeholder->GetSafeHwnd() || !view || !model) return;
    if (control_ && control_->GetSafeHwnd() == placeholder->GetSafeHwnd()) return;
    release();
    auto control = std::make_unique<CNDCControl>();
    if (!control->SubclassWindow(placeholder->GetSafeHwnd())) return;
    if (!control->IsCreated()) {
        control->UnsubclassWindow();
        return;
    }
    // The map's camera to start with: the preview opens on what the map shows.
    plg::OpenSegmentByKey(view->GetSceneKey());
    const plg::Camera camera = plg::ShowNetCamera();
    plg::CloseSegment();
    plg::OpenSegmentByKey(control->GetWindowKey());
    plg::SetHandedness("right");
    plg::SetCamera(camera);
    plg::SetColorByIndex("windows", view->BackgroundIndex());
    plg::SetColorByIndex("lines,edges,markers,text", view->ForegroundIndex());
    plg::SetVisibility("lights=off, markers=on, faces=on, edges=on, lines=on, text=on, images=on");
    plg::SetSelectability("everything=off");
    if (model->GetModelKey()) plg::IncludeSegment(plg::ShowSegmentPath(model->GetModelKey()));
    if (view->GetWorkAreaKey()) plg::IncludeSegment(plg::ShowSegmentPath(view->GetWorkAreaKey()));
    plg::CloseSegment();
    control->SetPhysicalSize();
    control_ = std::move(control);
}

void AppRawPreview::Clear() {
    NDCModel* model = mapModel();
    if (!model) return;
    model->ClearMarkers(kMarkerKind);
    model->ClearConstructionLines(kSublayer);
}

// The map's set-up drawing: emptied, then the set-up's points and backsight line while the
// instrument is connected.
void AppRawPreview::DrawOrientation(const Pnt& station, const Pnt& backsight) {
    NDCView* view = mapView();
    NDCModel* model = mapModel();
    if (!view || !model || !view->GetOrientationKey()) return;
    plg::OpenSegmentByKey(view->GetOrientationKey());
    hoops_flush_contents(".", "everything");
    if (instrumentConnected() && placed(station)) {
        model->InsertImageMarker(station, kStationImage, 1);
        if (placed(backsight)) {
            const CQuovaleApp* app = CQuovaleApp::Current();
            model->InsertImageMarker(
                backsight, app->IsHD_UseLegacyBitmap() ? kLegacyBacksightImage : kBacksightImage, 1);
            plg::SetLinePattern("....");
            plg::SetColorByIndex("lines", kSetupLineColour);
            model->InsertLine(&station, &backsight, 1);
        }
    }
    plg::CloseSegment();
}

void AppRawPreview::InsertMarker(const Pnt& point, int bitmap) {
    NDCModel* model = mapModel();
    if (!model || !placed(point)) return;
    model->InsertPoint(point, bitmap, kMarkerKind, 1, nullptr, NDCModel::kUndefined, NDCModel::kUndefined, 0);
}

// The colour index follows the style: green for a solid shot line, red for a dashed traverse leg.
void AppRawPreview::DrawConstructionLine(const Pnt& from, const Pnt& to, int style) {
    NDCModel* model = mapModel();
    if (!model || !placed(from) || !placed(to)) return;
    const int type = style == kDashed ? kDashed : kSolid;
    model->DrawConstructionLine(&from, &to, type, type, kSublayer);
}

void AppRawPreview::PanToPoint(const Pnt& point) {
    NDCModel* model = mapModel();
    if (!control_ || !control_->GetWindowKey() || !model || !placed(point)) return;
    const float z = point.elev == UNDEFINED_VALUE ? 0.f : float(model->LocalElevation(point.elev));
    const plg::Point p{float(model->LocalEasting(point.east)), float(model->LocalNorthing(point.north)), z};
    plg::OpenSegmentByKey(control_->GetWindowKey());
    plg::Camera camera = plg::ShowNetCamera();
    camera.target = p;
    camera.position = {p.x, p.y, p.z + 5 * camera.width};
    plg::SetCamera(camera);
    plg::CloseSegment();
}

void AppRawPreview::Update() {
    if (control_) control_->Redraw();
}
