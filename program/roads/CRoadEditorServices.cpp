#include "program/roads/CRoadEditorServices.h"

#include "platform/framework/CWinApp.h"
#include "program/map/CBackGndServices.h"
#include "program/points/CDlgEditPnts.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/ui/CMainFrame.h"
#include "shared-library/computation/Pnt.h"

namespace {
CRoadEditorServices defaults;
CRoadEditorServices* installed = nullptr;

CMainFrame* frame() {
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}
} // namespace

int CRoadEditorOwner::Refresh(AlignmentQV* alignment, int result) {
    if (result != 1 || !alignment) return 1;
    auto* document = dynamic_cast<LXDocQV*>(alignment->GetLXDocParent());
    if (!document) return 1;
    // The design data read with the document goes back with it: alignments, design point groups,
    // grade models and parcels; the project's own points and figures live in their tables.
    return document->SaveFile(document->GetLXDocFileName(), 1, 0, 0, 1, 1, 1);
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

CgPoint* CRoadEditorServices::FindPoint(const CString& name) {
    LXDocQV* project = CBackGndServices::Current().GetProjectDocument();
    return project && !name.IsEmpty() ? project->ResolvePntRef(name) : nullptr;
}

int CRoadEditorServices::StorePoint(double easting, double northing, double elevation) {
    Pnt point(easting, northing, elevation);
    CDlgEditPnts dialog(AfxGetMainWnd());
    return dialog.EditPoint(&point, 2, nullptr, nullptr, CString());
}
