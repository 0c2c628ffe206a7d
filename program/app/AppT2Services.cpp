#include "program/app/AppT2Services.h"
#include "program/totalstation/CObservationToolbar.h"
#include "program/totalstation/measure/TraverseCtrl.h"

#include "program/app/CQuovaleApp.h"
#include "program/map/NDCView.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CBasicMeasure.h"
#include "program/totalstation/CT2CfgEDMDlg.h"
#include "program/totalstation/CT2CfgMakeDlg.h"
#include "program/totalstation/CT2CfgSearchDlg.h"
#include "program/totalstation/CT2CfgToleranceDlg.h"
#include "program/totalstation/CT2JoystickDlg.h"
#include "program/totalstation/CT2SetAngleDlg.h"
#include "program/totalstation/CT2SettingDlg.h"
#include "program/totalstation/CTargetManager.h"
#include "program/totalstation/T2.h"
#include "program/ui/CMainFrame.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

constexpr UINT kTextMeasuring = 15781;
constexpr UINT kTextPleaseWait = 27613;

} // namespace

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
    if (CObservationToolbar* bar = CObservationToolbar::Instance())
        bar->UpdateTotalStation(observation, prepared, message.IsEmpty() ? nullptr : &message, marker);
    if (CMainFrame* frame = CMainFrame::Instance()) frame->PostStakeBarUpdate(&observation, &prepared);
    if (T2* driver = app_.GetT2()) driver->GetBasicMeasure().SetMeasurement(observation, prepared, marker);
}

int AppT2Services::RunTargetManager(CWnd* parent) {
    T2* driver = app_.GetT2();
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

int AppT2Services::RunSetAngleDlg(CWnd*) {
    CT2SetAngleDlg dialog;
    return dialog.DoModal() == IDOK ? 1 : 0;
}

int AppT2Services::RunJoystickDlg(CWnd*) {
    CT2JoystickDlg dialog;
    return dialog.DoModal() == IDOK ? 1 : 0;
}

int AppT2Services::RunSettingDlg(CWnd* parent) {
    if (!settingDlg_) settingDlg_ = std::make_unique<CT2SettingDlg>(parent);
    return settingDlg_->DoModal() == IDOK ? 1 : 0;
}

int AppT2Services::StoreSideshot(const Shot& shot) {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    return controller ? controller->StoreSideshot(shot) : 0;
}

void AppT2Services::RefreshMeasuringBar() {
    if (T2* driver = app_.GetT2()) CMeasuringBarServices::Current().Attach(*driver);
}

void AppT2Services::PostTrackUpdate(double northing, double easting, double elevation, double speed,
                                    double heading) {
    if (CMainFrame* frame = CMainFrame::Instance())
        frame->PostTrackUpdate(northing, easting, elevation, speed, heading);
}

void AppT2Services::PostViewRecenter(const Pnt& point) {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->PostViewRecenter(&point);
}

int AppMeasuringBar::Measure() {
    T2* driver = app_.GetT2();
    if (!driver) return 0;
    CProgressWnd* progress = driver->ShowProgress(1, 4, CLoadStr(kTextPleaseWait), CLoadStr(kTextMeasuring));
    Shot shot;
    int error = 0;
    const int measured = driver->Measure(&shot, 0, progress, &error, 0);
    driver->HideProgress();
    if (measured != 1) {
        driver->ShowFailure(error, CString());
        return 0;
    }
    last_ = shot;
    if (CObservationToolbar* bar = CObservationToolbar::Instance())
        bar->UpdateTotalStation(shot, shot, nullptr, CString());
    StoreMeasuredShot(shot);
    return 1;
}

void AppMeasuringBar::SetMode(int mode) {
    mode_ = mode;
    if (mode == kModePlain || mode == TraverseCtrl::kMeasureSideshot) lastPlain_ = mode;
}

int AppMeasuringBar::StoreMeasuredShot(const Shot& shot) {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    if (!controller) return 0;
    if (mode_ == TraverseCtrl::kBarSetupBacksight) {
        controller->SetupStation(TraverseCtrl::kSetupBacksightObserved, nullptr, &shot);
        return 1;
    }
    if (mode_ == TraverseCtrl::kBarMultiBacksight) {
        controller->SetupStation(TraverseCtrl::kSetupMultiBacksightObserved, nullptr, &shot);
        return 1;
    }
    if (mode_ == TraverseCtrl::kBarManualSets) {
        controller->RunBacksightCheck(TraverseCtrl::kManualObservation, &shot);
        return 1;
    }
    if (mode_ == TraverseCtrl::kBarRoboticSets) {
        controller->RunMultiSet(TraverseCtrl::kSetsObservation, &shot);
        return 1;
    }
    if (mode_ == TraverseCtrl::kMeasureSideshot) return controller->StoreSideshot(shot);
    if (mode_ != kModePlain) return 0;
    return controller->StoreObservation(shot, TraverseCtrl::kKindPlain, CString()) == 1 ? 1 : 0;
}

// The controller exists once the application made it; the driver's threads get a copy.
int AppT2Services::GetSetupInForce(COrientate& out) {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    if (!controller) return 0;
    out = controller->CopySetup();
    return 1;
}

void AppT2Services::SetRelockRequested() {
    if (TraverseCtrl* controller = app_.GetTraverseCtrl()) controller->SetRelockRequested(1);
}

void AppT2Services::KeepLastObservation(const Shot& shot, const Pnt&) {
    if (TraverseCtrl* controller = app_.GetTraverseCtrl()) controller->GetState().lastShot = shot;
}
