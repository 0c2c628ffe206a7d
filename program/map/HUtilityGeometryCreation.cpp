#include "program/map/HUtilityGeometryCreation.h"

#include <cmath>

void HUtilityGeometryCreation::GeneratePointOnCircle(plg::Point* point, const plg::Point& centre,
                                                     float radius, int axis, float angle) {
    if (!point) return;
    const float c = radius * std::cos(angle);
    const float s = radius * std::sin(angle);
    switch (axis) {
    case XZ:
        *point = {centre.x + c, centre.y, centre.z + s};
        break;
    case YZ:
        *point = {centre.x, centre.y + c, centre.z + s};
        break;
    default:
        *point = {centre.x + c, centre.y + s, centre.z};
        break;
    }
}
