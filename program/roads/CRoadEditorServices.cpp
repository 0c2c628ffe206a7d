/*
 * Supplies the default behaviour behind the road editors by forwarding each request to the main
 * frame, the project document or the stake manager. Callers go through Current(), which yields the
 * installed object or else a shared default one. The frame, project and manager are looked up
 * again on each call, and where one is absent the request does nothing or returns a neutral value.
 * Accepted edits reach the LandXML file through SaveDesignOf, which both opener callbacks share.
 */
#include "program/roads/CRoadEditorServices.h"

#include "platform/framework/CWinApp.h"
#include "program/map/CBackGndServices.h"
#include "program/points/CDlgEditPnts.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/GradeSurfaceQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/roads/CStaEqEditor.h"
#include "program/roads/RoadEditGraphics.h"
#include "program/roads/RoadEditors.h"
#include "program/stakeout/StkManager.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/StandIns.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/StaEquation.h"

namespace {
CRoadEditorServices defaults;
// Not owned: whoever installs an object must put null back before freeing it, or Current() hands
// out a dangling reference.
CRoadEditorServices* installed = nullptr;

CMainFrame* frame() {
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}
} // namespace

// The design data read with the document goes back with it: alignments, design point groups,
// grade models and parcels; the project's own points and figures live in their tables.
int CRoadEditorServices::SaveDesignOf(const Object* object) {
    // A null object, or one whose parent is not an LXDocQV, counts as success, so callers read 0
    // purely as a failed write.
    auto* document = object ? dynamic_cast<LXDocQV*>(object->GetLXDocParent()) : nullptr;
    if (!document) return 1;
    return document->SaveFile(document->GetLXDocFileName(), 1, 0, 0, 1, 1, 1);
}

int CRoadEditorOwner::Refresh(AlignmentQV* alignment, int result) {
    // A cancelled edit answers 1 without touching the file, so the editor does not take it for a
    // failed save.
    return result == 1 ? CRoadEditorServices::SaveDesignOf(alignment) : 1;
}

int CRoadEditorOwner::OnTemplateEditorClosed(GradeSurfaceQV* roadTemplate, int result, int) {
    return result == 1 ? CRoadEditorServices::SaveDesignOf(roadTemplate) : 1;
}

void CRoadEditorServices::ForgetRoad(AlignmentQV* road) {
    // The default GetPickedRoad returns the same field, so this one reset covers the picked road
    // too. An override that keeps its own picked road must clear that as well.
    if (currentRoad_ == road) currentRoad_ = nullptr;
}

void CRoadEditorServices::RedrawMap() {
    roadedit::RoadPreviewServices::Current().UpdateMap();
}

void CRoadEditorServices::ShowProgramSettings(int, std::function<void()>) {
    StandIns::Reached("program settings");
}

void CRoadEditorServices::RestoreLayout() {
    if (CMainFrame* main = frame()) main->RecalcLayout();
}

void CRoadEditorServices::ResumeProgramMenu() {
    CMainFrame* main = frame();
    if (!main) return;
    main->RecalcLayout();
    // Posted, not sent: the menu command runs from the message loop after the calling handler has
    // returned.
    main->PostMessage(WM_COMMAND, CMainFrame::kCmdProgramMenu, 0);
}

int CRoadEditorServices::EditStationEquation(AlignmentQV& alignment, StaEquation* equation,
                                             double internalStation, StaEquation& values) {
    CStaEqEditor dialog(AfxGetMainWnd());
    dialog.SetEquation(&alignment, equation, internalStation);
    if (dialog.DoModal() != IDOK) return 0;
    // An existing equation is copied first, so whatever ApplyTo leaves alone keeps its old value.
    // For a new equation those parts stay as the caller filled them, and after Cancel values is
    // untouched.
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
    // The pointers refer to the document's own objects, so a list must not be kept across a change
    // of the design. Without a project it is empty.
    std::vector<AlignmentQV*> roads;
    if (LXDocQV* project = CBackGndServices::Current().GetProjectDocument())
        project->ForEachDrawable([&](Object* object) {
            if (auto* road = dynamic_cast<AlignmentQV*>(object)) roads.push_back(road);
        });
    return roads;
}

void CRoadEditorServices::ShowRoadSettings(AlignmentQV* road) {
    if (StkManager* stake = GetStakeManager()) stake->ShowAlignSettings(road, 0);
}

int CRoadEditorServices::CanStakeRoad(AlignmentQV* road) {
    StkManager* stake = GetStakeManager();
    return stake && road ? stake->CheckAlignment(road) : 0;
}

void CRoadEditorServices::StakeRoad(AlignmentQV* road) {
    if (StkManager* stake = GetStakeManager()) stake->StakeAlignment(road, 1);
}

CgPoint* CRoadEditorServices::FindPoint(const CString& name) {
    LXDocQV* project = CBackGndServices::Current().GetProjectDocument();
    // An empty name gives null without asking the project.
    return project && !name.IsEmpty() ? project->ResolvePntRef(name) : nullptr;
}

int CRoadEditorServices::StorePoint(double easting, double northing, double elevation) {
    Pnt point(easting, northing, elevation);
    CDlgEditPnts dialog(AfxGetMainWnd());
    return dialog.EditPoint(&point, 2, nullptr, nullptr, CString());
}
