#pragma once
// What the total-station driver needs of the program around it: the application's instrument
// type, the driver itself and the settings file it keeps its profiles and targets in, the survey
// utility, the stake manager's mode, the main frame's map view, and the configuration pages and
// the target manager that its configuration menu opens. The application installs its own with
// Install(); until then (and in tests) the defaults answer: no instrument type (0), no driver, no
// settings file, a survey utility of its own with the default units, staking mode 0, and every
// page cancelled (0).
#include "platform/framework/CString.h"
#include "program/measure/COrientateServices.h"

class CBasicMeasure;
class COrientate;
class CSettingsXML;
class CTDSRaw;
class Pnt;
class Shot;
class CSurveyUtility;
class CTargetCollection;
class CWnd;
class T2;

class CT2Services : public COrientateServices {
public:
    virtual ~CT2Services() = default;

    // 2 total station, 3 the total-station demo, 256 Disto; the GNSS types and none otherwise.
    virtual int GetInstType() { return 0; }
    // From that type.
    int IsOpticalInstrument() override;
    // The handheld's model code (5 to 9 and 23 have radios of their own); 0 for any other.
    virtual int GetDeviceType() { return 0; }
    // The application's driver, for the profiles' radios and the targets.
    virtual T2* GetDriver() { return nullptr; }
    // "Settings.xml", which holds the profiles and the target collection.
    virtual CSettingsXML* GetSettingsFile() { return nullptr; }
    // The program's target collection; null without a settings file.
    CTargetCollection* GetTargetCollection();
    // The stake manager's current staking mode.
    virtual int GetStakeMode() { return 0; }
    // Tracking has started while the map waits for it: the main frame's map view follows the
    // prism ("T2_SetTrackMapOn"). Posted from any thread.
    virtual void PostTrackMapOn() {}

    // The configuration pages of the measuring bar's subsystem, each editing a copy of the
    // current total-station profile: 1 when the user confirmed.
    virtual int RunMakeModelPage(CWnd* parent) { return 0; }
    virtual int RunEdmPage(CWnd* parent) { return 0; }
    virtual int RunTolerancePage(CWnd* parent) { return 0; }
    // The same page on the robotic multiple-set tolerances.
    virtual int RunMultiSetTolerancePage(CWnd* parent) { return 0; }
    virtual int RunSearchPage(CWnd* parent) { return 0; }
    // The target manager: 1 after OK.
    virtual int RunTargetManager(CWnd* parent) { return 0; }
    // The measuring bar's instrument dialogs that the instrument settings menu opens, each with
    // the map's redraws held back: 1 after OK. The instrument profile screen runs while no
    // instrument is connected.
    virtual int RunInstrumentProfileDlg(CWnd* parent) { return 0; }
    virtual int RunSetAngleDlg(CWnd* parent) { return 0; }
    virtual int RunJoystickDlg(CWnd* parent) { return 0; }
    virtual int RunLevelDlg(CWnd* parent) { return 0; }
    virtual int RunSettingDlg(CWnd* parent) { return 0; }
    // The demo instrument's shot, typed in the manual shot screen for the driver's measure kind,
    // `preset` (degrees, project unit) offered when given. `typed` gets the screen's values
    // (degrees, project unit) as it closed; 1 after OK.
    virtual int RunManualShot(int kind, const Shot* preset, Shot& typed) { return 0; }
    // The basic-measure screen on the driver's controller, run modally.
    virtual void RunBasicMeasure(CBasicMeasure& controller) {}
    // The measuring bar shows the driver's state again; the station set-up is drawn again.
    virtual void RefreshMeasuringBar() {}
    virtual void DrawOrientation() {}
    // The measuring bar applies the current target to the instrument.
    virtual void ApplyCurrentTarget() {}
    // Writes the program's settings (the chosen EDM mode among them).
    virtual void SaveSettings() {}

    // The measurement controller's set-up in force, copied under the controller's lock so that a
    // polling thread can reduce with it: 1 with the copy, 0 while there is no controller.
    virtual int GetSetupInForce(COrientate& out) { return 0; }
    // After a fine pointing while locked, the controller searches for the prism again once the
    // set-up is done.
    virtual void SetRelockRequested() {}
    // A reduced observation (degrees and project unit) and its point become the controller's
    // last observation in the job and set-up record.
    virtual void KeepLastObservation(const Shot& shot, const Pnt& point) {}
    // The stake-out bar's observation of its current stake target (degrees, project unit) and
    // the horizontal stake-out tolerance in the project unit: 1 when there is a target.
    virtual int GetStakeTargetShot(Shot& shot, double& tolerance) { return 0; }
    // The measurement controller stores an observation (degrees, project unit) as a sideshot: the
    // point with the next id and the current code, its linework and raw records. 1 when stored;
    // 0 without a controller.
    virtual int StoreSideshot(const Shot& shot) { return 0; }
    // The job's raw data file; null without one.
    virtual CTDSRaw* GetRawFile() { return nullptr; }
    // The live read-out, from the polling thread: the observation (degrees, metres), the last one
    // with a distance prepared for display (its distance in the project unit), a message and the
    // stale marker, each consumer taking copies.
    virtual void HandLiveReadout(const Shot& observation, const Shot& prepared, const CString& message,
                                 const CString& marker) {}
    // The tracked prism, from the status thread: its position (project coordinates), speed (metres
    // a second) and heading (degrees) to the main frame, the map following it when asked, and the
    // observation (degrees, project unit) as the application's last tracking observation.
    virtual void PostTrackUpdate(double northing, double easting, double elevation, double speed,
                                 double heading) {}
    virtual void PostViewRecenter(const Pnt& point) {}
    virtual void KeepTrackingObservation(const Shot& shot) {}
    // The map view's navigation arrow goes: 1 when one was shown.
    virtual int ClearMapArrow() { return 0; }
    // The map view draws once.
    virtual void RedrawMap() {}

    static CT2Services& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CT2Services* services);
};
