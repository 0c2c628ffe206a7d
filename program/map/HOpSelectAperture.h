#pragma once
// Picks at the stylus: every hit within the selection proximity (up to the related-selection limit of
// the view's window segment) goes into the view's selection set.
#include "program/drawing/HBaseOperator.h"

class HOpSelectAperture : public HBaseOperator {
public:
    HOpSelectAperture(HBaseView* view, int doRepeat = 0, int doCapture = 1)
        : HBaseOperator(view, doRepeat, doCapture) {}

    HBaseOperator* Clone() override { return new HOpSelectAperture(view_, repeat_, capture_); }
    const char* GetName() override { return "Select Aperture"; }
    int OnLButtonDown(HEventInfo& event) override;
    // Picks at the event and fills the selection set; answers the nearest hit's key (0: none).
    plg::Key OnLButtonDown_Hoops7(HEventInfo& event);
    // What a hit does: joins the selection set.
    virtual void HandleSelection(const plg::SelectionHit& hit);
};
