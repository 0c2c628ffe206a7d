#include "program/projectmodel/CAlignmentDisplay.h"

#include "program/app/CMapServices.h"
#include "program/app/CQuovaleApp.h"
#include "program/map/NDCModel.h"

namespace {
CAlignmentDisplay defaultDisplay;
CAlignmentDisplay* installed = nullptr;

CQuovaleApp* quovaleApp() {
    return dynamic_cast<CQuovaleApp*>(CQVBaseApp::Current());
}
} // namespace

CAlignmentDisplay& CAlignmentDisplay::Current() {
    return installed ? *installed : defaultDisplay;
}

void CAlignmentDisplay::Install(CAlignmentDisplay* display) {
    installed = display;
}

unsigned CAlignmentDisplay::StationTextRotation() {
    CQuovaleApp* app = quovaleApp();
    return app ? app->GetStationTextRotation() : 0;
}

unsigned CAlignmentDisplay::StationTextSize() {
    CQuovaleApp* app = quovaleApp();
    return app ? app->GetStationTextSize() : 0;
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
