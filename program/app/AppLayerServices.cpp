#include "program/app/AppLayerServices.h"
#include "program/map/CMapBarServices.h"

#include "program/app/AppTraverseCtrl.h"
#include "program/app/CQuovaleApp.h"
#include "program/totalstation/driver/T2.h"

#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CQuovaleView.h"
#include "program/app/CSvPnts.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/map/CBackGndMgrDlg.h"
#include "program/map/CBackgroundManager.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/projectmodel/DXFCollectionQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/projectmodel/SurfaceQV.h"
#include "program/projectmodel/SurfacesCollectionQV.h"
#include "program/roads/CSurfaceMgrDlg.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CSurveyUtilityBase.h"
#include "shared-library/computation/Pnt.h"

namespace {
CQuovaleDoc* doc() {
    return CQuovaleDoc::Current();
}
CSvPnts* store() {
    return doc() ? doc()->GetPoints() : nullptr;
}
CString extensionOf(const CString& path) {
    const CString name = CBackGndMgrDlg::FileNameOf(path);
    const int dot = name.ReverseFind(L'.');
    return dot < 0 ? CString() : name.Mid(dot);
}
} // namespace

AppBackGndServices::AppBackGndServices(CQuovaleApp& app) : app_(app) {}

AppBackGndServices::~AppBackGndServices() = default;

CString AppBackGndServices::GetProjectFolder() {
    return doc() && doc()->IsProjectOpen() ? doc()->GetProjectFolder() : CString();
}

CString AppBackGndServices::GetProjectName() {
    return doc() ? doc()->GetProjectFile() : CString();
}

CString AppBackGndServices::GetDataFolder() {
    return app_.Settings().dataPath.IsEmpty() ? CString(L"\\") : app_.Settings().dataPath;
}

int AppBackGndServices::SaveProjectIni() {
    return doc() && doc()->IsProjectOpen() ? doc()->SaveProjectIni() : 0;
}

int AppBackGndServices::CheckFreeMemory(double kilobytes) {
    return app_.CheckFreeMemory(kilobytes, 1);
}

int AppBackGndServices::GetInstrumentType() {
    return int(app_.GetInstType());
}

plg::Key AppBackGndServices::GetStationSegment() {
    NDCModel* model = app_.GetNDCModel();
    return model ? model->SketchKey(AppTraverseCtrlServices::kSetupSketch) : 0;
}

int AppBackGndServices::GetTrackedPosition(double& easting, double& northing) {
    NDCView* view = app_.GetNDCView();
    return view && view->GetArrowPosition(northing, easting) == 1 ? 1 : 0;
}

plg::Key AppBackGndServices::GetPointGroupSegment() {
    CgPointsQV* group = store() ? store()->GetPointGroup() : nullptr;
    return group ? group->getNDCkey() : 0;
}

LXDocQV* AppBackGndServices::GetProjectDocument() {
    return doc() ? dynamic_cast<LXDocQV*>(doc()->GetLXDocBase()) : nullptr;
}

CBackgroundManager* AppBackGndServices::GetBackgroundManager() {
    if (!documents_) documents_ = std::make_unique<CBackgroundManager>();
    return documents_.get();
}

void AppBackGndServices::ResetDocuments() {
    documents_.reset();
}

AlignmentQV* AppBackGndServices::GetCurrentAlignment() {
    return doc() ? doc()->GetCurrentAlignment() : nullptr;
}

void AppBackGndServices::ClearCurrentAlignment() {
    if (doc()) doc()->SetCurrentAlignment(nullptr);
}

void AppBackGndServices::ClearCurrentSurfaceOf(LXDocQV* document) {
    if (!document || app_.GetCurrentSurface().IsEmpty()) return;
    // The current surface is known by its library name.
    document->GetSurfaces().ForEach([this](const CString&, Surfaces* set) {
        for (SurfaceQV* surface : SurfacesOf(set))
            if (CString::FromUtf8(surface->getNameChar()) == app_.GetCurrentSurface())
                app_.SetCurrentSurface(CString());
    });
}

int AppBackGndServices::GetLengthUnit() {
    CSurveyUtilityBase* units = app_.UtilBase();
    return units ? units->GetUnitLen(0) : 1;
}

CString AppBackGndServices::GetLengthUnitName() {
    return CSurveyUtilityBase::GetProjectUnitStringBy(GetLengthUnit());
}

CString AppBackGndServices::GetNextPointId() {
    return store() ? CPointIdServices::Current().GetNextPointId(*store()) : CString(L"1");
}

