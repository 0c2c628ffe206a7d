#pragma once
// What the map's camera operators share: geometry selectable on the model while one is installed, the
// map's own update after each step and the main view's zoom history.
#include "program/drawing/HBaseOperator.h"

class NDCCameraOperator : public HBaseOperator {
public:
    NDCCameraOperator(HBaseView* view, int doRepeat, int doCapture);

protected:
    // The map view's update when the view is one, else the framework's.
    void Refresh();
    static void SaveZoomHistory();
    // A tap of a zoom tool: the field halves about the tapped world point, which keeps its place
    // on the screen.
    void ZoomInAbout(const plg::Point& tapped);
};
