#pragma once
// A control bar laid out by a dialog template: its controls' commands go to the frame.
#include "platform/framework/CControlBar.h"

#include <memory>

class CFont;

class CDialogBar : public CControlBar {
public:
    CDialogBar();
    ~CDialogBar() override;

    // The bar of template templateId, docked on parent along the side in style (CBRS_TOP ...).
    virtual BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id);
    virtual BOOL OnInitDialog() { return TRUE; }
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;

private:
    std::unique_ptr<CFont> font_;
};
