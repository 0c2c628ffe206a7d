#pragma once
// The application: one object per program. Run pumps the user-interface thread's messages until
// the main window is gone or WM_QUIT arrives.
#include "platform/framework/CWnd.h"

class CWinApp : public CCmdTarget {
public:
    ~CWinApp() override;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return exitCode_; }
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Called when the queue is empty; true to be called again.
    virtual BOOL OnIdle(LONG count);
    // 1 shows the wait cursor, -1 takes one wait back.
    void DoWaitCursor(int code);

    CWnd* m_pMainWnd = nullptr;
    CString m_pszAppName;

protected:
    explicit CWinApp(LPCTSTR appName = nullptr);

private:
    int exitCode_ = 0;
};

// The application object, or none outside a running application.
CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// Runs the application's InitInstance, Run and ExitInstance, as the program's entry does.
int AfxWinMain();
