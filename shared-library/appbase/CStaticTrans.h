#pragma once
// A static text with a transparent background: the parent's background shows under the text,
// drawn in a settable colour and font.
#include "platform/framework/CBrush.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CStatic.h"

class CStaticTrans : public CStatic {
public:
    CStaticTrans();
    ~CStaticTrans() override;

    void SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return textColor_; }
    // The control owns font from now on.
    void ST_SetFont(CFont* font);
    // The answer to the reflected control-colour message: the hollow brush.
    HBRUSH CtlColor(CDC* dc, UINT ctlColor);

private:
    // Repaints the parent's background under the control, 2 pixels wider on every side.
    void UpdateCtrl();

    COLORREF textColor_ = 0;
    CBrush brush_;
    CFont* font_ = nullptr;
};
