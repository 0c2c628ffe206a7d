/*
 * Answers the drawing export's questions from the open project: points come from the project's
 * point table, origin and curve resolution from the map model, and figures, code styles, layers
 * and contour surfaces are reported as none. Callers go through Current(), which hands out the
 * installed source or, while there is none, a plain instance with these answers. Project and model
 * are looked up again on every call, so nothing is cached between them.
 */
#include "program/exchange/dxf/NDCDxf.h"

#include "program/map/CMapServices.h"
#include "program/map/NDCModel.h"
#include "program/projectmodel/CgPointsQV.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/model/CgPoint.h"

namespace {

// One pointer shared by Current() and Install(), returned by reference so that Install() can
// assign it. It is not owned: an installed source has to outlive its use or be replaced by null
// first.
NDCDxfExportSource*& installed() {
    static NDCDxfExportSource* source = nullptr;
    return source;
}

// Null when there is no application, no document, or a point table of another type; callers treat
// that as a project without points.
CgPointsQV* projectPoints() {
    CQVBaseApp* app = CQVBaseApp::Current();
    CQVBaseDoc* doc = app ? app->GetProjDoc_Base() : nullptr;
    return doc ? dynamic_cast<CgPointsQV*>(doc->DBFPointsBase()) : nullptr;
}

} // namespace

NDCDxfExportSource& NDCDxfExportSource::Current() {
    static NDCDxfExportSource none;
    return installed() ? *installed() : none;
}

void NDCDxfExportSource::Install(NDCDxfExportSource* source) {
    installed() = source;
}

int NDCDxfExportSource::GetPointCount() {
    CgPointsQV* points = projectPoints();
    return points ? int(points->GetPointMap().GetCount()) : 0;
}

void NDCDxfExportSource::VisitPoints(const std::function<bool(const Point&)>& visit) {
    CgPointsQV* points = projectPoints();
    if (!points) return;
    bool going = true;
    // ForEach is given no way to stop, so once visit returns false the flag turns the remaining
    // calls into no-ops. Point takes easting before northing.
    points->GetPointMap().ForEach([&](const CString&, CgPoint* p) {
        if (!going) return;
        going = visit(Point{p->getName(), p->getCode(), p->getNote(), p->getEasting(), p->getNorthing(),
                            p->getElevation()});
    });
}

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
