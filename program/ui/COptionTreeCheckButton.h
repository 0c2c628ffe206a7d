#pragma once
// The window of a check box row: a check box and, optionally, its checked or unchecked text.
#include "platform/framework/CWnd.h"

class COptionTree;

class COptionTreeCheckButton : public CWnd {
public:
    static constexpr DWORD kShowCheck = 1024;
    static constexpr DWORD kShowText = 0x40000;

    COptionTreeCheckButton();

    CString m_uncheckedText = L"UnChecked";
    CString m_checkedText = L"Checked";

protected:
    // A tap toggled the box; the focus moved to another window (which may be null).
    virtual void OnToggled() {}
    virtual void OnFocusChange(bool gained, HWND other) {}
    void paintSelf();

    int checked_ = 0;
    CRect tapRect_;
    COptionTree* tree_ = nullptr;
    DWORD options_ = 0;
};
