#include "platform/framework/CWinApp.h"

#include "platform/framework/CDialog.h"
#include "platform/framework/WaitCursor.h"

namespace {
CWinApp* theApp = nullptr;
}

CWinApp::CWinApp(LPCTSTR appName) : m_pszAppName(appName ? appName : L"") {
    theApp = this;
}

CWinApp::~CWinApp() {
    if (theApp == this) theApp = nullptr;
}

CWinApp* AfxGetApp() {
    return theApp;
}

CWnd* AfxGetMainWnd() {
    CWinApp* app = AfxGetApp();
    return app && app->m_pMainWnd && ::IsWindow(app->m_pMainWnd->GetSafeHwnd()) ? app->m_pMainWnd : nullptr;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg) {
    return CWnd::WalkPreTranslateTree(nullptr, msg);
}

BOOL CWinApp::OnIdle(LONG) {
    return FALSE;
}

int CWinApp::Run() {
    while (m_pMainWnd && ::IsWindow(m_pMainWnd->GetSafeHwnd())) {
        if (WindowSystem::IsIdle()) OnIdle(0);
        MSG msg;
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            exitCode_ = int(msg.wParam);
            break;
        }
        if (!PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    return ExitInstance();
}

void CWinApp::DoWaitCursor(int code) {
    if (code > 0)
        WaitCursor::Begin();
    else if (code < 0)
        WaitCursor::End();
}

int AfxWinMain() {
    CWinApp* app = AfxGetApp();
    if (!app) return -1;
    if (!app->InitInstance()) return app->ExitInstance();
    return app->Run();
}
