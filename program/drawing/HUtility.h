#pragma once
// Small helpers over the graphics engine that the view's tools share.
#include "outside/plgraphics/Graphics.h"

class HBaseView;

class HUtility {
public:
    // Makes one the smaller and two the larger corner in each axis.
    static void Order(plg::Point* one, plg::Point* two);
    // A box shell of the cuboid in the open segment.
    static plg::Key InsertBox(const plg::Point& min, const plg::Point& max);
    // A closed rectangle in the segment ("." for the open one), filled as a polygon when asked.
    static plg::Key InsertRectangle(const char* segment, float x0, float y0, float x1, float y1, float z = 0,
                                    bool fill = false);
    // Moves the view's scene camera from one camera to the other in steps, drawing each.
    static void SmoothTransition(const plg::Camera& from, const plg::Camera& to, HBaseView* view,
                                 int steps = 8);
};
