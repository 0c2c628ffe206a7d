#pragma once
// The spin button (up-down) control.
#include "platform/framework/CWnd.h"
#include "platform/framework/CommonControls.h"

class CSpinButtonCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(UPDOWN_CLASS, L"", style, rect, parent, id);
    }
    void SetBuddy(CWnd* buddy) { SendMessage(UDM_SETBUDDY, WPARAM(CWnd::SafeHwnd(buddy))); }
    void SetRange(int low, int high) { SendMessage(UDM_SETRANGE32, WPARAM(low), LPARAM(high)); }
    void GetRange(int& low, int& high) const { SendMessage(UDM_GETRANGE32, WPARAM(&low), LPARAM(&high)); }
    int SetPos(int pos) { return int(SendMessage(UDM_SETPOS32, 0, LPARAM(pos))); }
    int GetPos() const { return int(SendMessage(UDM_GETPOS32)); }
};
