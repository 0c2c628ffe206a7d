#include "program/map/CMapBarServices.h"

#include "platform/framework/CWinApp.h"
#include "program/drawing/CMapAppServices.h"
#include "program/drawing/NDCView.h"
#include "program/map/CLayerObjects.h"
#include "program/map/HOpCameraZoomBox.h"
#include "program/map/NDCOpCameraOrbit.h"
#include "program/map/NDCOpCameraPan.h"
#include "program/map/NDCOpCameraZoom.h"
#include "program/map/NDCOpCameraZoomBox.h"
#include "program/map/NDCOpSelectAperture.h"
#include "program/points/CCoordAv_CollectionManager.h"
#include "program/points/CDlgEditPnts.h"
#include "program/points/CFigures.h"
#include "program/points/CStorePointServices.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/CProjectAppServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMainFrameServices.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/appbase/CXGToolbar.h"
#include "shared-library/computation/TscStat.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/CgPoints.h"

namespace {

CMapBarServices defaults;
CMapBarServices* installed = nullptr;

constexpr UINT kCmdProgramMenu = 2589;
constexpr int kPickPoints = 1;

NDCView* mapView() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->GetNDCView() : nullptr;
}

HBaseOperator* cameraOperator(NDCView* view, int tool) {
    switch (tool) {
    case CMapBarServices::kToolZoom:
        return new NDCOpCameraZoom(view);
    case CMapBarServices::kToolZoomBox:
        if (view->GetProjMode() == HBaseView::ProjOrthographic) return new NDCOpCameraZoomBox(view);
        return new HOpCameraZoomBox(view);
    case CMapBarServices::kToolPan:
        return new NDCOpCameraPan(view);
    case CMapBarServices::kToolOrbit:
        return new NDCOpCameraOrbit(view);
    default:
        return new NDCOpSelectAperture(view, kPickPoints);
    }
}

CXGToolbar* frameBar(MainFrameBar slot) {
    CMainFrame* frame = CMainFrame::Instance();
    return frame ? frame->GetBar(slot) : nullptr;
}

} // namespace

CMapBarServices& CMapBarServices::Current() {
    return installed ? *installed : defaults;
}

void CMapBarServices::Install(CMapBarServices* services) {
    installed = services;
}

CSurveyUtility& CMapBarServices::Utility() {
    CQVBaseApp* app = CQVBaseApp::Current();
    if (auto* project = app ? dynamic_cast<CSurveyUtility*>(app->UtilBase()) : nullptr) return *project;
    static CSurveyUtility defaults;
    return defaults;
}

void CMapBarServices::SetCameraTool(int tool) {
    NDCView* view = mapView();
    if (!view) return;
    view->SetCurrentOperator(cameraOperator(view, tool));
    view->SetOperatorCode(tool);
}

int CMapBarServices::IsOrbiting() {
    NDCView* view = mapView();
    return view && dynamic_cast<NDCOpCameraOrbit*>(view->GetOperator()) ? 1 : 0;
}

void CMapBarServices::ResetView() {
    NDCView* view = mapView();
    if (!view) return;
    view->SetProjMode(HBaseView::ProjOrthographic);
    view->SetStandardView(2);
    SetCameraTool(kToolDefault);
    view->UpdateDisplay(1);
}

void CMapBarServices::OpenProgramMenu() {
    if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, kCmdProgramMenu, 0);
}

void CMapBarServices::ShowSettings(int page) {
    CMapAppServices::Current().ShowSettings(page);
}

int CMapBarServices::IsMeasuringBarVisible() {
    CXGToolbar* bar = frameBar(MainFrameBar::Measuring);
    return bar && bar->GetSafeHwnd() && (bar->GetStyle() & WS_VISIBLE) ? 1 : 0;
}

int CMapBarServices::IsObservationBarShown() {
    return CMainFrameServices::Current().GetObservationBar() == 1 ? 1 : 0;
}

void CMapBarServices::ShowObservationBar(int show) {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ShowObservationToolbar(show);
}

int CMapBarServices::HasHelp(int topic) {
    CMainFrame* frame = CMainFrame::Instance();
    CString path;
    return frame && frame->GetHelpPage(topic, &path) ? 1 : 0;
}

void CMapBarServices::ShowHelp(int topic) {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ShowHelp(topic);
}

CgPoint* CMapBarServices::BrowsePoint(int filter) {
    CMainFrame* frame = CMainFrame::Instance();
    return frame ? frame->DBFBrowseSelect(filter) : nullptr;
}

CgPoint* CMapBarServices::StoreEnteredPoint(const Pnt& seed, const CString& title) {
    CStorePointServices& store = CStorePointServices::Current();
    Pnt point = seed;
    const int stored = store.GetCoordAvManager().StorePointWithAverage(&point, CDlgEditPnts::kUserEntered,
                                                                       nullptr, nullptr, title, nullptr);
    if (stored != 1) return nullptr;
    if (CTDSRaw* raw = store.GetRawFile()) raw->WriteStorePoint(point);
    return store.GetStoredPoint(point.idTxt);
}

int CMapBarServices::IsProjectPoint(const CgPoint* point) {
    CQVBaseApp* app = CQVBaseApp::Current();
    CQVBaseDoc* doc = app ? app->GetProjDoc_Base() : nullptr;
    const Object* group = doc ? doc->DBFPointsBase() : nullptr;
    return point && group && point->getParent() == group ? 1 : 0;
}

CFigures* CMapBarServices::GetFigures() {
    CQVBaseApp* app = CQVBaseApp::Current();
    CQVBaseDoc* doc = app ? app->GetProjDoc_Base() : nullptr;
    return doc ? dynamic_cast<CFigures*>(doc->GetFiguresBase()) : nullptr;
}

void CMapBarServices::SetCurrentAlignment(Object* alignment) {
    CProjectAppServices::Current().SetCurrentAlignment(dynamic_cast<AlignmentQV*>(alignment));
}

Object* CMapBarServices::GetCurrentAlignment() {
    return CProjectAppServices::Current().GetCurrentAlignment();
}

std::vector<Object*> CMapBarServices::CollectAlignments() {
    std::vector<Object*> all;
    CLayerObjects::CollectLayerObjects(&all, nullptr);
    std::vector<Object*> alignments;
    for (Object* object : all)
        if (dynamic_cast<AlignmentQV*>(object)) alignments.push_back(object);
    return alignments;
}