void AppBackGndServices::SetNextPointId(const CString& storedId, int updateDisplay) {
    if (storedId.IsEmpty())
        CPointIdServices::Current().ResetNextPointId();
    else
        CPointIdServices::Current().SetNextPointId(storedId);
}

int AppBackGndServices::StoreNewPoint(Pnt& point) {
    CSvPnts* points = store();
    return points && points->StorePoint(&point, {.overwrite = 0}) == 1 ? 1 : 0;
}

void AppBackGndServices::SetImmediateFlush(int on) {
    if (CgPointsQV* group = store() ? store()->GetPointGroup() : nullptr) group->SetFlushImmediate(on);
}

void AppLayerList::Clear() {
    CLayerServices::Clear();
    CSurfaceMgrDlg::Get().Clear();
    CBackGndMgrDlg::Get().ClearLayers();
    // The drawings and the background documents belong to the project's contents.
    services_.GetDxfCollection().CacheUnload();
    services_.ResetDocuments();
}

void AppLayerList::AddLayer(const CString& path, const CString& configuration) {
    CBackGndMgrDlg::Get().LoadLayer(path, CBackGndMgrDlg::FileNameOf(path), extensionOf(path), configuration);
}

void AppLayerList::AddSurface(const CString& path, const CString& configuration) {
    const CString name = CBackGndMgrDlg::FileNameOf(path);
    CSurfaceMgrDlg::Get().LoadSurfaceFile(path, name, extensionOf(name), configuration);
}

std::vector<CLayerServices::Layer> AppLayerList::GetSurfaces() const {
    std::vector<Layer> surfaces;
    const CSurfaceMgrDlg& manager = CSurfaceMgrDlg::Get();
    for (int i = 0;; ++i) {
        const CString file = manager.GetSurfaceFile(i);
        if (file.IsEmpty()) break;
        surfaces.push_back({file, manager.GetSurfaceFileConf(i)});
    }
    return surfaces;
}

std::vector<CLayerServices::Layer> AppLayerList::GetSurfaceStates() const {
    std::vector<Layer> states;
    for (const CSurfaceMgrDlg::SurfaceState& s : CSurfaceMgrDlg::Get().GetDocumentSurfaceStates())
        states.push_back({s.name, s.configuration});
    return states;
}

void AppLayerList::ApplySurfaceState(const Layer& state) {
    CSurfaceMgrDlg::Get().ApplyDocumentSurfaceState({state.path, state.configuration});
}

std::vector<CLayerServices::Layer> AppLayerList::GetLayers() const {
    std::vector<Layer> layers;
    const CBackGndMgrDlg& manager = CBackGndMgrDlg::Get();
    for (int i = 0;; ++i) {
        const CString file = manager.GetLayerFile(i);
        if (file.IsEmpty()) break;
        layers.push_back({file, manager.GetLayerConfig(i)});
    }
    return layers;
}

void AppLayerList::RegisterProjectLandXML(const CString& path) {
    CBackGndMgrDlg::Get().RegisterProjectLandXML(path);
}

int AppLayerExtents::GetLayerExtents(double& minE, double& minN, double& maxE, double& maxN) {
    LayerExtents extents;
    CBackGndMgrDlg::Get().GetLayerExtents(extents);
    if (!extents.valid) return 0;
    minE = extents.minEast;
    minN = extents.minNorth;
    maxE = extents.maxEast;
    maxN = extents.maxNorth;
    return 1;
}

int AppBackgroundLayers::GetLayerCount() {
    return services_.GetBackgroundManager()->GetCount();
}

LXDocQV* AppBackgroundLayers::GetLayer(int index) {
    return services_.GetBackgroundManager()->GetLayer(index);
}

unsigned AppLayerExtents::InstrumentStatus() {
    T2* driver = app_.GetT2();
    return driver ? unsigned(driver->GetValues().m_replyStatus) : 0;
}

int AppLayerExtents::IsRobotic() {
    T2* driver = app_.GetT2();
    return driver ? driver->IsRobotic() : 0;
}

double AppLayerExtents::AzimuthOrigin() {
    CSurveyUtilityBase* units = app_.UtilBase();
    return units && units->GetDirection(0) == 1 ? 180.0 : 0.0;
}

void AppLayerExtents::SaveZoomHistory() {
    if (CQuovaleView* view = CQuovaleView::Instance()) view->ZoomHistory(1);
}

int AppLayerExtents::IsScaleBarOn() {
    return app_.Settings().scaleBar;
}

int AppLayerExtents::GetOccupiedStation(double& northing, double& easting, double& elevation) {
    Pnt station;
    if (CMapBarServices::Current().GetStationPnt(station) != 1) return 0;
    northing = station.north, easting = station.east, elevation = station.elev;
    return 1;
}
