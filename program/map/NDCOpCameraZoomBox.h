#pragma once
// Frames the camera on a dragged rectangle: the map's zoom box of the plan view. The box is measured
// against the geometry inside it, so a box over empty map leaves the camera where it is.
#include "program/map/NDCCameraOperator.h"

class NDCOpCameraZoomBox : public NDCCameraOperator {
public:
    NDCOpCameraZoomBox(HBaseView* view, int doRepeat = 0, int doCapture = 1);

    HBaseOperator* Clone() override { return new NDCOpCameraZoomBox(view_, 0, 1); }
    const char* GetName() override { return "Zoom Window"; }
    int OnLButtonDown(HEventInfo& event) override;
    int OnLButtonDownAndMove(HEventInfo& event) override;
    int OnLButtonUp(HEventInfo& event) override;
    int OnLButtonDblClk(HEventInfo& event) override { return HBaseOperator::OnLButtonDblClk(event); }

private:
    // 1 when the selection over the box found geometry.
    int SelectInBox();
    void FrameSelection();

    bool boxReady_ = false;
    plg::Point corners_[2];
    bool markCentre_ = true;
};
