#include "program/app/AppReplayServices.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/tools/CTravDefineDlg.h"
#include "program/ui/CFrameNeighbourServices.h"

#include "platform/kits/CProgressWnd.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/drawing/CMapServices.h"
#include "program/exchange/ascii/CAsciiOutFormat.h"
#include "program/exchange/csvviewer/CCSVViewerDlg.h"
#include "program/points/CCoordAv_CollectionManager.h"
#include "program/projectmodel/CHexInstrumentSetup.h"
#include "program/projectmodel/CHexScan.h"
#include "program/projectmodel/CHexSurvey.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/raw/CTDSRaw.h"
#include "program/settings/CSettingsXML.h"
#include "program/ui/CFileBrowse.h"
#include "program/ui/CFileBrowseQV.h"
#include "shared-library/computation/CProjectFiles.h"
#include "shared-library/model/CgPoint.h"

AppReplayServices::AppReplayServices(CQuovaleApp& app) : app_(app) {}

AppReplayServices::~AppReplayServices() = default;

CgPoint* AppReplayServices::GetPoint(const CString& id) {
    CSvPnts* store = CQuovaleDoc::OpenPoints();
    return store ? store->GetPoint(id) : nullptr;
}

int AppReplayServices::StorePoint(Pnt& point, int role) {
    CSvPnts* store = CQuovaleDoc::OpenPoints();
    return store ? store->StorePoint(&point, {.role = role}) : 0;
}

void AppReplayServices::DeletePoint(CgPoint& point) {
    if (CSvPnts* store = CQuovaleDoc::OpenPoints()) store->DeletePoint(&point, 0);
}

void AppReplayServices::ForEachPoint(const std::function<void(CgPoint&)>& visit) {
    CSvPnts* store = CQuovaleDoc::OpenPoints();
    CgPointsQV* group = store ? store->GetPointGroup() : nullptr;
    if (group) group->GetPointMap().ForEach([&](const CString&, CgPoint* point) { visit(*point); });
}

CString AppReplayServices::GetPointIDRangeMin() {
    return app_.Settings().pointIdMin;
}

void AppReplayServices::SetNextPointId(const CString& id) {
    CPointIdServices::Current().SetNextPointId(id);
}

TscStat& AppReplayServices::GetState() {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    return controller ? controller->GetState() : CReplayServices::GetState();
}

ReplaySetup* AppReplayServices::GetSetup() {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    if (!controller) return nullptr;
    COrientate current = controller->CopySetup();
    setup_ = ReplaySetup();
    if (const Pnt* station = current.GetStationPnt()) {
        setup_.occupied = *station;
        setup_.hasOccupied = true;
    }
    if (const Pnt* backsight = current.GetBacksightPnt()) {
        setup_.backsight = *backsight;
        setup_.hasBacksight = true;
    }
    setup_.hasAzimuth = current.m_orientationSet != 0;
    if (setup_.hasAzimuth) setup_.backsightAzimuth = current.m_backsightAzimuth;
    setup_.hasShot = current.m_backsightObserved != 0;
    setup_.backsightShot = current.m_backsightShot;
    setup_.hasHeight = current.m_heightSet != 0;
    if (setup_.hasHeight) setup_.instrumentHeight = current.m_instrumentHeight;
    return &setup_;
}

void AppReplayServices::SetupChanged() {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    if (!controller) return;
    COrientate setup;
    setup.m_station = setup_.hasOccupied ? setup_.occupied.cgPoint : nullptr;
    setup.m_stationPnt = setup_.occupied;
    setup.m_backsight = setup_.hasBacksight ? setup_.backsight.cgPoint : nullptr;
    setup.m_backsightPnt = setup_.backsight;
    setup.m_orientationSet = setup_.hasAzimuth ? 1 : 0;
    if (setup_.hasAzimuth) setup.m_backsightAzimuth = setup_.backsightAzimuth;
    setup.m_backsightObserved = setup_.hasShot ? 1 : 0;
    setup.m_backsightShot = setup_.backsightShot;
    setup.m_heightSet = setup_.hasHeight ? 1 : 0;
    if (setup_.hasHeight) setup.m_instrumentHeight = setup_.instrumentHeight;
    controller->SetSetup(setup);
}

