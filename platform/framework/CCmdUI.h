#pragma once
// What a command's update handler sets: enabled, checked, text of the button or menu item.
#include "platform/system/Types.h"

class CWnd;

class CCmdUI {
public:
    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL on = TRUE) {
        m_bEnabled = on != 0;
        m_bEnableChanged = true;
    }
    virtual void SetCheck(int check = 1) { m_nCheck = check; }
    virtual void SetRadio(BOOL on = TRUE) { SetCheck(on ? 1 : 0); }
    virtual void SetText(const wchar_t* text) { m_text = text; }

    UINT m_nID = 0;
    CWnd* m_pOther = nullptr; // the control the update is for, if any
    bool m_bEnabled = true;
    bool m_bEnableChanged = false;
    int m_nCheck = -1; // -1 unchanged
    const wchar_t* m_text = nullptr;
};
