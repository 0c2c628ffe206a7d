#include "program/map/NDCProjectDxfSource.h"
#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCModel.h"
#include "program/dxf/NDCDxf.h"
#include "program/map/CBackGndServices.h"
#include "program/map/CBackgroundManager.h"
#include "program/points/CFigureServices.h"
#include "program/points/CFigures.h"
#include "program/projectmodel/AutomapCollectionQV.h"
#include "program/projectmodel/AutomapLine.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/projectmodel/FeatureSettings.h"
#include "program/projectmodel/SurfaceQV.h"
#include "program/projectmodel/SurfacesQV.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/model/CEdFcfDocBase.h"
#include "shared-library/model/CgPoint.h"

namespace {

// The automap column that declares a definition's layer in a drawing export.
constexpr int kLayerFlagColumn = automap::kExcludeFromSurface;

CgPointsQV* projectPoints() {
    CQVBaseApp* app = CQVBaseApp::Current();
    CQVBaseDoc* doc = app ? app->GetProjDoc_Base() : nullptr;
    return doc ? dynamic_cast<CgPointsQV*>(doc->DBFPointsBase()) : nullptr;
}

} // namespace

int NDCProjectDxfSource::GetPointCount() {
    CgPointsQV* points = projectPoints();
    return points ? int(points->GetPointMap().GetCount()) : 0;
}

void NDCProjectDxfSource::VisitPoints(const std::function<bool(const Point&)>& visit) {
    CgPointsQV* points = projectPoints();
    if (!points) return;
    bool going = true;
    points->GetPointMap().ForEach([&](const CString&, CgPoint* p) {
        if (!going) return;
        going = visit(Point{p->getName(), p->getCode(), p->getNote(), p->getEasting(), p->getNorthing(),
                            p->getElevation()});
    });
}

FigInfo* NDCProjectDxfSource::GetFirstFigure() {
    CFigures* figures = CFigureServices::Current().GetFigures();
    return figures ? figures->GetFirstFigure() : nullptr;
}

int NDCProjectDxfSource::GetFigureCount() {
    CFigures* figures = CFigureServices::Current().GetFigures();
    return figures ? figures->GetFigureCount() : 0;
}

bool NDCProjectDxfSource::FindCodeStyle(const CString& code, CodeStyle& style) {
    CEdFcfDocBase* library = CFigureServices::Current().GetFeatureLibrary();
    FeatureControl* feature = library ? library->FindFeatNotDefault(code) : nullptr;
    if (!feature) return false;
    // The definition the code screens edit, so that an edit reaches the next export at once.
    style.layer = feature::lineLayer(*feature);
    style.pointColour = feature::symbolColor(*feature);
    style.lineColour = feature::lineColor(*feature);
    return true;
}

std::vector<CString> NDCProjectDxfSource::DeclaredLayers() {
    std::vector<CString> layers;
    const AutomapCollectionQV* automap = CFigureServices::Current().GetAutomapCollection();
    if (!automap) return layers;
    for (const AutomapObjectQV* entry : automap->Entries()) {
        FeatureControl* feature = entry->getFeature();
        if (feature && automap::Field(entry->GetRecord(), kLayerFlagColumn) == L"1")
            layers.push_back(feature::lineLayer(*feature));
    }
    return layers;
}

std::vector<std::string> NDCProjectDxfSource::ContourSurfaces() {
    std::vector<std::string> names;
    const CBackgroundManager* layers = CBackGndServices::Current().GetBackgroundManager();
    if (!layers) return names;
    for (int i = 0; i < layers->GetSurfacesCount(); ++i) {
        auto* group = dynamic_cast<SurfacesQV*>(layers->GetSurfaces(i));
        if (!group) continue;
        // The contours the map shows: those of the surfaces with their lines switched on, built
        // again when the library has let them go since they were drawn.
        group->GetSurfaces().ForEach([&](const CString&, Surface* surface) {
            auto* shown = dynamic_cast<SurfaceQV*>(surface);
            if (shown && shown->linesVisible() && shown->BuildIntoLibrary(nullptr))
                names.emplace_back(shown->getNameChar());
        });
    }
    return names;
}
