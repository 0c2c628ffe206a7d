#include "platform/framework/CWinApp.h"

#include "platform/framework/CDialog.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CSingleDocTemplate.h"
#include "platform/framework/WaitCursor.h"

namespace {
CWinApp* theApp = nullptr;
}

CWinApp::CWinApp(LPCTSTR appName) : m_pszAppName(appName ? appName : L"") {
    theApp = this;
}

CWinApp::~CWinApp() {
    templates_.clear();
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

BOOL CWinApp::OnIdle(LONG count) {
    if (count > 0) return FALSE;
    // The frame passes it on to its bars.
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    return FALSE;
}

bool CWinApp::IsIdleMessage(const MSG& msg) {
    return msg.message != WM_PAINT;
}

int CWinApp::Run() {
    bool idle = true;
    while (AfxGetMainWnd()) {
        for (LONG n = 0; idle && WindowSystem::IsIdle(); ++n)
            idle = OnIdle(n);
        MSG msg;
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            exitCode_ = int(msg.wParam);
            break;
        }
        if (!PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        idle = idle || IsIdleMessage(msg);
    }
    return ExitInstance();
}

int CWinApp::ExitInstance() {
    for (auto& t : templates_)
        t->CloseAllDocuments();
    return exitCode_;
}

void CWinApp::AddDocTemplate(CSingleDocTemplate* docTemplate) {
    if (docTemplate) templates_.emplace_back(docTemplate);
}

void CWinApp::OnFileNew() {
    if (CSingleDocTemplate* t = GetDocTemplate()) t->OpenDocumentFile(nullptr);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR path) {
    CSingleDocTemplate* t = GetDocTemplate();
    return t ? t->OpenDocumentFile(path) : nullptr;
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
