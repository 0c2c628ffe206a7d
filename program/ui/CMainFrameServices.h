#pragma once
// What the main frame and the menu engine need of the application: the post-start sequence, the
// power hooks, the ready and started flags, the project and quit flags, the bar settings, the menu
// engine and the project document. The application installs its own; the defaults describe an
// application that has not started and has no project.
#include "platform/framework/CString.h"
#include "platform/system/Types.h"

class CMenuApp;
class CWnd;

class CMainFrameServices {
public:
    virtual ~CMainFrameServices() = default;

    static CMainFrameServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CMainFrameServices* services);

    // Returns once a project is open or the program is being shut down.
    virtual void StartUp() {}
    virtual void OnPowerSuspend(DWORD code, DWORD flags) {}
    virtual void OnPowerResume() {}

    // Map redraws and view updates run only while the started flag is 1.
    virtual int IsReady() { return started_; }
    virtual int GetStarted() { return started_; }
    virtual void SetStarted(int on) { started_ = on; }
    virtual void RedrawMap() {}

    // Set once a project has been opened, never cleared.
    virtual int IsProjectOpened() { return 0; }
    // A project document is open now.
    virtual int HasProjectDoc() { return 0; }
    // Set by the orderly shut-down: closing the frame then asks nothing.
    virtual int GetQuitWithoutQuestion() { return 0; }

    virtual void SetScreenSize(int width, int height) {}
    virtual void SetLandscape(int on) { landscape_ = on; }
    virtual int IsLandscape() { return landscape_; }
    // 1 docks the measuring bar on the right edge, anything else on the left.
    virtual int GetMeasuringBarSide() { return 1; }
    // 2 total station, 3 its demo, 4 and 16 GNSS, 32 GNSS demo, 64 none chosen, 256 distance meter.
    virtual int GetInstType() { return 64; }
    virtual int GetObservationBar() { return observationBar_; }
    virtual void SetObservationBar(int on) { observationBar_ = on; }
    // 1 the program's keypad, 2 or 3 the soft input panel.
    virtual int GetKeypadSetting() { return 1; }
    virtual void OpenKeypad(CWnd* focus) {}

    // Null when the application has none.
    virtual CMenuApp* GetMenuApp() { return nullptr; }

private:
    int started_ = 0;
    int landscape_ = 0;
    int observationBar_ = 0;
};
