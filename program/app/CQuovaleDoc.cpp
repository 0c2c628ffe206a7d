#include "program/app/CQuovaleDoc.h"

#include "program/app/CQuovaleApp.h"
#include "program/app/CSvPnts.h"
#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCModelWorkArea.h"
#include "program/points/CCoordAv_CollectionManager.h"
#include "program/points/CEdFcfDoc.h"
#include "program/points/CFigures.h"
#include "program/points/CGroupCodeEngine.h"
#include "program/points/CStorePointServices.h"
#include "program/projectmodel/AlignmentsCollectionQV.h"
#include "program/projectmodel/AutomapCollectionQV.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/projectmodel/ProjectServices.h"
#include "program/projectmodel/StakingListQV.h"
#include "program/stakeout/StkManager.h"
#include "program/totalstation/driver/T2.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/StkManagerBase.h"
#include "shared-library/model/CEdFcfDocBase.h"
#include "shared-library/model/LXDoc.h"

namespace {
constexpr UINT kTextCreateTitle = 22109;
} // namespace

CQuovaleDoc::CQuovaleDoc() = default;

CQuovaleDoc::~CQuovaleDoc() {
    // The point group's points refer to the LandXML document, so the store goes first.
    delete m_pSvPnts;
    m_pSvPnts = nullptr;
    delete m_pFigures;
    m_pFigures = nullptr;
    delete m_pLXDoc;
    m_pLXDoc = nullptr;
    delete m_pEdFcfDoc;
    m_pEdFcfDoc = nullptr;
}

CQuovaleDoc* CQuovaleDoc::Current() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? dynamic_cast<CQuovaleDoc*>(app->GetProjDoc_Base()) : nullptr;
}

CSvPnts* CQuovaleDoc::CurrentPoints() {
    CQuovaleDoc* doc = Current();
    return doc ? doc->GetPoints() : nullptr;
}

CSvPnts* CQuovaleDoc::OpenPoints() {
    CQuovaleDoc* doc = Current();
    return doc && doc->IsProjectOpen() ? doc->GetPoints() : nullptr;
}

void CQuovaleDoc::InstantiateEdFcfDoc() {
    m_pEdFcfDoc = new CEdFcfDoc(*GetAutomapCollection());
}
void CQuovaleDoc::InstantiateSvPnts() {
    m_pSvPnts = new CSvPnts;
}
void CQuovaleDoc::InstantiateFigures() {
    m_pFigures = new CFigures;
}

void CQuovaleDoc::InstantiateLXDoc() {
    m_pLXDoc = new LXDocQV;
}

void CQuovaleDoc::RecreateLXDoc() {
    delete m_pLXDoc;
    m_pLXDoc = nullptr;
    InstantiateLXDoc();
}

AlignmentsCollectionQV* CQuovaleDoc::GetAlignmentGroups() {
    auto* design = dynamic_cast<LXDocQV*>(GetLXDocBase());
    return design ? &design->GetAlignments() : nullptr;
}

CSvPnts* CQuovaleDoc::GetPoints() {
    return static_cast<CSvPnts*>(GetPntsBase());
}

CgPoints* CQuovaleDoc::DBFPointsBase() {
    auto* store = static_cast<CSvPnts*>(m_pSvPnts);
    return store ? store->GetPointGroup() : nullptr;
}

StakingListQV* CQuovaleDoc::GetStakingList() {
    if (!stakingList_) stakingList_ = std::make_unique<StakingListQV>(nullptr);
    auto* store = static_cast<CSvPnts*>(m_pSvPnts);
    stakingList_->SetPoints(store ? store->GetPointGroup() : nullptr);
    return stakingList_.get();
}

AutomapCollectionQV* CQuovaleDoc::GetAutomapCollection() {
    if (!automap_) automap_ = std::make_unique<AutomapCollectionQV>();
    return automap_.get();
}

void CQuovaleDoc::SetProjectFiles(const CProjectFiles* files) {
    if (files) files_ = *files;
}

CString CQuovaleDoc::GetProjectFolder() const {
    return files_.GetProjectFile(1);
}

CString CQuovaleDoc::GetUserXmlPath(int full) const {
    const CString name = GetProjectFile() + L"_User.xml";
    return full == 1 ? GetProjectFolder() + name : name;
}

AlignmentQV* CQuovaleDoc::SetCurrentAlignment(AlignmentQV* alignment) {
    AlignmentQV* previous = currentAlignment_;
    if (!previous && !alignment) return nullptr;
    currentAlignment_ = alignment;
    CMapServices& map = CMapServices::Current();
    if (alignment) {
        CAlignmentServices::Current().DrawCurrent(*alignment);
        if (map.HasMapView()) map.Redraw();
    } else {
        clearAlignmentDrawing();
    }
    CAlignmentServices::Current().SetAlignmentActive(alignment ? 1 : 0);
    return previous;
}

