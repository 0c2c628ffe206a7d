#include "program/roads/RoadEditGraphics.h"

#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCModelWorkArea.h"
#include "program/drawing/NDCView.h"
#include "program/map/CNDCControl.h"
#include "program/projectmodel/CAlignmentDisplayServices.h"
#include "shared-library/computation/Pnt.h"

namespace roadedit {

namespace {
RoadPreviewServices defaultPreview;
RoadPreviewServices* installedPreview = nullptr;
constexpr double kFrameFactor = 0.05;
} // namespace

AlignmentLayer::AlignmentLayer(bool selected) : selected_(selected) {
    NDCModel* model = CMapServices::Current().GetMapModel();
    if (!model) return;
    layer_ = std::make_unique<NDCModelWorkArea>(*model, "alignment");
    if (selected_) plg::OpenSegment("selected");
}

AlignmentLayer::~AlignmentLayer() {
    if (layer_ && selected_) plg::CloseSegment();
}

void DrawSelected(const std::function<void()>& draw) {
    AlignmentLayer selected(true);
    if (!selected.IsOpen()) return;
    plg::FlushContents(".", "everything");
    if (!draw) return;
    plg::SetColorByIndex("geometry", kSelectedColour);
    draw();
}

void ShowMapIn(CNDCControl& preview) {
    if (!preview.GetWindowKey()) return;
    NDCModel* model = CMapServices::Current().GetMapModel();
    NDCView* view = CMapServices::Current().GetMapView();
    plg::Camera camera{};
    if (view) {
        plg::OpenSegmentByKey(view->GetSceneKey());
        camera = plg::ShowNetCamera();
        plg::CloseSegment();
    }
    plg::OpenSegmentByKey(preview.GetWindowKey());
    plg::SetHandedness("right");
    if (view) plg::SetCamera(camera);
    if (model && model->GetModelKey()) plg::IncludeSegment(plg::ShowSegmentPath(model->GetModelKey()));
    if (view && view->GetWorkAreaKey()) plg::IncludeSegment(plg::ShowSegmentPath(view->GetWorkAreaKey()));
    plg::CloseSegment();
}

RoadPreviewServices& RoadPreviewServices::Current() {
    return installedPreview ? *installedPreview : defaultPreview;
}

void RoadPreviewServices::Install(RoadPreviewServices* preview) {
    installedPreview = preview;
}

void RoadPreviewServices::ClearMarkers(int kind) {
    if (NDCModel* model = CMapServices::Current().GetMapModel()) model->ClearMarkers(kind);
}

void RoadPreviewServices::InsertMarker(const Pnt& point, int bitmap, int kind) {
    if (NDCModel* model = CMapServices::Current().GetMapModel())
        model->InsertPoint(point, bitmap, kind, 0, nullptr, 0.0, 0.0, 0);
}

void RoadPreviewServices::ViewWindow(CNDCControl& preview, double left, double bottom, double right,
                                     double top) {
    if (!preview.GetWindowKey()) return;
    preview.SetViewWindow(left, right, bottom, top, kFrameFactor, 0);
    preview.Redraw();
}

void RoadPreviewServices::UpdateMap() {
    CAlignmentDisplayServices::Current().UpdateMap();
}

} // namespace roadedit