int AppReplayServices::ReduceObservation(const Shot& shot, Pnt& point) {
    T2* driver = app_.GetT2();
    return driver ? driver->ReduceObservation(shot, &point, 1, nullptr) : 0;
}

void AppReplayServices::DrawSetup() {
    if (TraverseCtrl* controller = app_.GetTraverseCtrl()) controller->DrawOrientation();
}

void AppReplayServices::ResetTraversePoints(TscStat& state) {
    if (TraverseCtrl* controller = app_.GetTraverseCtrl())
        controller->GetTravDefineDlg().ResetTraverse(state);
}

void AppReplayServices::AddTraverseStation(const Pnt& point, const Shot* shot, int kind) {
    if (TraverseCtrl* controller = app_.GetTraverseCtrl())
        controller->GetTravDefineDlg().AddNode(point, shot, kind);
}

void AppReplayServices::StartTraverseFromSetup() {
    if (TraverseCtrl* controller = app_.GetTraverseCtrl()) controller->GetTravDefineDlg().StartTraverse();
}

void AppReplayServices::BeginRedrawHold() {
    CMapServices::Current().BeginRedrawHold();
}

void AppReplayServices::EndRedrawHold() {
    CMapServices::Current().EndRedrawHold();
}

void AppReplayServices::BeginProgress(const CString& title, const CString& text) {
    progress_ = std::make_unique<CProgressWnd>();
    progress_->SetShowDelay(CProgressWnd::kLoadShowDelay);
    progress_->Create(nullptr, title.GetString());
    app_.FollowProgressText(*progress_);
    progress_->SetRange(0, 100, 5);
    progress_->SetText(text.GetString());
    progress_->ShowCancelButton(TRUE);
    progress_->PeekAndPump(FALSE);
}

void AppReplayServices::StepProgress() {
    if (progress_) progress_->StepIt();
}

int AppReplayServices::PumpProgress() {
    return progress_ && !progress_->PeekAndPump(FALSE) ? 0 : 1;
}

void AppReplayServices::EndProgress() {
    if (progress_) progress_->Hide();
    progress_.reset();
}

int AppReplayServices::CheckFreeMemory(double requiredKB) {
    return app_.CheckFreeMemory(requiredKB, 1);
}

int AppRawReplayServices::AttachAndReplay(const CString& path, int mode) {
    CTDSRaw* raw = app_.GetRawFile();
    return raw ? raw->OpenAndReplay(path, mode) : 0;
}

void AppRawReplayServices::WriteDeletePoint(const CString& id) {
    if (CTDSRaw* raw = app_.GetRawFile()) raw->WriteDeletePoint(id);
}

int AppRawReplayServices::ReplayHeXML() {
    CTDSRaw* raw = app_.GetRawFile();
    return raw ? raw->ReplayHeXML() : 0;
}

CHexSurvey* AppRawConsumerServices::survey() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    auto* design = doc ? dynamic_cast<LXDocQV*>(doc->GetLXDocBase()) : nullptr;
    return design ? &design->GetHexSurvey() : nullptr;
}

CHexInstrumentSetup* AppRawConsumerServices::lastHexSetup() {
    CHexSurvey* hex = survey();
    if (!hex) return nullptr;
    const CInstrumentSetupCollection& setups = hex->GetSetups();
    return dynamic_cast<CHexInstrumentSetup*>(setups.GetAt(setups.GetCount() - 1));
}

CHexScan* AppRawConsumerServices::lastScan() {
    CHexInstrumentSetup* setup = lastHexSetup();
    if (!setup) return nullptr;
    const CHexScanCollection& scans = setup->GetScans();
    return scans.GetAt(scans.GetCount() - 1);
}

