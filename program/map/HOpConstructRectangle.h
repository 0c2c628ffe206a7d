#pragma once
// A rubber rectangle dragged in window coordinates and drawn in the view's construction segment, with
// a marker at its centre when asked.
#include "program/drawing/HBaseOperator.h"

class HOpConstructRectangle : public HBaseOperator {
public:
    HOpConstructRectangle(HBaseView* view, int doRepeat = 0, int doCapture = 1, bool useCenterMarker = true)
        : HBaseOperator(view, doRepeat, doCapture), centreMarker_(useCenterMarker) {}

    HBaseOperator* Clone() override {
        return new HOpConstructRectangle(view_, repeat_, capture_, centreMarker_);
    }
    const char* GetName() override { return "Construct Rectangle"; }
    int OnLButtonDown(HEventInfo& event) override;
    int OnLButtonDownAndMove(HEventInfo& event) override;
    int OnLButtonUp(HEventInfo& event) override;

    // After a release: whether the stylus moved, and the corners (window coordinates) it spanned.
    bool GetRectangleExists() const { return exists_; }
    const plg::Point& GetRectangleCorner(int i) const { return corners_[i ? 1 : 0]; }

protected:
    void ClearConstruction();

    bool centreMarker_;
    bool exists_ = false;
    plg::Point corners_[2];
};
