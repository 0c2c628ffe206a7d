#pragma once
// The map's rectangle pick: every point or figure inside a dragged box (or under a tap) goes to the
// main frame; with shift the hits only join the selection set.
#include "program/map/HOpConstructRectangle.h"

class NDCOpSelectArea : public HOpConstructRectangle {
public:
    NDCOpSelectArea(HBaseView* view, int mode, int doRepeat = 0, int doCapture = 1);

    HBaseOperator* Clone() override { return new NDCOpSelectArea(view_, mode_, repeat_, capture_); }
    const char* GetName() override { return "Select By Window"; }
    int OnLButtonUp(HEventInfo& event) override;

private:
    void Deliver(plg::Key key);

    int mode_;
};
