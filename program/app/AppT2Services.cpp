/*
 * Connects the total-station driver and the measuring bar to the rest of the program. Nearly every
 * call looks up its target afresh, be it the driver, the measurement controller, the bar, the main
 * frame or the map view, and does nothing or gives a default answer while that target is absent.
 * Live readings fan out through HandLiveReadout to the screens, while shots to be stored go to the
 * controller through StoreSideshot or to the bar through StoreMeasuredShot. Between calls this
 * code keeps just the setting dialog and the stack of map redraw holds.
 */
#include "program/app/AppT2Services.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/screens/CObservationToolbar.h"
#include "program/totalstation/screens/CT2DialogBar.h"

#include "platform/framework/CWinApp.h"
#include "program/app/AppToolModes.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CStationSetupServices.h"
#include "program/app/CSvPnts.h"
#include "program/drawing/CMapServices.h"
#include "program/drawing/CNDCUpdateLock.h"
#include "program/drawing/NDCView.h"
#include "program/points/CDlgEditPnts.h"
#include "program/points/CGroupCodeEngine.h"
#include "program/points/CGroupCodeServices.h"
#include "program/points/COffsets.h"
#include "program/raw/CTDSRaw.h"
#include "program/stakeout/StkManager.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/driver/CBasicMeasure.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/screens/CBasicMeasureDlg.h"
#include "program/totalstation/screens/CDlgManualShot.h"
#include "program/totalstation/screens/CInstProfDlg.h"
#include "program/totalstation/screens/CT2CfgEDMDlg.h"
#include "program/totalstation/screens/CT2CfgMakeDlg.h"
#include "program/totalstation/screens/CT2CfgSearchDlg.h"
#include "program/totalstation/screens/CT2CfgToleranceDlg.h"
#include "program/totalstation/screens/CT2JoystickDlg.h"
#include "program/totalstation/screens/CT2ScanDlg.h"
#include "program/totalstation/screens/CT2SetAngleDlg.h"
#include "program/totalstation/screens/CT2SettingDlg.h"
#include "program/totalstation/screens/CTargetManager.h"
#include "program/totalstation/tools/CReferenceLineDlg.h"
#include "program/ui/CMainFrame.h"
#include "shared-library/appbase/CLoadStr.h"

int AppT2Services::GetInstType() {
    return int(app_.GetInstType());
}

T2* AppT2Services::GetDriver() {
    return app_.GetT2();
}

CSettingsXML* AppT2Services::GetSettingsFile() {
    return app_.GetSettingsXML();
}

void AppT2Services::PostTrackMapOn() {
    CMainFrame::PostToFrame(L"T2_SetTrackMapOn");
}

CSurveyUtility& AppT2Services::GetSurveyUtility() {
    // The cast gives null both when the application has no unit object and when that object is of
    // another type; the base class then supplies one, so the caller gets a usable reference in
    // either case.
    if (auto* units = dynamic_cast<CSurveyUtility*>(app_.UtilBase())) return *units;
    return CT2Services::GetSurveyUtility();
}

void AppT2Services::SaveSettings() {
    // The application tells the user itself when the file cannot be written.
    app_.SaveSettings(nullptr);
}

CTDSRaw* AppT2Services::GetRawFile() {
    return app_.GetRawFile();
}

int AppT2Services::ClearMapArrow() {
    NDCView* view = app_.GetNDCView();
    return view ? view->ClearArrow() : 0;
}

void AppT2Services::RedrawMap() {
    if (NDCView* view = app_.GetNDCView()) view->UpdateDisplay(0);
}

void AppT2Services::HandLiveReadout(const Shot& observation, const Shot& prepared, const CString& message,
                                    const CString& marker) {
    // An empty message goes to the bar as a null pointer, not as an empty string. The three
    // receivers are independent: a missing bar, frame or driver does not keep the reading from the
    // others.
    if (CObservationToolbar* bar = CObservationToolbar::Instance())
        bar->UpdateTotalStation(observation, prepared, message.IsEmpty() ? nullptr : &message, marker);
    if (CMainFrame* frame = CMainFrame::Instance()) frame->PostStakeBarUpdate(&observation, &prepared);
    if (T2* driver = app_.GetT2()) driver->GetBasicMeasure().SetMeasurement(observation, prepared, marker);
}

