#pragma once
// Contour lines of a surface: for each level a multiple of the interval between the surface's
// lowest and highest elevation (inside the elevation filter when it is on), the polylines where
// the surface crosses it, joined across triangles.
#include "outside/plsurface/Tin.h"
#include "outside/plsurface/TinSettings.h"

#include <vector>

struct ContourLine {
    double z = 0;
    std::vector<TinPoint> points;
};

// False for an interval that is not positive, or so small that more than kMaxContourLevels levels
// would be traced.
bool TraceContours(const Tin& tin, const TinSettings& settings, std::vector<ContourLine>& lines);

inline constexpr long kMaxContourLevels = 100000;
