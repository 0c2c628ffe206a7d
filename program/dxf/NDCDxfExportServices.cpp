/*
 * Gives the drawing export its current data source and plain answers for when none is installed.
 * Current returns the installed object or else a static default, which reports no points, figures,
 * styles, layers or contours. Origin and curve resolution come from the current map model, with
 * fixed values if there is none.
 */
#include "program/dxf/NDCDxf.h"

#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCModel.h"

namespace {

NDCDxfExportServices*& installed() {
    static NDCDxfExportServices* source = nullptr;
    return source;
}

} // namespace

NDCDxfExportServices& NDCDxfExportServices::Current() {
    static NDCDxfExportServices none;
    return installed() ? *installed() : none;
}

// Keeps the bare pointer, so the caller's object must live as long as it is installed; null
// restores the default.
void NDCDxfExportServices::Install(NDCDxfExportServices* source) {
    installed() = source;
}

int NDCDxfExportServices::GetPointCount() {
    return 0;
}

void NDCDxfExportServices::VisitPoints(const std::function<bool(const Point&)>&) {}

FigInfo* NDCDxfExportServices::GetFirstFigure() {
    return nullptr;
}

int NDCDxfExportServices::GetFigureCount() {
    return 0;
}

bool NDCDxfExportServices::FindCodeStyle(const CString& code, CodeStyle& style) {
    return false;
}

std::vector<CString> NDCDxfExportServices::DeclaredLayers() {
    return {};
}

std::vector<std::string> NDCDxfExportServices::ContourSurfaces() {
    return {};
}

void NDCDxfExportServices::GetOrigin(double& easting, double& northing, double& elevation) {
    const NDCModel* model = CMapServices::Current().GetMapModel();
    easting = model ? model->OriginEasting() : 0;
    northing = model ? model->OriginNorthing() : 0;
    elevation = model ? model->OriginElevation() : 0;
}

int NDCDxfExportServices::GetCurveResolution() {
    const NDCModel* model = CMapServices::Current().GetMapModel();
    return model ? model->GetCurveResolution() : 10;
}
