#include "program/projectmodel/CAlignmentDisplayServices.h"

#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCModelWorkArea.h"
#include "program/projectmodel/CProjectAppServices.h"
#include "program/projectmodel/ElementSegment.h"
#include "shared-library/appbase/CQVBaseApp.h"

namespace {
constexpr int kCurrentColour = 5;
constexpr float kCurrentWeight = 2.0f;

CAlignmentDisplayServices defaultDisplay;
CAlignmentDisplayServices* installed = nullptr;
} // namespace

CAlignmentDisplayServices::CAlignmentDisplayServices() = default;
CAlignmentDisplayServices::~CAlignmentDisplayServices() = default;

CAlignmentDisplayServices& CAlignmentDisplayServices::Current() {
    return installed ? *installed : defaultDisplay;
}

void CAlignmentDisplayServices::Install(CAlignmentDisplayServices* display) {
    installed = display;
}

int CAlignmentDisplayServices::UseLegacyBitmaps() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->IsHD_UseLegacyBitmap() : 0;
}

void CAlignmentDisplayServices::ClearMarkers(int kind) {
    if (NDCModel* model = CMapServices::Current().GetMapModel()) model->ClearMarkers(kind);
}

void CAlignmentDisplayServices::InsertMark(const Mark& mark) {
    NDCModel* model = CMapServices::Current().GetMapModel();
    if (!model) return;
    model->InsertPoint(mark.point, mark.imageId, mark.kind, 0, mark.label.GetString(), mark.rotation,
                       mark.size, mark.equation);
}

void CAlignmentDisplayServices::InsertLine(const Pnt& from, const Pnt& to) {
    if (NDCModel* model = CMapServices::Current().GetMapModel()) model->InsertLine(&from, &to, 1);
}

void CAlignmentDisplayServices::InsertArc(const Pnt& start, const Pnt& onArc, const Pnt& end) {
    if (NDCModel* model = CMapServices::Current().GetMapModel()) model->InsertChainArc(&start, &onArc, &end);
}

const AlignmentQV* CAlignmentDisplayServices::CurrentAlignment() {
    return CProjectAppServices::Current().GetCurrentAlignment();
}

void CAlignmentDisplayServices::OpenCurrentLayer(int styled) {
    NDCModel* model = CMapServices::Current().GetMapModel();
    if (!model || currentLayer_) return;
    currentLayer_ = std::make_unique<NDCModelWorkArea>(*model, "alignment");
    plg::FlushContents(".", "everything");
    if (!styled) return;
    plg::SetColorByIndex("geometry", kCurrentColour);
    plg::SetLineWeight(kCurrentWeight);
}

void CAlignmentDisplayServices::CloseCurrentLayer() {
    currentLayer_.reset();
}

void CAlignmentDisplayServices::RebuildElement(Object& element, const std::function<void()>& draw) {
    ElementSegment::Rebuild(element, draw);
}

void CAlignmentDisplayServices::UpdateMap() {
    CMapServices& map = CMapServices::Current();
    if (map.HasMapView()) map.Redraw();
}
