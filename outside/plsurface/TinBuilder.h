#pragma once
// Triangulation of point lists with breaklines. A constrained Delaunay triangulation: breaklines
// are kept as edges, crossing breaklines are split at their crossing (the new vertex takes its
// elevation by distance along the first of its breaklines given, between that line's vertices).
// Points with the same easting and northing (within 1e-9) are kept once, the first given.
#include "outside/plsurface/Tin.h"
#include "outside/plsurface/TinSettings.h"

#include <array>
#include <cstddef>
#include <vector>

struct TinBuildReport {
    std::size_t duplicates = 0; // points dropped as coincident with an earlier one
    std::size_t filtered = 0;   // points left out by the elevation filter or as not finite
};

// False when fewer than three usable points remain or the grid would be too large. Triangles with
// a side longer than settings.maxSide (when positive) are dropped; in grid mode the result is
// the TIN sampled on a grid of settings.gridSize.
bool BuildTin(const std::vector<TinPoint>& points, const std::vector<TinBreakline>& breaklines,
              const TinSettings& settings, Tin& out, TinBuildReport* report = nullptr);

// The triangles (plan coordinates) covering the inside of a closed polygon, by the odd-even rule,
// so that a polygon whose sides cross still gives a sound area.
std::vector<std::array<TinPoint, 3>> TriangulatePolygon(const std::vector<TinPoint>& polygon);
