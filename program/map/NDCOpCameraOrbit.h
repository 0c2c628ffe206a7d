#pragma once
// Turns the 3D view with a virtual trackball; each drag step turns by the motion since the last one.
#include "program/map/NDCCameraOperator.h"

class NDCOpCameraOrbit : public NDCCameraOperator {
public:
    NDCOpCameraOrbit(HBaseView* view, int doRepeat = 0, int doCapture = 1)
        : NDCCameraOperator(view, doRepeat, doCapture) {}

    HBaseOperator* Clone() override { return new NDCOpCameraOrbit(view_, 0, 1); }
    const char* GetName() override { return "Orbit Camera"; }
    int OnLButtonDown(HEventInfo& event) override;
    int OnLButtonDownAndMove(HEventInfo& event) override;
    int OnLButtonUp(HEventInfo& event) override;

    // A window point on the unit trackball; outside it, on its rim.
    static plg::Point TrackballPoint(float x, float y);
    void SetLocks(bool vertical, bool roll, bool horizontal) {
        noVertical_ = vertical;
        noRoll_ = roll;
        noHorizontal_ = horizontal;
    }
    void SetDrawBox(bool on) { drawBox_ = on; }

private:
    void ClearBox();

    float angleHorizontal_ = 0;
    float angleVertical_ = 0;
    float angleRoll_ = 0;
    bool drawBox_ = true;
    bool noVertical_ = false;
    bool noRoll_ = false;
    bool noHorizontal_ = false;
    float lastX_ = 0;
    float lastY_ = 0;
};