int AppT2Services::RunTargetManager(CWnd* parent) {
    T2* driver = app_.GetT2();
    // Page 1 is chosen just when a driver exists and measures a backsight; without a driver the
    // manager opens on page 0.
    CTargetManager manager(parent, driver && driver->GetMeasureTargetKind() == T2::kBacksight ? 1 : 0);
    return manager.DoModal() == IDOK ? 1 : 0;
}

AppT2Services::AppT2Services(CQuovaleApp& app) : app_(app) {}

AppT2Services::~AppT2Services() = default;

int AppT2Services::GetDeviceType() {
    return app_.Settings().deviceType;
}

namespace {

// The pages edit the driver's profile in place; the callers look at the driver, not the result.
template <class Page> int runPage(CWnd* parent) {
    // A new page is built for each call, so nothing typed into a cancelled page object is carried
    // to the next opening. IDOK gives 1, any other way of closing gives 0.
    Page page(parent);
    return page.DoModal() == IDOK ? 1 : 0;
}

} // namespace

int AppT2Services::RunMakeModelPage(CWnd* parent) {
    return runPage<CT2CfgMakeDlg>(parent);
}

int AppT2Services::RunEdmPage(CWnd* parent) {
    return runPage<CT2CfgEDMDlg>(parent);
}

int AppT2Services::RunTolerancePage(CWnd* parent) {
    return runPage<CT2CfgToleranceDlg>(parent);
}

int AppT2Services::RunSearchPage(CWnd* parent) {
    return runPage<CT2CfgSearchDlg>(parent);
}

int AppT2Services::RunMultiSetTolerancePage(CWnd* parent) {
    CT2CfgToleranceDlg page(parent);
    // The flag has to be set between construction and DoModal, which is why runPage, doing both in
    // one go, does not serve here.
    page.multiSet = 1;
    return page.DoModal() == IDOK ? 1 : 0;
}

int AppT2Services::RunInstrumentProfileDlg(CWnd* parent) {
    CMapServices& map = CMapServices::Current();
    // The hold must be released once for each time it is taken. Both calls use the same map
    // reference, and there is no return between them; an early return added here would leave the
    // map held.
    map.BeginRedrawHold();
    CInstProfDlg dialog(parent);
    const int confirmed = dialog.DoModal() == IDOK ? 1 : 0;
    map.EndRedrawHold();
    return confirmed;
}

void AppT2Services::DrawOrientation() {
    CStationSetupServices::Current().DrawOrientation();
}

int AppT2Services::GetStakeMode() {
    StkManager* manager = app_.GetStakeManager();
    return manager ? int(manager->GetStakeMode()) : 0;
}

void AppT2Services::KeepTrackingObservation(const Shot& shot) {
    // Just the latest tracking shot is kept; each call overwrites the one before.
    if (TraverseCtrl* controller = app_.GetTraverseCtrl()) controller->GetState().lastTrackShot = shot;
}

int AppT2Services::RunManualShot(int kind, const Shot* preset, Shot& typed) {
    return CDlgManualShot::Run(kind, preset, typed);
}

void AppT2Services::RunBasicMeasure(CBasicMeasure& controller) {
    CBasicMeasureDlg::Run(controller);
}

int AppT2Services::RunSetAngleDlg(CWnd*) {
    CT2SetAngleDlg dialog;
    return dialog.DoModal() == IDOK ? 1 : 0;
}

int AppT2Services::RunJoystickDlg(CWnd*) {
    CT2JoystickDlg dialog;
    return dialog.DoModal() == IDOK ? 1 : 0;
}

int AppT2Services::RunSettingDlg(CWnd* parent) {
    // The parent of the first call stays the dialog's parent for as long as this object lives; the
    // parent given on later calls is not used.
    if (!settingDlg_) settingDlg_ = std::make_unique<CT2SettingDlg>(parent);
    return settingDlg_->DoModal() == IDOK ? 1 : 0;
}

int AppT2Services::StoreSideshot(const Shot& shot) {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    return controller ? controller->StoreSideshot(shot) : 0;
}

void AppT2Services::RefreshMeasuringBar() {
    // Goes by way of the measuring bar services and not straight to the bar, so whichever
    // implementation is current decides what attaching means.
    if (T2* driver = app_.GetT2()) CMeasuringBarServices::Current().Attach(*driver);
}

