#include "program/app/GroupCodeHandlers.h"
#include "program/totalstation/CMeasuringBarServices.h"

#include "program/app/AppFeatureTables.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/cogo/CLineCmdBar.h"
#include "program/drawing/CMapServices.h"
#include "program/points/CDlgAutomapList.h"
#include "program/points/CEdFcfDoc.h"
#include "program/points/CGroupCodeEngine.h"
#include "program/points/CGroupCodePanel.h"
#include "program/points/CGroupCodeToolbar.h"
#include "program/points/COffsetsGNSSDlg.h"
#include "program/points/COffsetsTSDlg.h"
#include "program/roads/CRoadEditorServices.h"
#include "program/roads/CSurfaceVolumeDlg.h"
#include "program/settings/CSettingsXML.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/screens/CT2DialogBar.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CWriteNotice.h"
#include "shared-library/computation/CProjectFiles.h"
#include "shared-library/model/FeatureControl.h"

GroupCodeHandlers::GroupCodeHandlers(CQuovaleApp& app) : app_(app) {}

GroupCodeHandlers::~GroupCodeHandlers() = default;

void GroupCodeHandlers::Disconnect() {
    if (T2* driver = app_.GetT2()) driver->Disconnect(0);
}

std::unique_ptr<CXGToolbar> GroupCodeHandlers::CreateBar(MainFrameBar slot) {
    if (slot == MainFrameBar::GroupCode) return std::make_unique<CGroupCodeToolbar>();
    if (slot == MainFrameBar::Surface) return std::make_unique<CSurfaceToolbar>();
    return CMapFrameNeighbours::CreateBar(slot);
}

CGroupCodeToolbar* GroupCodeHandlers::bar() const {
    CMainFrame* frame = CMainFrame::Instance();
    return frame ? dynamic_cast<CGroupCodeToolbar*>(frame->GetBar(MainFrameBar::GroupCode)) : nullptr;
}

int GroupCodeHandlers::StartTool(MainFrameBar slot, const ToolStart& start) {
    if (slot == MainFrameBar::Surface) {
        CMainFrame* frame = CMainFrame::Instance();
        if (auto* surface = frame ? dynamic_cast<CSurfaceToolbar*>(frame->GetBar(slot)) : nullptr)
            surface->Activate();
        return 1;
    }
    if (slot != MainFrameBar::GroupCode) return CMapFrameNeighbours::StartTool(slot, start);
    if (CGroupCodeToolbar* b = bar()) b->StartTool();
    return 1;
}

void GroupCodeHandlers::EndTool(MainFrameBar slot) {
    if (slot != MainFrameBar::GroupCode) return CMapFrameNeighbours::EndTool(slot);
    if (CGroupCodeToolbar* b = bar()) b->EndTool();
}

void GroupCodeHandlers::SetGroupCodeActive(int on) {
    if (CGroupCodeEngine* engine = GetEngine()) engine->SetActive(on);
}

int GroupCodeHandlers::IsGroupCodePanelWanted() {
    CGroupCodeEngine* engine = GetEngine();
    const CGroupCodeGroup* group = engine ? engine->GetCurrentGroup() : nullptr;
    return group ? group->GetShowPanel() : 0;
}

void GroupCodeHandlers::ShowGroupCodePanel(int show) {
    if (show == 1) {
        if (CGroupCodePanel* panel = GetGroupCodePanel()) panel->ShowWindow(SW_SHOW);
    } else if (panel_ && panel_->GetSafeHwnd()) {
        panel_->ShowWindow(SW_HIDE);
    }
}

namespace {
// The measuring bar's modes that key actions start.
constexpr int kBarCheckBacksight = 26;
constexpr int kBarCheckShot = 27;
} // namespace

void GroupCodeHandlers::RunWorkflow(KeyWorkflow workflow) {
    CT2DialogBar* measuringBar = CT2DialogBar::Instance();
    if (workflow == KeyWorkflow::CogoHistory)
        app_.ShowCogoHistory(CString());
    else if (workflow == KeyWorkflow::TurnToBacksight && measuringBar)
        measuringBar->RunMeasurementMode(kBarCheckBacksight, CString());
    else if (workflow == KeyWorkflow::PickCheckPoint && measuringBar)
        measuringBar->RunMeasurementMode(kBarCheckShot, CString());
    else
        CFrameNeighbourServices::RunWorkflow(workflow);
}

