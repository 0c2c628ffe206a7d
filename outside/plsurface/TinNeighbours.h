#pragma once
// Each point's neighbours in the triangulation, in the order they surround it (counter-clockwise),
// as one flat list: the neighbours of point j are neighbours[ends[j - 1]] up to
// neighbours[ends[j] - 1] (ends[-1] taken as 0). Two consecutive entries b, c always make a
// triangle (j, b, c) of the surface. A point inside the surface lists its ring closed (the first
// neighbour again at the end); where the ring is open (the outside of a hull point, a hole left
// by the longest-side limit) the fan ends and the next one starts after a separator kGap, so no
// pair spans the gap.
#include "outside/plsurface/Tin.h"

#include <vector>

inline constexpr int kNeighbourGap = -1;

void NeighbourLists(const Tin& tin, std::vector<int>& neighbours, std::vector<int>& ends);
