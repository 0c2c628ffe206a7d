/*
 * Wraps the system edit control: each call becomes one or two EM_ messages to the window, which
 * holds all the state, so Create must succeed first.
 */
#pragma once
// The "Edit" control.
#include "platform/framework/CWnd.h"

class CEdit : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CWnd::Create(L"Edit", L"", style, rect, parent, id);
    }
    // Positions count characters from 0, end exclusive; 0 and -1 select everything.
    void SetSel(int start, int end, BOOL noScroll = FALSE) {
        SendMessage(EM_SETSEL, WPARAM(start), LPARAM(end));
        if (!noScroll) SendMessage(EM_SCROLLCARET);
    }
    void GetSel(int& start, int& end) const {
        DWORD s = 0;
        DWORD e = 0;
        // The control writes 32-bit values through both pointers, hence the DWORD locals.
        SendMessage(EM_GETSEL, WPARAM(&s), LPARAM(&e));
        start = int(s);
        end = int(e);
    }
    // Packs start in the low word and end in the high one: 3 to 7 gives 0x00070003. Use the
    // two-argument form for positions above 65535.
    DWORD GetSel() const { return DWORD(SendMessage(EM_GETSEL)); }
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE) { SendMessage(EM_REPLACESEL, canUndo, LPARAM(text)); }
    void LimitText(int count = 0) { SendMessage(EM_LIMITTEXT, WPARAM(count)); }
    void SetLimitText(UINT count) { SendMessage(EM_SETLIMITTEXT, count); }
    UINT GetLimitText() const { return UINT(SendMessage(EM_GETLIMITTEXT)); }
    BOOL SetReadOnly(BOOL on = TRUE) { return BOOL(SendMessage(EM_SETREADONLY, WPARAM(on))); }
    void SetPasswordChar(TCHAR c) { SendMessage(EM_SETPASSWORDCHAR, WPARAM(c)); }
    TCHAR GetPasswordChar() const { return TCHAR(SendMessage(EM_GETPASSWORDCHAR)); }
    int GetLineCount() const { return int(SendMessage(EM_GETLINECOUNT)); }
    int LineFromChar(int index = -1) const { return int(SendMessage(EM_LINEFROMCHAR, WPARAM(index))); }
    int LineIndex(int line = -1) const { return int(SendMessage(EM_LINEINDEX, WPARAM(line))); }
    // Takes a character index, not a line number; LineIndex converts one to the other.
    int LineLength(int index = -1) const { return int(SendMessage(EM_LINELENGTH, WPARAM(index))); }
    int GetFirstVisibleLine() const { return int(SendMessage(EM_GETFIRSTVISIBLELINE)); }
    BOOL GetModify() const { return BOOL(SendMessage(EM_GETMODIFY)); }
    void SetModify(BOOL modified = TRUE) { SendMessage(EM_SETMODIFY, WPARAM(modified)); }
};
