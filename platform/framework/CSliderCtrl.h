#pragma once
// The trackbar control.
#include "platform/framework/CWnd.h"
#include "platform/framework/CommonControls.h"

class CSliderCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(TRACKBAR_CLASS, L"", style, rect, parent, id);
    }
    int GetPos() const { return int(SendMessage(TBM_GETPOS)); }
    void SetPos(int pos) { SendMessage(TBM_SETPOS, TRUE, LPARAM(pos)); }
    void SetRange(int min, int max, BOOL redraw = FALSE) {
        SendMessage(TBM_SETRANGEMIN, FALSE, LPARAM(min));
        SendMessage(TBM_SETRANGEMAX, redraw, LPARAM(max));
    }
    void GetRange(int& min, int& max) const {
        min = GetRangeMin();
        max = GetRangeMax();
    }
    int GetRangeMin() const { return int(SendMessage(TBM_GETRANGEMIN)); }
    int GetRangeMax() const { return int(SendMessage(TBM_GETRANGEMAX)); }
    int SetPageSize(int size) { return int(SendMessage(TBM_SETPAGESIZE, 0, LPARAM(size))); }
    int GetPageSize() const { return int(SendMessage(TBM_GETPAGESIZE)); }
    int SetLineSize(int size) { return int(SendMessage(TBM_SETLINESIZE, 0, LPARAM(size))); }
    int GetLineSize() const { return int(SendMessage(TBM_GETLINESIZE)); }
    void SetTicFreq(int freq) { SendMessage(TBM_SETTICFREQ, WPARAM(freq)); }
};
