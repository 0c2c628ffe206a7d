/*
 * Keeps one replaceable source for an export to read from and defines its fallback behaviour.
 * Without an installed object, Current hands out a shared default with nothing to export, while
 * the origin and curve resolution are still read from the current map model where one exists.
 */
#include "program/dxf/NDCDxf.h"

#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCModel.h"

namespace {

// A static inside a function is set up on first use, so the order in which source files are
// initialised does not matter.
NDCDxfExportSource*& installed() {
    static NDCDxfExportSource* source = nullptr;
    return source;
}

} // namespace

NDCDxfExportSource& NDCDxfExportSource::Current() {
    static NDCDxfExportSource none;
    return installed() ? *installed() : none;
}

// Ownership stays with the caller; null uninstalls.
void NDCDxfExportSource::Install(NDCDxfExportSource* source) {
    installed() = source;
}

int NDCDxfExportSource::GetPointCount() {
    return 0;
}

void NDCDxfExportSource::VisitPoints(const std::function<bool(const Point&)>&) {}

FigInfo* NDCDxfExportSource::GetFirstFigure() {
    return nullptr;
}

int NDCDxfExportSource::GetFigureCount() {
    return 0;
}

bool NDCDxfExportSource::FindCodeStyle(const CString& code, CodeStyle& style) {
    return false;
}

std::vector<CString> NDCDxfExportSource::DeclaredLayers() {
    return {};
}

std::vector<std::string> NDCDxfExportSource::ContourSurfaces() {
    return {};
}

void NDCDxfExportSource::GetOrigin(double& easting, double& northing, double& elevation) {
    const NDCModel* model = CMapServices::Current().GetMapModel();
    easting = model ? model->OriginEasting() : 0;
    northing = model ? model->OriginNorthing() : 0;
    elevation = model ? model->OriginElevation() : 0;
}

int NDCDxfExportSource::GetCurveResolution() {
    const NDCModel* model = CMapServices::Current().GetMapModel();
    return model ? model->GetCurveResolution() : 10;
}