namespace {

// A file of the filter's kind ("Description (*.ext)|*.ext||") in the project folder.
bool chooseProjectFile(const CString& title, const CString& filter, UINT flags, CString* path) {
    const int bar = filter.Find(L'|');
    const int end = bar < 0 ? -1 : filter.Find(L'|', bar + 1);
    CFileBrowse browse;
    browse.SetTitle(title);
    browse.SetFlags(flags);
    browse.SetFilter(end > bar ? filter.Mid(bar + 1, end - bar - 1) : CString(L"*.*"), filter);
    if (CQuovaleDoc* doc = CQuovaleDoc::Current()) browse.SetInitialDir(doc->GetProjectFolder());
    if (browse.DoModal() != IDOK || !path) return false;
    *path = browse.GetPathName();
    return !path->IsEmpty();
}

} // namespace

bool AppRawConsumerServices::ChooseOutputFile(const CString& title, const CString& filter, CString* path) {
    return chooseProjectFile(title, filter, CFileBrowseQV::kSaveMode | CFileBrowseQV::kAskReplace, path);
}

bool AppRawConsumerServices::ChooseExistingFile(const CString& title, const CString& filter, CString* path) {
    return chooseProjectFile(title, filter, CFileBrowseQV::kOpenMode, path);
}

void AppRawConsumerServices::ShowCsv(const CString& path) {
    CCSVViewerDlg viewer;
    viewer.SetFile(path, L',', 1, -1);
    viewer.DoModal();
}

bool AppRawConsumerServices::FindExportFormat(const CString& name, RawExportFormat* format) {
    CQuovaleApp* app = CQuovaleApp::Current();
    auto* formats =
        app ? dynamic_cast<CAsciiOutFormatCollection*>(app->GetSettingsXML()->GetAsciiOutFormats()) : nullptr;
    if (!formats) return CRawConsumerServices::FindExportFormat(name, format);
    const CAsciiOutFormat* found = formats->Find(name);
    if (!found || !format) return found != nullptr;
    format->name = found->GetName();
    format->fields = found->GetFields();
    format->gnssTimeDefine = found->m_gnssTimeDefine;
    return true;
}

bool AppRawConsumerServices::HasAveraging(const CString& name) {
    CQuovaleApp* app = CQuovaleApp::Current();
    if (!app || name.IsEmpty()) return false;
    const CCoordAv_CollectionManager& averagers = app->GetCoordAvManager();
    if (averagers.GetCount() == 0) return false;
    if (averagers.FindByName(name)) return true;
    for (int i = 0; i < averagers.GetCount(); ++i) {
        CString held;
        const CCoordAverager* averager = averagers.GetAt(i);
        if (averager && averager->GetPointName(&held) && held.CompareNoCase(name.GetString()) == 0)
            return true;
    }
    return false;
}

bool AppRawConsumerServices::UsesAveragedObservation(const CgPoint& point) {
    CQuovaleApp* app = CQuovaleApp::Current();
    CCoordAverager* averager = nullptr;
    return app && app->GetCoordAvManager().FindForPoint(&point, &averager) == 1 && averager &&
           averager->GetWeighted() == 1;
}

void AppRawConsumerServices::NewHexSurvey() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    if (auto* design = doc ? dynamic_cast<LXDocQV*>(doc->GetLXDocBase()) : nullptr) design->NewHexSurvey();
}

void AppRawConsumerServices::SetSurveyName(const CString& name) {
    if (CHexSurvey* hex = survey()) hex->SetName(name);
}

int AppRawConsumerServices::GetSetupCount() {
    CHexSurvey* hex = survey();
    return hex ? hex->GetSetups().GetCount() : 0;
}

bool AppRawConsumerServices::LastSetupIsHex() {
    return lastHexSetup() != nullptr;
}

