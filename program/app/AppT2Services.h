#pragma once
// The application's side of the total-station driver: its instrument type, settings file, units,
// raw file, main frame and map; and the measuring bar's window, modes and measure action.
#include "program/app/AppToolModes.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/screens/CT2DialogBarServices.h"
#include "shared-library/computation/Shot.h"

#include <memory>
#include <vector>

class CNDCUpdateLock;
class CQuovaleApp;
class CReferenceLineDlg;
class CT2SettingDlg;

class AppT2Services : public CT2Services {
public:
    explicit AppT2Services(CQuovaleApp& app);
    ~AppT2Services() override;
    // The stake bar's target for the demo instrument: AppStakeBar.cpp.
    int GetStakeTargetShot(Shot& shot, double& tolerance) override;
    int GetInstType() override;
    T2* GetDriver() override;
    CSettingsXML* GetSettingsFile() override;
    // The frame has its map view follow the prism.
    void PostTrackMapOn() override;
    CSurveyUtility& GetSurveyUtility() override;
    void SaveSettings() override;
    CTDSRaw* GetRawFile() override;
    int ClearMapArrow() override;
    void RedrawMap() override;
    // The observation bar, the stake bar's hand-over of the main frame and the basic-measure
    // screen get copies.
    void HandLiveReadout(const Shot& observation, const Shot& prepared, const CString& message,
                         const CString& marker) override;
    // The frame's hand-overs from instrument threads; the application keeps no tracking
    // observation of its own yet.
    void PostTrackUpdate(double northing, double easting, double elevation, double speed,
                         double heading) override;
    void PostViewRecenter(const Pnt& point) override;
    // The measurement controller's set-up in force and its status record.
    int GetSetupInForce(COrientate& out) override;
    void SetRelockRequested() override;
    void KeepLastObservation(const Shot& shot, const Pnt& point) override;
    // The target manager, on the backsight page while the driver measures a backsight.
    int RunTargetManager(CWnd* parent) override;
    void RefreshMeasuringBar() override;
    // The configuration pages and instrument dialogs, each on the driver's current profile.
    int GetDeviceType() override;
    int RunMakeModelPage(CWnd* parent) override;
    int RunEdmPage(CWnd* parent) override;
    int RunTolerancePage(CWnd* parent) override;
    int RunSearchPage(CWnd* parent) override;
    int RunSetAngleDlg(CWnd* parent) override;
    int RunJoystickDlg(CWnd* parent) override;
    // Kept from the first opening, so that the shown units last.
    int RunSettingDlg(CWnd* parent) override;
    int StoreSideshot(const Shot& shot) override;
    // The measuring bar sends the target of its mode; the level dialog listens to the driver.
    void ApplyCurrentTarget() override;
    int RunLevelDlg(CWnd* parent) override;
    // The stake manager's mode; 0 before it exists.
    int GetStakeMode() override;
    // The tolerance page on the multiple-set tolerances of the driver's profile.
    int RunMultiSetTolerancePage(CWnd* parent) override;
    // The instrument profile dialog, the map's redraws held while it runs.
    int RunInstrumentProfileDlg(CWnd* parent) override;
    // The demo instrument's manual shot and the basic-measure screen.
    int RunManualShot(int kind, const Shot* preset, Shot& typed) override;
    void RunBasicMeasure(CBasicMeasure& controller) override;
    // The station set-up as the application draws it.
    void DrawOrientation() override;
    // The measurement controller's status record keeps it.
    void KeepTrackingObservation(const Shot& shot) override;

private:
    CQuovaleApp& app_;
    std::unique_ptr<CT2SettingDlg> settingDlg_;
};

