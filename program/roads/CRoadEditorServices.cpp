#include "program/roads/CRoadEditorServices.h"

#include "platform/framework/CWinApp.h"
#include "program/map/CBackGndServices.h"
#include "program/points/CDlgEditPnts.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/GradeSurfaceQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/roads/CStaEqEditor.h"
#include "program/roads/RoadEditors.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/StandIns.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/StaEquation.h"

namespace {
CRoadEditorServices defaults;
CRoadEditorServices* installed = nullptr;

CMainFrame* frame() {
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}
} // namespace

namespace {
// The design data read with the document goes back with it: alignments, design point groups,
// grade models and parcels; the project's own points and figures live in their tables.
int saveDesign(const Object* edited) {
    auto* document = edited ? dynamic_cast<LXDocQV*>(edited->GetLXDocParent()) : nullptr;
    if (!document) return 1;
    return document->SaveFile(document->GetLXDocFileName(), 1, 0, 0, 1, 1, 1);
}
} // namespace

int CRoadEditorOwner::Refresh(AlignmentQV* alignment, int result) {
    return result == 1 ? saveDesign(alignment) : 1;
}

int CRoadEditorOwner::OnTemplateEditorClosed(GradeSurfaceQV* roadTemplate, int result, int) {
    return result == 1 ? saveDesign(roadTemplate) : 1;
}

int CRoadEditorServices::EditStationEquation(AlignmentQV& alignment, StaEquation* equation,
                                             double internalStation, StaEquation& values) {
    CStaEqEditor dialog(AfxGetMainWnd());
    dialog.SetEquation(&alignment, equation, internalStation);
    if (dialog.DoModal() != IDOK) return 0;
    if (equation) values = *equation;
    return dialog.ApplyTo(&values);
}

CRoadEditorServices& CRoadEditorServices::Current() {
    return installed ? *installed : defaults;
}

void CRoadEditorServices::Install(CRoadEditorServices* services) {
    installed = services;
}

void CRoadEditorServices::SelectPoint(int start, const CString& prompt, PointPicked callback) {
    if (CMainFrame* main = frame())
        main->ActivateSelectPointTool(start, prompt.GetString(), nullptr, callback, 1, nullptr, 0);
}

void CRoadEditorServices::SelectLine(int start, CPickedLineReceiver* requester) {
    if (CMainFrame* main = frame()) main->ActivateSelectLineTool(start, requester, 0);
}

void CRoadEditorServices::StartWorkerTool(CWnd* dialog) {
    if (CMainFrame* main = frame()) main->ActivateWorkerTool(1, dialog);
}

std::vector<AlignmentQV*> CRoadEditorServices::CollectRoads() {
    std::vector<AlignmentQV*> roads;
    if (LXDocQV* project = CBackGndServices::Current().GetProjectDocument())
        project->ForEachDrawable([&](Object* object) {
            if (auto* road = dynamic_cast<AlignmentQV*>(object)) roads.push_back(road);
        });
    return roads;
}

void CRoadEditorServices::ShowRoadSettings(AlignmentQV* road) {
    StandIns::Reached("road stakeout settings");
    // Until the settings dialog is built, its template command is reached at once.
    roadedit::EditTemplate(roadedit::FindRoadTemplate(road));
}

void CRoadEditorServices::StakeRoad(AlignmentQV*) {
    StandIns::Reached("alignment stakeout");
}

CgPoint* CRoadEditorServices::FindPoint(const CString& name) {
    LXDocQV* project = CBackGndServices::Current().GetProjectDocument();
    return project && !name.IsEmpty() ? project->ResolvePntRef(name) : nullptr;
}

int CRoadEditorServices::StorePoint(double easting, double northing, double elevation) {
    Pnt point(easting, northing, elevation);
    CDlgEditPnts dialog(AfxGetMainWnd());
    return dialog.EditPoint(&point, 2, nullptr, nullptr, CString());
}
