#pragma once
// Points of simple shapes.
#include "outside/plgraphics/Graphics.h"

class HUtilityGeometryCreation {
public:
    enum Axis { XY = 0, XZ = 1, YZ = 2 };
    // The point at the angle (radians) on the circle of the radius about the centre in the axis plane.
    static void GeneratePointOnCircle(plg::Point* point, const plg::Point& centre, float radius, int axis,
                                      float angle);
};
