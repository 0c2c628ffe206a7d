#pragma once
// The main frame base: the operations through which library code (the input field) reaches the
// main program's frame. The defaults do nothing and answer null.
#include "platform/framework/CFrameWnd.h"

class CDialogBar;
class CEditEx;
class CgPoint;
class CInverseToolbar;
class CSelectPointToolbar;

// The framework has no frame window class yet; the window is the frame's own base.
class CQVBaseMainFrame : public CFrameWnd {
public:
    using SelectPointCallback = void (*)(int, CgPoint*);

    CQVBaseMainFrame() = default;
    ~CQVBaseMainFrame() override = default;

    virtual int GetUIMode() { return 0; }
    virtual CDialogBar* GetWorkerToolbar() { return nullptr; }
    virtual CInverseToolbar* ActivateInverseTool(int mode, CgPoint* point, CEditEx* field, UINT editMode) {
        return nullptr;
    }
    virtual CSelectPointToolbar* ActivateSelectPointTool(int mode, const wchar_t* title, const wchar_t* seed,
                                                         SelectPointCallback callback, int databaseOnly,
                                                         CEditEx* field, int flag) {
        return nullptr;
    }
    virtual void SetUIMode(int mode) {}
    virtual void SetCmdMenu(int menu) {}
    // The point chosen in the point-table browser, or null when the user cancels.
    virtual CgPoint* DBFBrowseSelect(int flag) { return nullptr; }
    virtual void CurrentModelessDlg_Set(CWnd* dialog) {}
    virtual void CurrentModelessDlg_Clear(CWnd* dialog) {}
};
