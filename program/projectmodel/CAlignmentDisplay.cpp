#include "program/projectmodel/CAlignmentDisplay.h"

#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCModelWorkArea.h"
#include "program/projectmodel/CProjectAppServices.h"
#include "program/projectmodel/ElementSegment.h"
#include "shared-library/appbase/CQVBaseApp.h"

namespace {
constexpr int kCurrentColour = 5;
constexpr float kCurrentWeight = 2.0f;

CAlignmentDisplay defaultDisplay;
CAlignmentDisplay* installed = nullptr;
} // namespace

CAlignmentDisplay::CAlignmentDisplay() = default;
CAlignmentDisplay::~CAlignmentDisplay() = default;

CAlignmentDisplay& CAlignmentDisplay::Current() {
    return installed ? *installed : defaultDisplay;
}

void CAlignmentDisplay::Install(CAlignmentDisplay* display) {
    installed = display;
}

int CAlignmentDisplay::UseLegacyBitmaps() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->IsHD_UseLegacyBitmap() : 0;
}

void CAlignmentDisplay::ClearMarkers(int kind) {
    if (NDCModel* model = CMapServices::Current().GetMapModel()) model->ClearMarkers(kind);
}

void CAlignmentDisplay::InsertMark(const Mark& mark) {
    NDCModel* model = CMapServices::Current().GetMapModel();
    if (!model) return;
    model->InsertPoint(mark.point, mark.imageId, mark.kind, 0, mark.label.GetString(), mark.rotation,
                       mark.size, mark.equation);
}

void CAlignmentDisplay::InsertLine(const Pnt& from, const Pnt& to) {
    if (NDCModel* model = CMapServices::Current().GetMapModel()) model->InsertLine(&from, &to, 1);
}

void CAlignmentDisplay::InsertArc(const Pnt& start, const Pnt& onArc, const Pnt& end) {
    if (NDCModel* model = CMapServices::Current().GetMapModel()) model->InsertChainArc(&start, &onArc, &end);
}

const AlignmentQV* CAlignmentDisplay::CurrentAlignment() {
    return CProjectAppServices::Current().GetCurrentAlignment();
}

void CAlignmentDisplay::OpenCurrentLayer(int styled) {
    NDCModel* model = CMapServices::Current().GetMapModel();
    if (!model || currentLayer_) return;
    currentLayer_ = std::make_unique<NDCModelWorkArea>(*model, "alignment");
    plg::FlushContents(".", "everything");
    if (!styled) return;
    plg::SetColorByIndex("geometry", kCurrentColour);
    plg::SetLineWeight(kCurrentWeight);
}

void CAlignmentDisplay::CloseCurrentLayer() {
    currentLayer_.reset();
}

void CAlignmentDisplay::RebuildElement(Object& element, const std::function<void()>& draw) {
    ElementSegment::Rebuild(element, draw);
}

void CAlignmentDisplay::UpdateMap() {
    CMapServices& map = CMapServices::Current();
    if (map.HasMapView()) map.Redraw();
}
