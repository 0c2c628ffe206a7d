#pragma once
// The application: one object per program. Run pumps the user-interface thread's messages until
// the main window is gone or WM_QUIT arrives; at idle time it runs the update-command-UI pass.
#include "platform/framework/CWnd.h"

#include <memory>
#include <vector>

class CDocument;
class CSingleDocTemplate;

class CWinApp : public CCmdTarget {
public:
    ~CWinApp() override;

    virtual BOOL InitInstance() { return TRUE; }
    // Closes the documents; answers the exit code.
    virtual int ExitInstance();
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Called while the queue is empty with a count from 0; true to be called again. Count 0
    // updates the main window's bars through their update-command-UI handlers. It runs once after
    // each message that can change a state, never after a paint alone, so a bar that repaints in
    // its update does not keep the loop busy.
    virtual BOOL OnIdle(LONG count);
    // Whether a message can change what the idle pass shows (not a paint).
    static bool IsIdleMessage(const MSG& msg);
    // 1 shows the wait cursor, -1 takes one wait back.
    void DoWaitCursor(int code);

    // The application keeps the template.
    void AddDocTemplate(CSingleDocTemplate* docTemplate);
    CSingleDocTemplate* GetDocTemplate() const {
        return templates_.empty() ? nullptr : templates_.front().get();
    }
    // An empty new document in the first template.
    virtual void OnFileNew();
    virtual CDocument* OpenDocumentFile(LPCTSTR path);

    CWnd* m_pMainWnd = nullptr;
    CString m_pszAppName;

protected:
    explicit CWinApp(LPCTSTR appName = nullptr);

private:
    std::vector<std::unique_ptr<CSingleDocTemplate>> templates_;
    int exitCode_ = 0;
};

// The application object, or none outside a running application.
CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// Runs the application's InitInstance, Run and ExitInstance, as the program's entry does.
int AfxWinMain();
