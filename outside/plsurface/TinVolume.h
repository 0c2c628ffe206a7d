#pragma once
// Volumes between a surface and a horizontal plane or a second surface, by exact prism sums over
// the overlay of the triangulations: over each piece the height difference is linear, and each
// piece is split where the difference changes sign.
#include "outside/plsurface/Tin.h"

#include <vector>

struct VolumeResult {
    double cut = 0;    // where the base surface lies above the reference
    double fill = 0;   // where it lies below
    double net = 0;    // cut - fill
    double length = 0; // the outline of the region compared: the base surface's, or the area's
    double area = 0;   // plan area where both are defined (inside the area when one is given)
};

// other null: the plane at elevation. area null: the whole base surface; otherwise the closed
// polygon of its corners (at least three). baseOutline: the base surface's outline length when it
// is known, negative to measure it here. False when nothing overlaps.
bool ComputeVolume(const Tin& base, const Tin* other, double elevation, const std::vector<TinPoint>* area,
                   VolumeResult& result, double baseOutline = -1);
