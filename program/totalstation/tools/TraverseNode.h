#pragma once
// One station of a traverse as gathered from the raw file: the point with its project-point
// reference, a scratch observation, and its place in the traverse.
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Shot.h"

struct TraverseNode {
    // Kinds: the start set-up's backsight and station, a station on the way, and the closing
    // kinds that the closure report adds (the last station, the sight onto the closing sight
    // point, the foresight onto it).
    static constexpr int kStartBacksight = 0;
    static constexpr int kStartStation = 1;
    static constexpr int kStation = 2;
    static constexpr int kLastStation = 3;
    static constexpr int kClosingSight = 4;
    static constexpr int kClosingForesight = 5;

    Pnt m_pnt;
    // Undefined unless given; the angular balancing keeps the leg's azimuth (decimal degrees) in
    // hzCircle and its ground distance in slopeDist.
    Shot m_shot;
    int m_kind = kStation;
};
