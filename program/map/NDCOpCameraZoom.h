#pragma once
// Zooms by dragging up (in) or down (out); every step works from the camera at the press, so many
// small steps do not drift.
#include "program/map/NDCCameraOperator.h"

class NDCOpCameraZoom : public NDCCameraOperator {
public:
    NDCOpCameraZoom(HBaseView* view, int doRepeat = 0, int doCapture = 1)
        : NDCCameraOperator(view, doRepeat, doCapture) {}

    HBaseOperator* Clone() override { return new NDCOpCameraZoom(view_, 0, 1); }
    const char* GetName() override { return "Realtime Zoom"; }
    int OnLButtonDown(HEventInfo& event) override;
    int OnLButtonDownAndMove(HEventInfo& event) override;
    int OnLButtonUp(HEventInfo& event) override;

private:
    plg::Point direction_;
    plg::Point target_;
    float width_ = 0;
    float height_ = 0;
    float distance_ = 0;
};
