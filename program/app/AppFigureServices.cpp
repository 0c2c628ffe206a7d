/*
 * Forwards the figure tools' calls to the current document, its point table or the application.
 * These are looked up again on each call and no pointer is kept between calls, so a project opened
 * later is picked up without any set-up here. When the target is absent, a call does nothing or
 * returns null, 0, an empty text or the caller's fallback. Figure edits pass through GetFigures,
 * point reads and edits through the table that CQuovaleDoc::OpenPoints returns.
 */
#include "program/app/AppFigureServices.h"

#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/points/CFigures.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/ui/CPrompt.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/PointUnits.h"
#include "shared-library/computation/TscStat.h"
#include "shared-library/model/CgPoint.h"

void AppFigureServices::OpenFigures(CSvPnts&) {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    // The database path comes from the project's own file names with the extension .dbf, so both
    // the figure store and the document must exist before anything is opened.
    if (CFigures* figures = GetFigures(); figures && doc)
        figures->OpenFigureDB(doc->GetProjectFiles().MakePathName(L".dbf"));
}

void AppFigureServices::RedrawFigures() {
    if (CFigures* figures = GetFigures()) figures->DrawAll();
}

void AppFigureServices::RenamePointInFigures(const CString& oldId, const CString& newId, CgPoint& point) {
    if (CFigures* figures = GetFigures()) figures->RenamePnt(oldId, newId, &point);
}

void AppFigureServices::DeletePointFromFigures(const CString& id) {
    if (CFigures* figures = GetFigures()) figures->DeleteByPnt(id);
}

CEdFcfDocBase* AppFigureServices::GetFeatureLibrary() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    return doc ? doc->GetFeatDocBase() : nullptr;
}

AutomapCollectionQV* AppFigureServices::GetAutomapCollection() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    return doc ? doc->GetAutomapCollection() : nullptr;
}

CFigures* AppFigureServices::GetFigures() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    // The document hands out a base pointer. The cast gives null for a missing store and for one
    // of another type, so callers need a single null test.
    return doc ? dynamic_cast<CFigures*>(doc->GetFiguresBase()) : nullptr;
}

int AppFigureServices::GetPoint(const CString& id, Pnt& point) {
    CSvPnts* store = CQuovaleDoc::OpenPoints();
    // A missing table and a GetPnt result other than 1 both become 0, so callers may compare with
    // 1.
    return store && store->GetPnt(&point, id) == 1 ? 1 : 0;
}

void AppFigureServices::SetPointGeometry(const CString& id, int geometry) {
    CSvPnts* store = CQuovaleDoc::OpenPoints();
    CgPoint* point = store ? store->GetPoint(id) : nullptr;
    CgPointsQV* group = store ? store->GetPointGroup() : nullptr;
    // The group is checked before the point is altered, so a point is not changed without its
    // group being told. Equal geometry returns early and spares the update.
    if (!point || !group || point->getPointGeometry() == geometry) return;
    point->setPointGeometry(geometry);
    group->UpdatePoint(point);
}

void AppFigureServices::UpdateCurrentSurface() {
    if (CSvPnts* store = CQuovaleDoc::OpenPoints()) store->RebuildCurrentSurface();
}

int AppFigureServices::GetSetting(const CString& key, int fallback) {
    CQuovaleApp* app = CQuovaleApp::Current();
    // One key is known here. Another key, say L"Other" with fallback 5, returns 5, as does a call
    // without an application.
    return app && key == L"PromptNewDesc" ? app->Settings().promptNewDesc : fallback;
}

int AppFigureServices::GetDistanceUnits() {
    return crds_distUnits();
}

int AppFigureServices::UseCodedPointNames() {
    CQuovaleApp* app = CQuovaleApp::Current();
    return app ? app->Settings().prefixCode : 0;
}

void AppFigureServices::CheckFreeMemory(double requiredKB) {
    if (CQuovaleApp* app = CQuovaleApp::Current()) app->CheckFreeMemory(requiredKB, 1);
}

void AppFigureServices::SetCurrentCode(const CString& code) {
    if (CQuovaleApp* app = CQuovaleApp::Current()) app->SetCurrentCode(code);
}

void AppFigureServices::RelinkAndRedrawPoints() {
    CSvPnts* store = CQuovaleDoc::OpenPoints();
    if (CgPointsQV* group = store ? store->GetPointGroup() : nullptr) group->RedrawAllPoints();
}

CString AppFigureServices::GetPointCode(const CString& id) {
    Pnt point;
    // An unknown id gives an empty text, which a caller cannot tell from a stored point that has
    // no code.
    return GetPoint(id, point) == 1 ? point.desc : CString();
}

void AppFigureServices::ShowMessage(const CString& title, const CString& text) {
    CPrompt(title).ShowMessage(text);
}

int AppFigureServices::AskYesNo(const CString& title, const CString& text) {
    return CPrompt(title).AskYesNo(text) == 1 ? 1 : 0;
}

int AppFigureServices::GetLastFigureNumber() {
    CQuovaleApp* app = CQuovaleApp::Current();
    TscStat* state = app ? app->GetState() : nullptr;
    return state ? state->figureNum : 0;
}

void AppFigureServices::SetLineCommand(int command) {
    if (CQuovaleApp* app = CQuovaleApp::Current()) app->SetLineCommand(command);
}