void AppT2Services::ApplyCurrentTarget() {
    if (CT2DialogBar* bar = CT2DialogBar::Instance()) bar->ApplyTargetForMeasure(1, nullptr);
}

int AppT2Services::RunLevelDlg(CWnd*) {
    CT2DialogBar* bar = CT2DialogBar::Instance();
    if (!bar) return 0;
    bar->RunLevelDialog();
    // 1 says that a bar was there to run the dialog, not that the user confirmed anything.
    return 1;
}

void AppT2Services::PostTrackUpdate(double northing, double easting, double elevation, double speed,
                                    double heading) {
    if (CMainFrame* frame = CMainFrame::Instance())
        frame->PostTrackUpdate(northing, easting, elevation, speed, heading);
}

void AppT2Services::PostViewRecenter(const Pnt& point) {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->PostViewRecenter(&point);
}

HWND AppMeasuringBar::GetBarWindow() {
    CT2DialogBar* bar = CT2DialogBar::Instance();
    return bar ? bar->GetSafeHwnd() : nullptr;
}

// The driver handed in is not used, since the bar's own Attach takes no argument.
void AppMeasuringBar::Attach(T2&) {
    if (CT2DialogBar* bar = CT2DialogBar::Instance()) bar->Attach();
}

int AppMeasuringBar::ReduceLastReading(Pnt* out) {
    CT2DialogBar* bar = CT2DialogBar::Instance();
    return bar ? bar->GetLastObservedPoint(out) : 0;
}

int AppMeasuringBar::GetMeasureMode() {
    CT2DialogBar* bar = CT2DialogBar::Instance();
    return bar ? bar->GetMode() : 0;
}

int AppMeasuringBar::GetTargetKind() {
    CT2DialogBar* bar = CT2DialogBar::Instance();
    // The target kind follows from the bar's present mode; without a bar the answer is the
    // foresight kind, not 0.
    return bar ? bar->GetTargetKind(bar->GetMode()) : CT2DialogBar::kForesight;
}

int AppMeasuringBar::Measure() {
    CT2DialogBar* bar = CT2DialogBar::Instance();
    if (!bar) return 0;
    bar->MeasureAndStore();
    // 1 tells that the bar's action was called; it does not tell whether a shot was measured or
    // stored.
    return 1;
}

void AppMeasuringBar::SetMode(int mode) {
    if (CT2DialogBar* bar = CT2DialogBar::Instance()) bar->SetMode(mode);
}

void AppMeasuringBar::ResetMode() {
    if (CT2DialogBar* bar = CT2DialogBar::Instance()) bar->ResetMode();
}

int AppMeasuringBar::StoreMeasuredShot(const Shot& shot) {
    CT2DialogBar* bar = CT2DialogBar::Instance();
    if (!bar) return 0;
    // The bar works on a copy, so the caller's shot stays as it was whatever StoreShot does. The
    // result again says just that a bar took the shot.
    Shot copy = shot;
    bar->StoreShot(copy, 1, 0);
    return 1;
}

void AppMeasuringBar::SetObservationKind(int kind) {
    if (CT2DialogBar* bar = CT2DialogBar::Instance()) bar->SetSetupChoice(kind);
}

void AppMeasuringBar::RefreshTarget() {
    if (CT2DialogBar* bar = CT2DialogBar::Instance()) bar->Invalidate();
}

void AppMeasuringBar::OpenTargetManager() {
    if (CT2DialogBar* bar = CT2DialogBar::Instance()) bar->ShowTargetManager();
}

// The controller exists once the application made it; the driver's threads get a copy.
int AppT2Services::GetSetupInForce(COrientate& out) {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    if (!controller) return 0;
    // The caller's object is written only when a controller exists; on a result of 0 it keeps its
    // old content and must not be read as a set-up.
    out = controller->CopySetup();
    return 1;
}

void AppT2Services::SetRelockRequested() {
    if (TraverseCtrl* controller = app_.GetTraverseCtrl()) controller->SetRelockRequested(1);
}

void AppT2Services::KeepLastObservation(const Shot& shot, const Pnt&) {
    // Just the shot is kept in the controller's state; the reduced point that comes with it is
    // ignored.
    if (TraverseCtrl* controller = app_.GetTraverseCtrl()) controller->GetState().lastShot = shot;
}

