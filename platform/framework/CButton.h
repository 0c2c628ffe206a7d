/*
 * Drives a button window by sending it BM_ messages; no button state is kept in the object, so the
 * window has to exist before these calls are of use.
 */
#pragma once
// The "Button" control: push button, check box, radio button or group box.
#include "platform/framework/CWnd.h"

class CButton : public CWnd {
public:
    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(L"Button", text, style, rect, parent, id);
    }
    int GetCheck() const { return int(SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, WPARAM(check)); }
    UINT GetState() const { return UINT(SendMessage(BM_GETSTATE)); }
    void SetState(BOOL pushed) { SendMessage(BM_SETSTATE, WPARAM(pushed)); }
    // The low 16 bits of a window style belong to the control's class: 0x50010003 gives 3, without
    // the visible, child and tab-stop bits.
    UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
    void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, redraw); }
    HICON SetIcon(HICON icon) { return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, 1, LPARAM(icon))); }
    HBITMAP SetBitmap(HBITMAP bitmap) {
        return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, 0, LPARAM(bitmap)));
    }
    void Click() { SendMessage(BM_CLICK); }
};
