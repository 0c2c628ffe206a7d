#pragma once
// A tool bar whose subsystem has not landed yet: it docks, shows and hides like the real bar and
// paints its template's caption on the bar face.
#include "shared-library/appbase/CXGToolbar.h"

class CPlaceholderBar : public CXGToolbar {
public:
    CPlaceholderBar();
    BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id) override;
    const CString& GetCaption() const { return caption_; }

private:
    void paint();

    CString caption_;
};