int AppRawConsumerServices::GetScanCount() {
    CHexInstrumentSetup* setup = lastHexSetup();
    return setup ? setup->GetScans().GetCount() : 0;
}

void AppRawConsumerServices::AddInstrumentSetup(int number, const CString& stationName, double north,
                                                double east, double elevation, double instrumentHeight) {
    CHexSurvey* hex = survey();
    if (!hex) return;
    auto setup = std::make_unique<CHexInstrumentSetup>();
    setup->SetNumber(number);
    setup->SetStationName(stationName);
    setup->SetNorthing(north);
    setup->SetEasting(east);
    setup->SetElevation(elevation);
    setup->SetInstrumentHeight(instrumentHeight);
    hex->GetSetups().Add(std::move(setup));
}

void AppRawConsumerServices::SetSetupOrientation(double azimuth, const CString& method) {
    if (CHexInstrumentSetup* setup = lastHexSetup()) {
        setup->SetOrientation(azimuth);
        setup->SetSetupMethod(method);
    }
}

void AppRawConsumerServices::SetSetupTime(const CString& timeStamp) {
    if (CHexInstrumentSetup* setup = lastHexSetup()) setup->SetTimeStamp(timeStamp);
}

void AppRawConsumerServices::AddScan(const CString& name, int areaType, const CString& state,
                                     const CString& fileName, double horizontalSpacing,
                                     double verticalSpacing) {
    CHexInstrumentSetup* setup = lastHexSetup();
    if (!setup) return;
    auto scan = std::make_unique<CHexScan>();
    scan->SetName(name);
    scan->SetState(state);
    scan->SetAreaType(areaType);
    scan->SetFileName(fileName);
    scan->SetHorizontalResolution(horizontalSpacing);
    scan->SetVerticalResolution(verticalSpacing);
    setup->GetScans().Add(std::move(scan));
}

void AppRawConsumerServices::SetScanTimes(const CString& start, const CString& end) {
    if (CHexScan* scan = lastScan()) {
        scan->SetTimeCreated(start);
        scan->SetTimeModified(end);
    }
}

void AppRawConsumerServices::SetScanModeRate(int mode, int rate) {
    if (CHexScan* scan = lastScan()) {
        scan->SetMode(mode);
        scan->SetRate(rate);
    }
}

void AppRawConsumerServices::SetScanDistanceFilter(int on, double minimum, double maximum) {
    if (CHexScan* scan = lastScan()) {
        scan->SetFilterOn(on);
        scan->SetFilterMin(minimum);
        scan->SetFilterMax(maximum);
    }
}

// Each defining-direction note adds one direction to the scan area.
void AppRawConsumerServices::SetScanDirection(double hz, double zenith) {
    if (CHexScan* scan = lastScan()) scan->AddDirection(hz, zenith);
}

void AppReplayServices::SetInstrumentHeight(double metres) {
    if (T2* driver = app_.GetT2()) driver->SetInstrumentHeight(metres);
}

double AppReplayServices::GetInstrumentHeight() {
    T2* driver = app_.GetT2();
    return driver ? driver->GetInstrumentHeight() : 0.0;
}

int AppReplayServices::IsReceiverActive() {
    return CFrameNeighbourServices::Current().IsReceiverActive();
}

int AppReplayServices::SetAveragingMethod(const CgPoint* point, int weighted) {
    return app_.GetCoordAvManager().SetWeightedForPoint(point, weighted);
}

void AppReplayServices::ReplayAveraging(const CString& record, CgPoint* point) {
    app_.GetCoordAvManager().ReplayRecord(record, point);
}

CString AppRawConsumerServices::GetNextPointId() {
    CSvPnts* store = CQuovaleDoc::OpenPoints();
    return store ? CPointIdServices::Current().GetNextPointId(*store) : CString();
}

void AppRawConsumerServices::SetNextPointId(const CString& id) {
    CPointIdServices::Current().SetNextPointId(id);
}
