#pragma once
// What the total-station driver needs of the program around it: the application's instrument
// type, the survey utility, and the configuration pages and the target manager that its
// configuration menu opens. The application installs its own with Install(); until then (and in
// tests) the defaults answer: no instrument type (0), a survey utility of its own with the
// default units, and every page cancelled (0).
#include "platform/framework/CString.h"

class CSurveyUtility;
class CWnd;

class CT2Services {
public:
    virtual ~CT2Services() = default;

    // 2 total station, 3 the total-station demo, 256 Disto; the GNSS types and none otherwise.
    virtual int GetInstType() { return 0; }
    // The project's units; the reply parsers call it on the driver's reader thread.
    virtual CSurveyUtility& GetSurveyUtility();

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
