#pragma once
// A static text whose colour, background, character height and weight can be set.
#include "platform/framework/CBrush.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CSize.h"
#include "platform/framework/CStatic.h"

class CStaticEx : public CStatic {
public:
    CStaticEx();
    ~CStaticEx() override;

    // Character height in pixels (the sign is ignored); false when the control has no font.
    bool SetFontSize(int height);
    bool SetBold(bool bold);
    // The character height of the control's font; 0 when it cannot be read.
    int GetFontSize() const;
    void SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const { return textColour_; }
    COLORREF GetBackgroundColor() const { return backColour_; }
    // The size of the text in the control's font; an empty text measures the control's own text.
    CSize GetTextExtent(const CString& text);

private:
    bool changeFont(LONG height, LONG weight, bool setHeight);
    LRESULT onCtlColor(WPARAM dc);

    CFont font_;
    COLORREF textColour_;
    COLORREF backColour_;
    CBrush backBrush_;
};
