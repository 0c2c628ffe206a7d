#include "program/points/CPointToolServices.h"

#include "platform/framework/CWinApp.h"
#include "program/points/CDlgEditPnts.h"
#include "program/points/CFigureServices.h"
#include "program/points/CStorePointServices.h"
#include "program/projectmodel/CProjectAppServices.h"
#include "program/projectmodel/CProjectPointStore.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/ui/CFrameNeighbourServices.h"
#include "program/ui/CMainFrame.h"
#include "shared-library/model/CgPoint.h"

namespace {

CPointToolServices* installed = nullptr;

} // namespace

CPointToolServices& CPointToolServices::Current() {
    static CPointToolServices defaults;
    return installed ? *installed : defaults;
}

void CPointToolServices::Install(CPointToolServices* services) {
    installed = services;
}

CgPoint* CPointToolServices::FindPoint(const CString& name) {
    CProjectPointStore* store = CProjectAppServices::Current().GetPoints();
    return store && !name.IsEmpty() ? store->FindPoint(name.GetString()) : nullptr;
}

int CPointToolServices::StorePoint(Pnt& point, int role, int dtmAttribute) {
    CProjectPointStore* store = CProjectAppServices::Current().GetPoints();
    return store && store->StorePoint(&point, {.overwrite = 0, .role = role, .dtm = dtmAttribute}) == 1 ? 1
                                                                                                        : 0;
}

int CPointToolServices::DeletePoint(const CString& name) {
    CProjectPointStore* store = CProjectAppServices::Current().GetPoints();
    CgPoint* point = store ? store->GetPoint(name) : nullptr;
    return point && store->DeletePoint(point, 0) == 1 ? 1 : 0;
}

CgPoint* CPointToolServices::FindPointNear(double tolerance, double north, double east, double elevation) {
    CProjectPointStore* store = CProjectAppServices::Current().GetPoints();
    CgPointsQV* group = store ? store->GetPointGroup() : nullptr;
    return group ? group->FindNearestPointAt(tolerance, north, east, elevation, 1) : nullptr;
}

CString CPointToolServices::GetNextPointId() {
    const CString next = CStorePointServices::Current().GetNextPointId();
    if (!next.IsEmpty()) return next;
    CProjectPointStore* store = CProjectAppServices::Current().GetPoints();
    return store ? store->GetNextFreeId(L"1") : CString();
}

void CPointToolServices::SetNextPointId(const CString& name) {
    CStorePointServices::Current().SetNextPointId(name);
}

CTDSRaw* CPointToolServices::GetRawFile() {
    return CProjectAppServices::Current().GetRawFile();
}

CFigures* CPointToolServices::GetFigures() {
    return CFigureServices::Current().GetFigures();
}

FeatureControl* CPointToolServices::GetCurrentFeature() {
    return CStorePointServices::Current().GetCurrentFeature();
}

int CPointToolServices::EditPoint(Pnt& point, int flags, const CString& title) {
    CDlgEditPnts dialog(AfxGetMainWnd());
    return dialog.EditPoint(&point, flags, nullptr, nullptr, title) == 1 ? 1 : 0;
}

int CPointToolServices::GetUIMode() {
    CMainFrame* frame = CMainFrame::Instance();
    return frame ? frame->GetUIMode() : 0;
}

void CPointToolServices::SetPickReceiver(Object* receiver) {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->SetToolState(2, receiver);
}

void CPointToolServices::ClearToolState() {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ClearToolState();
}

void CPointToolServices::SetPromptText(const CString& text) {
    CFrameNeighbourServices::Current().SetPromptText(text, 0);
}

void CPointToolServices::EndDrawTool() {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ActivateDrawTool(0, nullptr, nullptr);
}

int CPointToolServices::IsLandscapeScreen() {
    return ::GetSystemMetrics(SM_CXSCREEN) > ::GetSystemMetrics(SM_CYSCREEN) ? 1 : 0;
}

void CPointToolServices::SketchMarker(const Pnt& at) {
    record(L"SketchMarker %.3f %.3f", at.east, at.north);
}

void CPointToolServices::SketchLine(const Pnt& from, const Pnt& to, int colourIndex, int arrow) {
    record(L"SketchLine %.3f %.3f %.3f %.3f colour %d arrow %d", from.east, from.north, to.east, to.north,
           colourIndex, arrow);
}

void CPointToolServices::SketchArc(const Pnt& start, const Pnt& end, const Pnt& centre,
                                   int counterClockwise) {
    record(L"SketchArc %.3f %.3f %.3f %.3f centre %.3f %.3f ccw %d", start.east, start.north, end.east,
           end.north, centre.east, centre.north, counterClockwise);
}

void CPointToolServices::InsertMarker(const Pnt& at, int bitmap) {
    record(L"InsertMarker %s %d", at.idTxt.GetString(), bitmap);
}

void CPointToolServices::PanToPoint(const Pnt& at) {
    record(L"PanToPoint %s", at.idTxt.GetString());
}
