#pragma once
// Frames the scene's camera on a rectangle dragged over the view.
#include "program/map/HOpConstructRectangle.h"

class HOpCameraZoomBox : public HOpConstructRectangle {
public:
    HOpCameraZoomBox(HBaseView* view, int doRepeat = 0, int doCapture = 1)
        : HOpConstructRectangle(view, doRepeat, doCapture, true) {}

    HBaseOperator* Clone() override { return new HOpCameraZoomBox(view_, repeat_, capture_); }
    const char* GetName() override { return "Zoom Box"; }
    int OnLButtonUp(HEventInfo& event) override;
};