CGroupCodeEngine* GroupCodeHandlers::GetEngine() {
    return app_.GetGroupCodeEngine();
}

CGroupCodeEngine* GroupCodeHandlers::GetDefaults() {
    return app_.GetGroupCodeDefaults();
}

int GroupCodeHandlers::SaveSettings() {
    return CWriteNotice::SaveSettings(*app_.GetSettingsXML());
}

int GroupCodeHandlers::SaveProjectIni() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    return doc && doc->IsProjectOpen() ? doc->SaveProjectIni() : 0;
}

CString GroupCodeHandlers::GetProjectFileName() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    return doc ? CProjectFiles::GetFileNameFromPath(doc->GetProjectFile()) : CString();
}

void GroupCodeHandlers::ActivateGroupCodeBar(int start) {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ActivateGroupCodeBar(start);
}

CGroupCodePanel* GroupCodeHandlers::GetGroupCodePanel() {
    CMainFrame* frame = CMainFrame::Instance();
    if (!frame) return nullptr;
    if (!panel_) panel_ = std::make_unique<CGroupCodePanel>();
    panel_->Initialize(frame);
    return panel_.get();
}

CGroupCodeToolbar* GroupCodeHandlers::GetVisibleToolbar() {
    CGroupCodeToolbar* b = bar();
    return b && b->GetSafeHwnd() && b->IsWindowVisible() ? b : nullptr;
}

CWnd* GroupCodeHandlers::GetMapView() {
    return CMapServices::Current().GetMapWindow();
}

void GroupCodeHandlers::RedrawMap() {
    CMapServices::Current().Redraw();
}

void GroupCodeHandlers::ReleaseLineBarSegment(const FigInfo* figure) {
    CMainFrame* frame = CMainFrame::Instance();
    if (auto* bar = frame ? dynamic_cast<CLineCmdBar*>(frame->GetBar(MainFrameBar::LineCommand)) : nullptr)
        bar->ReleaseFigure(figure);
}

COffsets* GroupCodeHandlers::GetRunningOffsets() {
    return app_.GetOffsets();
}

int GroupCodeHandlers::EditOffsets(COffsets& offsets, int gnss) {
    if (gnss) {
        COffsetsGNSSDlg dialog(AfxGetMainWnd());
        dialog.SetOffsets(&offsets);
        return dialog.DoModal() == IDOK ? 1 : 0;
    }
    COffsetsTSDlg dialog(AfxGetMainWnd());
    dialog.SetOffsets(&offsets);
    return dialog.DoModal() == IDOK ? 1 : 0;
}

int GroupCodeHandlers::SelectAutomapCode(CString& code) {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    auto* library = doc ? dynamic_cast<CEdFcfDoc*>(doc->GetFeatDocBase()) : nullptr;
    if (!library) return 0;
    CDlgAutomapList list(*library);
    if (list.SelectCode(code) != 1) return 0;
    code = list.GetTypedCode();
    return 1;
}

int GroupCodeHandlers::CodeConnectsPoints(const CString& code) {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    CEdFcfDocBase* library = doc ? doc->GetFeatDocBase() : nullptr;
    const FeatureControl* feature = library ? library->FindFeatNotDefault(code) : nullptr;
    return feature ? (feature->BuildsLinework() ? 1 : 0) : -1;
}

int GroupCodeHandlers::HasAttributeTables() {
    AppFeatureTables* tables = app_.GetFeatureTables();
    return tables ? tables->TablesLoaded() : 0;
}

int GroupCodeHandlers::EditFigureAttributes(const CString& key, const CString& name) {
    AppFeatureTables* tables = app_.GetFeatureTables();
    return tables ? tables->EditFigureAttributes(key, name) : 0;
}

void GroupCodeHandlers::HandPickedLine(Object* requester, void* figure) {
    if (auto* receiver = dynamic_cast<CPickedLineReceiver*>(requester)) receiver->OnLinePicked(figure);
}

void GroupCodeHandlers::ResetMeasuringMode() {
    CMeasuringBarServices::Current().ResetMode();
}
