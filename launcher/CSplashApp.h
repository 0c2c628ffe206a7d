#pragma once
// The launcher's application: it runs the splash as its main window and ends with it.
#include "launcher/CSplashDlg.h"
#include "platform/framework/CWinApp.h"

class CSplashApp : public CWinApp {
public:
    explicit CSplashApp(LauncherSetup setup);

    // Runs the splash modally and answers FALSE, so that the process ends with it.
    BOOL InitInstance() override;
    // The splash's end code (CSplashDlg::kStarted or kNotStarted), -1 before it ran.
    int EndCode() const { return endCode_; }

private:
    LauncherSetup setup_;
    int endCode_ = -1;
};