// The measuring bar that the frame made, as the driver and the measurement controller reach it;
// without a bar every answer is the default one.
class AppMeasuringBar : public CMeasuringBarServices {
public:
    explicit AppMeasuringBar(CQuovaleApp& app) : app_(app) {}
    HWND GetBarWindow() override;
    void Attach(T2& driver) override;
    int ReduceLastReading(Pnt* out) override;
    int GetMeasureMode() override;
    int GetTargetKind() override;
    // The bar's measure action; 1 when it ran.
    int Measure() override;
    void SetMode(int mode) override;
    void ResetMode() override;
    int GetStoreMode() override { return GetMeasureMode(); }
    // The shot handed on as a good measurement of the current mode.
    int StoreMeasuredShot(const Shot& shot) override;
    void SetObservationKind(int kind) override;
    void RefreshTarget() override;
    void OpenTargetManager() override;

private:
    CQuovaleApp& app_;
};

// What the measuring bar hands on to the program: the measurement controller's multiple sets,
// point scanning, the stake manager's staking, the project's points and the running offsets; the
// workflows that have not landed keep the defaults.
class AppBarWorkflows : public CT2DialogBarServices {
public:
    explicit AppBarWorkflows(CQuovaleApp& app);
    ~AppBarWorkflows() override;
    void RunBacksightCheck(int code, const Shot* shot) override;
    void RunMultiSet(int code, const Shot* shot) override;
    void RunPointScanning() override;
    int IsStaking() override;
    // The stake bar: AppStakeBar.cpp.
    void StoreStakedPoint() override;
    void EndStaking() override;
    int GetRunningOffsets(double* forward, double* right, double* up) override;
    // The resection tool bar, the reference-line dialog, trilateration and the manual distance
    // (AppResectionTools.cpp).
    int HasResectionPoint() override;
    void AddResectionObservation(const Shot& shot) override;
    void ShowReferenceLine(const Shot* shot) override;
    void StartTrilateration() override;
    int RunManualDistance(double* distance, int* slope) override;

    // The tool modes (AppToolModes.cpp).
    AppToolModes& toolModes();
    int StartAngleOffset(int variant) override;
    void AngleOffsetObservation(int variant, const Shot* shot) override;
    void StartPlanarProjection() override;
    int ProjectToPlane(Shot& shot) override;
    void StartOccupyRoom(const CString& caption) override;
    void OccupyRoomObservation(const Shot* shot, const CString& id) override;
    void StartBenchmark() override;
    void BenchmarkObservation(const Shot* shot) override;
    void TurnToBacksight() override;
    void CheckBacksightObservation(const Shot* shot) override;
    int RunCheckShot(const Pnt& picked, const Shot& shot) override;
    int RunDistanceOffset(double* forward, double* right, double* up) override;
    void ShowPlaneLine(const Pnt* first, const Pnt* second) override;
    int GetStoreBaselinePoint() override;
    void SetStoreBaselinePoint(int on) override;
    int DeleteProjectPoint(const CString& id) override;
    CString GetDefaultCode(const CString& key) override;
    void SetDefaultCode(const CString& key, const CString& code) override;
    void MarkSetupDone() override;
    // The measurement controller's move-instrument steps and its lock release before a set-up.
    void MoveInstrument(int step, const Pnt* point) override;
    void ReleaseLockForSetup() override;
    // The map's update lock, one for each hold in force.
    void HoldMapRedraws(int hold) override;
    void SetGroupCodeInstrument(int gnss) override;
    // A project without points gets its first station through the store-point dialog.
    int ProjectHasPoints() override;
    void SetupFirstStationPoint(int code) override;
    void FitMap() override;

    // The line measurement modes 12 to 15 through the measurement controller (AppLineModes.cpp).
    int StartLineTool(LineTool tool) override;
    void LineToolObservation(LineTool tool, const Shot* shot) override;

private:
    CQuovaleApp& app_;
    std::unique_ptr<AppToolModes> toolModes_;
    std::unique_ptr<CReferenceLineDlg> referenceLine_;
    std::vector<std::unique_ptr<CNDCUpdateLock>> redrawHolds_;
};
