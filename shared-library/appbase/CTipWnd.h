#pragma once
// The tool-tip popup of a button: a small bordered text beside the stylus. It holds the mouse
// capture, so the next release anywhere closes it, as do Cancel, Enter, Escape and focus loss.
#include "platform/framework/CFont.h"
#include "platform/framework/CWnd.h"

class CTipWnd : public CWnd {
public:
    CTipWnd();
    ~CTipWnd() override;

    // 1 when shown; 0 for an empty text or when the window cannot be made.
    virtual int Show(const CString& text, const POINT* screen, CWnd* owner);
    BOOL DestroyWindow() override;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    // Whether a tip shows anywhere in the program.
    static bool IsShowing();
    CWnd* GetOwnerWindow() const { return owner_; }

private:
    CWnd* owner_ = nullptr;
    CFont font_;
};
