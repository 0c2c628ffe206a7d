#include "program/app/AppFigureServices.h"

#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/points/CFigures.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/ui/CPrompt.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/TscStat.h"

void AppFigureServices::OpenFigures(CSvPnts&) {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    if (CFigures* figures = GetFigures(); figures && doc)
        figures->OpenFigureDB(doc->GetProjectFiles().MakePathName(L".dbf"));
}

void AppFigureServices::RedrawFigures() {
    if (CFigures* figures = GetFigures()) figures->DrawAll();
}

CEdFcfDocBase* AppFigureServices::GetFeatureLibrary() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    return doc ? doc->GetFeatDocBase() : nullptr;
}

CFigures* AppFigureServices::GetFigures() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    return doc ? dynamic_cast<CFigures*>(doc->GetFiguresBase()) : nullptr;
}

int AppFigureServices::GetPoint(const CString& id, Pnt& point) {
    CSvPnts* store = CQuovaleDoc::OpenPoints();
    return store && store->GetPnt(&point, id) == 1 ? 1 : 0;
}

void AppFigureServices::RelinkAndRedrawPoints() {
    CSvPnts* store = CQuovaleDoc::OpenPoints();
    if (CgPointsQV* group = store ? store->GetPointGroup() : nullptr) group->RedrawAllPoints();
}

CString AppFigureServices::GetPointCode(const CString& id) {
    Pnt point;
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
