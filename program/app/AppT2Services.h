#pragma once
// The application's side of the total-station driver: its instrument type, settings file, units,
// raw file, main frame and map; and, until the measuring bar lands, the bar's measure command,
// which measures with the driver and tells a failure.
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/CT2Services.h"
#include "shared-library/computation/Shot.h"

#include <memory>

class CQuovaleApp;
class CT2SettingDlg;

class AppT2Services : public CT2Services {
public:
    explicit AppT2Services(CQuovaleApp& app);
    ~AppT2Services() override;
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
    // The stake bar's hand-over of the main frame and the basic-measure screen get copies; the
    // observation bar has not landed.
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

private:
    CQuovaleApp& app_;
    std::unique_ptr<CT2SettingDlg> settingDlg_;
};

class AppMeasuringBar : public CMeasuringBarServices {
public:
    explicit AppMeasuringBar(CQuovaleApp& app) : app_(app) {}
    // One full observation behind the driver's progress window; a failure is shown.
    int Measure() override;
    // The last observation measured (degrees, project unit).
    const Shot& GetLastShot() const { return last_; }
    void SetMode(int mode) override;
    void ResetMode() override { mode_ = lastPlain_; }
    int GetStoreMode() override { return mode_; }
    // The stand-in stores a plain measuring shot at once as a sideshot.
    int StoreMeasuredShot(const Shot& shot) override;

private:
    static constexpr int kModePlain = 2;

    CQuovaleApp& app_;
    Shot last_;
    int mode_ = kModePlain;
    int lastPlain_ = kModePlain;
};
