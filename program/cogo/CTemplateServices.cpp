#include "program/cogo/CTemplateServices.h"

#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/map/CBackGndServices.h"
#include "program/points/CFigures.h"
#include "program/points/CPointToolServices.h"
#include "program/points/CStorePointServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/ui/CFrameNeighbourServices.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CMenuApp.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/FigInfo.h"

namespace {

CTemplateServices* installed = nullptr;

constexpr const char* kDashed = "----";
constexpr int kLineWeight = 1;
constexpr int kEnteredRole = 6;
constexpr int kNoDtm = 0;

NDCView* view() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->GetNDCView() : nullptr;
}

NDCModel* model() {
    NDCView* v = view();
    return v ? v->GetNDCModel() : nullptr;
}

} // namespace

CTemplateServices& CTemplateServices::Current() {
    static CTemplateServices defaults;
    return installed ? *installed : defaults;
}

void CTemplateServices::Install(CTemplateServices* services) {
    installed = services;
}

void CTemplateServices::ClearSketch(const char* name) {
    if (NDCModel* m = model()) m->ClearSketch(name);
}

plg::Key CTemplateServices::OpenSketch(const char* name) {
    NDCModel* m = model();
    return m ? m->OpenSketch(name) : 0;
}

plg::Key CTemplateServices::InsertMarker(plg::Key sketch, const Pnt& at, int colourIndex, int size) {
    NDCModel* m = model();
    return m && sketch ? m->InsertSketchMarker(sketch, &at, colourIndex, "(*)", size, 0, 0) : 0;
}

void CTemplateServices::DrawFigure(plg::Key sketch, FigInfo& figure, int colourIndex) {
    NDCModel* m = model();
    CFigures* figures = CPointToolServices::Current().GetFigures();
    if (!m || !sketch || !figures) return;
    const plg::Key style = m->SetLineStyle(sketch, colourIndex, kDashed, kLineWeight);
    if (style) figures->DrawFigure(&figure, long(style), 0);
}

void CTemplateServices::SetSelectable(plg::Key sketch, int markers, int lines) {
    if (NDCModel* m = model()) m->SetLayerSelectability(sketch, markers, lines);
}

void CTemplateServices::UpdateDisplay() {
    if (NDCView* v = view()) v->UpdateDisplay(0);
}

CString CTemplateServices::GetProjectFolder() {
    return CBackGndServices::Current().GetProjectFolder();
}

int CTemplateServices::GetUIMode() {
    CMainFrame* frame = CMainFrame::Instance();
    return frame ? frame->GetUIMode() : 0;
}

void CTemplateServices::SetToolState(int state, Object* listener) {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->SetToolState(state, listener);
}

void CTemplateServices::ClearToolState() {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ClearToolState();
}

void CTemplateServices::SetPromptText(const CString& text) {
    CFrameNeighbourServices::Current().SetPromptText(text, 0);
}

void CTemplateServices::EndTool(Tool tool) {
    CMainFrame* frame = CMainFrame::Instance();
    if (!frame) return;
    switch (tool) {
    case Tool::TemplateSave:
        frame->ActivateTemplateSaveTool(0);
        break;
    case Tool::TemplateOpen:
        frame->ActivateTemplateOpenTool(0);
        break;
    case Tool::Pattern:
        frame->ActivatePatternTool(0, CString());
        break;
    }
}

void CTemplateServices::ClearMenuStack() {
    if (CMenuApp* menus = CMainFrameServices::Current().GetMenuApp()) menus->ClearMenuStack();
}

namespace cogotools {

CTemplateServices& Map() {
    return CTemplateServices::Current();
}

CSurveyUtility& Units() {
    return CStorePointServices::Current().Utility();
}

Pnt PntOf(const CgPoint& point) {
    Pnt p;
    point.getPnt(p);
    return p;
}

int StoreAtNextId(Pnt& record) {
    CPointToolServices& project = CPointToolServices::Current();
    record.cgPoint = nullptr;
    record.SetIdTxt(project.GetNextPointId(), nullptr);
    if (record.idTxt.IsEmpty() || project.StorePoint(record, kEnteredRole, kNoDtm) != 1) return 0;
    project.SetNextPointId(record.idTxt);
    if (CTDSRaw* raw = project.GetRawFile()) raw->WriteStorePoint(record);
    return 1;
}

} // namespace cogotools
