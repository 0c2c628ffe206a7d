#pragma once
// The progress bar control.
#include "platform/framework/CWnd.h"
#include "platform/framework/CommonControls.h"

class CProgressCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(PROGRESS_CLASS, L"", style, rect, parent, id);
    }
    void SetRange(short low, short high) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(low, high)); }
    void SetRange32(int low, int high) { SendMessage(PBM_SETRANGE32, WPARAM(low), LPARAM(high)); }
    void GetRange(int& low, int& high) const {
        low = int(SendMessage(PBM_GETRANGE, TRUE));
        high = int(SendMessage(PBM_GETRANGE, FALSE));
    }
    int GetPos() const { return int(SendMessage(PBM_GETPOS)); }
    int SetPos(int pos) { return int(SendMessage(PBM_SETPOS, WPARAM(pos))); }
    int OffsetPos(int delta) { return int(SendMessage(PBM_DELTAPOS, WPARAM(delta))); }
    int SetStep(int step) { return int(SendMessage(PBM_SETSTEP, WPARAM(step))); }
    int StepIt() { return int(SendMessage(PBM_STEPIT)); }
    COLORREF SetBarColor(COLORREF c) { return COLORREF(SendMessage(PBM_SETBARCOLOR, 0, LPARAM(c))); }
    COLORREF SetBkColor(COLORREF c) { return COLORREF(SendMessage(PBM_SETBKCOLOR, 0, LPARAM(c))); }
};
