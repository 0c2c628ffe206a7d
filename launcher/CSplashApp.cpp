#include "launcher/CSplashApp.h"

#include "launcher/LauncherNames.h"

CSplashApp::CSplashApp(LauncherSetup setup) : CWinApp(launcher::kProductName), setup_(std::move(setup)) {}

BOOL CSplashApp::InitInstance() {
    CSplashDlg splash(setup_);
    m_pMainWnd = &splash;
    endCode_ = int(splash.DoModal());
    m_pMainWnd = nullptr;
    return FALSE;
}
