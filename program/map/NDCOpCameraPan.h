#pragma once
// Drags the map: the world point under the stylus at the press stays under it.
#include "program/map/NDCCameraOperator.h"

class NDCOpCameraPan : public NDCCameraOperator {
public:
    NDCOpCameraPan(HBaseView* view, int doRepeat = 0, int doCapture = 1)
        : NDCCameraOperator(view, doRepeat, doCapture) {}

    HBaseOperator* Clone() override { return new NDCOpCameraPan(view_, 0, 1); }
    const char* GetName() override { return "Realtime 2D Camera Pan"; }
    int OnLButtonDown(HEventInfo& event) override;
    int OnLButtonDownAndMove(HEventInfo& event) override;
    int OnLButtonUp(HEventInfo& event) override;
    int OnMButtonDown(HEventInfo& event) override { return OnLButtonDown(event); }
    int OnMButtonDownAndMove(HEventInfo& event) override { return OnLButtonDownAndMove(event); }
    int OnMButtonUp(HEventInfo& event) override { return OnLButtonUp(event); }
};