// The map forgets the current alignment: its layer and its station markers (kinds 7 and 8).
void CQuovaleDoc::clearAlignmentDrawing() {
    CMapServices& map = CMapServices::Current();
    NDCModel* model = map.GetMapModel();
    if (!map.HasMapView() || !model) return;
    {
        NDCModelWorkArea layer(*model, "alignment");
        plg::FlushContents(".", "everything");
    }
    model->ClearMarkers(7);
    model->ClearMarkers(8);
    map.Redraw();
}

void CQuovaleDoc::DeleteContents() {
    files_.InitProjectFiles();
    // The averagers point at the project's points, which go with the point group below.
    CStorePointServices::Current().GetCoordAvManager().Clear();
    // No parent chain may reach the LandXML document about to be deleted: the point group goes
    // with it and the figures are rebound by the next load.
    if (auto* store = static_cast<CSvPnts*>(m_pSvPnts)) store->SetPointGroup(nullptr);
    // The stake list holds the point group too; a screen still open must not reach it.
    if (stakingList_) stakingList_->SetPoints(nullptr);
    if (attributeTables_) CAttributeTableServices::Current().Clear();
    attributeTables_ = 0;
    // The layer list holds the LandXML document about to be deleted.
    CLayerServices::Current().Clear();
    // The road settings and the reference-line logic hold its alignments.
    CQVBaseApp* stakeApp = CQVBaseApp::Current();
    if (auto* stake = dynamic_cast<StkManager*>(stakeApp ? stakeApp->GetStakeManagerBase() : nullptr))
        stake->OnProjectClosed();
    RecreateLXDoc();
    pickedAlignment_ = nullptr;
    if (currentAlignment_) SetCurrentAlignment(nullptr);
    // The automap entries own the feature definitions: the figures and the library let go of them
    // before the collection goes, and the next load makes them afresh.
    if (auto* figures = dynamic_cast<CFigures*>(m_pFigures)) figures->ClearFigures();
    delete m_pEdFcfDoc;
    m_pEdFcfDoc = nullptr;
    automap_.reset();
    if (groupCodes_) groupCodes_->Clear();
    settings_ = ProjectSettings();
    // Staking against a surface ends with the project.
    CQVBaseApp* app = CQVBaseApp::Current();
    if (StkManagerBase* stake = app ? app->GetStakeManagerBase() : nullptr) stake->SetStakeSurface(0);
    CQVBaseDoc::DeleteContents();
}

BOOL CQuovaleDoc::OnNewDocument() {
    if (IsProjectOpen()) leaveProject();
    return CQVBaseDoc::OnNewDocument();
}

void CQuovaleDoc::OnCloseDocument() {
    if (IsProjectOpen()) leaveProject();
    CQVBaseDoc::OnCloseDocument();
}

// The open project is left: its INI file is written and the driver's measuring state reset.
void CQuovaleDoc::leaveProject() {
    SaveProjectIni();
    CQuovaleApp* app = CQuovaleApp::Current();
    if (T2* driver = app ? app->GetT2() : nullptr) driver->Reset();
}

BOOL CQuovaleDoc::OnOpenDocument(LPCTSTR path) {
    if (!path || !*path) return FALSE;
    files_.SetProjectFile(path);
    if (!ReadProjectIni(0)) return FALSE;
    rawAtOpen_ = files_.GetRawFile(1);
    CQuovaleApp* app = CQuovaleApp::Current();
    if (app && app->GetReviewProjectFiles() == 1 && !ReviewProjectFiles()) {
        files_.InitProjectFiles();
        return FALSE;
    }
    if (!LoadProjectData()) return FALSE;
    SaveProjectIni();
    return TRUE;
}

CGroupCodeEngine* CQuovaleDoc::GetGroupCodeEngine() {
    if (!groupCodes_) groupCodes_ = std::make_unique<CGroupCodeEngine>();
    return groupCodes_.get();
}

int CQuovaleDoc::CreateProject(const CProjectFiles& files) {
    CString error;
    if (!files.CreateProjectDirectory(&error)) {
        CProjectPromptServices::Current().ShowMessage(CLoadStr(kTextCreateTitle), error);
        return 0;
    }
    files_ = files;
    // A new project starts with the default code groups.
    CQuovaleApp* app = CQuovaleApp::Current();
    if (CGroupCodeEngine* defaults = app ? app->GetGroupCodeDefaults() : nullptr)
        *GetGroupCodeEngine() = *defaults;
    if (!SaveProjectIni()) return 0;
    rawAtOpen_ = files_.GetRawFile(1);
    return LoadProjectData();
}
