#pragma once
// What the total-station driver needs of the program around it: the application's instrument
// type, the driver itself and the settings file it keeps its profiles and targets in, the survey
// utility, the stake manager's mode, the main frame's map view, and the configuration pages and
// the target manager that its configuration menu opens. The application installs its own with
// Install(); until then (and in tests) the defaults answer: no instrument type (0), no driver, no
// settings file, a survey utility of its own with the default units, staking mode 0, and every
// page cancelled (0).
#include "platform/framework/CString.h"

class CSettingsXML;
class CSurveyUtility;
class CTargetCollection;
class CWnd;
class T2;

class CT2Services {
public:
    virtual ~CT2Services() = default;

    // 2 total station, 3 the total-station demo, 256 Disto; the GNSS types and none otherwise.
    virtual int GetInstType() { return 0; }
    // The application's driver, for the profiles' radios and the targets.
    virtual T2* GetDriver() { return nullptr; }
    // "Settings.xml", which holds the profiles and the target collection.
    virtual CSettingsXML* GetSettingsFile() { return nullptr; }
    // The program's target collection; null without a settings file.
    CTargetCollection* GetTargetCollection();
    // The project's units; the reply parsers call it on the driver's reader thread.
    virtual CSurveyUtility& GetSurveyUtility();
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
    virtual int RunSearchPage(CWnd* parent) { return 0; }
    // The target manager: 1 after OK.
    virtual int RunTargetManager(CWnd* parent) { return 0; }
    // The measuring bar applies the current target to the instrument.
    virtual void ApplyCurrentTarget() {}

    static CT2Services& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CT2Services* services);
};
