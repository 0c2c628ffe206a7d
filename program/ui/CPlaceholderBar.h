#pragma once
// A tool bar whose subsystem has not landed yet: it docks, shows and hides like the real bar and
// paints its template's caption on the bar face.
#include "shared-library/appbase/CXGToolbar.h"

class CPlaceholderBar : public CXGToolbar {
public:
    CPlaceholderBar();
    BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id) override;
    const CString& GetCaption() const { return caption_; }
    // The face shows this text instead of the template's caption.
    void SetFaceText(const CString& text);
    // A placeholder that takes its tool's starts (the frame then enters the tool's state) instead
    // of being refused as not built.
    void SetTakesStarts(int on) { takesStarts_ = on; }
    int TakesStarts() const { return takesStarts_; }

private:
    void paint();

    CString caption_;
    CString face_;
    int takesStarts_ = 0;
};