AppBarWorkflows::AppBarWorkflows(CQuovaleApp& app) : app_(app) {}

void AppBarWorkflows::MoveInstrument(int step, const Pnt* point) {
    if (TraverseCtrl* controller = app_.GetTraverseCtrl()) controller->MoveInstrument(step, point);
}

void AppBarWorkflows::ReleaseLockForSetup() {
    if (TraverseCtrl* controller = app_.GetTraverseCtrl()) controller->SuspendLock();
}

void AppBarWorkflows::HoldMapRedraws(int hold) {
    // Holds nest. Each call with exactly 1 adds a lock and any other value drops the newest one:
    // after 1, 1, 0 one lock is left and the map is still held until the next 0. A release with no
    // hold in force does nothing.
    if (hold == 1)
        redrawHolds_.push_back(std::make_unique<CNDCUpdateLock>());
    else if (!redrawHolds_.empty())
        redrawHolds_.pop_back();
}

// The engine's multi-code mode is its instrument flag: the GNSS measurement stores every code of
// the group at once.
void AppBarWorkflows::SetGroupCodeInstrument(int gnss) {
    if (CGroupCodeEngine* engine = app_.GetGroupCodeEngine()) engine->SetMultiCodeMode(gnss);
}

int AppBarWorkflows::ProjectHasPoints() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    CSvPnts* points = doc ? doc->GetPoints() : nullptr;
    // A missing document or point store counts as a project without points.
    return points && points->GetCount() > 0 ? 1 : 0;
}

void AppBarWorkflows::SetupFirstStationPoint(int code) {
    Pnt point;
    CDlgEditPnts dialog(AfxGetMainWnd());
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    CgPoint* stored = nullptr;
    // The dialog's result alone is not enough: the point must also be found in the project under
    // its id, because the set-up below needs the stored record and not the local copy. The local
    // point still holds the values that go to the raw file.
    if (dialog.EditPoint(&point, CDlgEditPnts::kUserEntered, nullptr, nullptr, CString()) == 1 && doc &&
        doc->GetPoints())
        stored = doc->GetPoints()->GetPoint(point.idTxt);
    if (!stored) {
        // Without a stored point there is nothing to occupy, so the bar leaves its measuring mode
        // and neither the raw file nor the settings are touched.
        CMeasuringBarServices::Current().SetMode(measuringbar::Code(CT2DialogBar::Mode::NoMeasuring));
        return;
    }
    // The point's record is written and the settings are saved before the controller starts the
    // set-up, so the raw file already has the station point when the set-up begins.
    if (CTDSRaw* raw = app_.GetRawFile()) raw->WriteStorePoint(point);
    app_.SaveSettings(nullptr);
    if (TraverseCtrl* controller = app_.GetTraverseCtrl())
        controller->SetupStation(code, nullptr, nullptr, stored, nullptr);
}

AppBarWorkflows::~AppBarWorkflows() = default;

void AppBarWorkflows::RunBacksightCheck(int code, const Shot* shot) {
    if (TraverseCtrl* controller = app_.GetTraverseCtrl()) controller->RunBacksightCheck(code, shot);
}

void AppBarWorkflows::RunMultiSet(int code, const Shot* shot) {
    if (TraverseCtrl* controller = app_.GetTraverseCtrl()) controller->RunMultiSet(code, shot);
}

void AppBarWorkflows::RunPointScanning() {
    CT2ScanDlg dialog;
    dialog.DoModal();
}

int AppBarWorkflows::IsStaking() {
    StkManager* stake = app_.GetStakeManager();
    // A stake manager that exists but is in no remote stake mode still gives 0.
    return stake && stake->IsStakeMode(StkManager::kAnyRemote) ? 1 : 0;
}

int AppBarWorkflows::GetRunningOffsets(double* forward, double* right, double* up) {
    const COffsets* offsets = CGroupCodeServices::Current().GetRunningOffsets();
    // On 0 the three outputs are left unwritten, so the caller must test the result before using
    // them. On 1 all three are written and none of the pointers may be null.
    if (!offsets || offsets->HasOffsets(COffsets::kTotalStation) != 1) return 0;
    *forward = offsets->GetFwdBack();
    *right = offsets->GetRightLeft();
    *up = offsets->GetUpDown();
    return 1;
}
