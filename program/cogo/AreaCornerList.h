#pragma once
// The corner list of the area calculation: corners and the centres or mid points of arc sides in
// figure order, the area and perimeter they enclose, and the searches that move one or both end
// corners along their sides until the figure encloses a wanted area.
//
// A record of kind 1 (centre, shorter arc), 2 (centre, longer arc) or 3 (point on the arc) lies
// between the two corners of its arc; the figure closes with a straight side from the last record
// to the first. Units: coordinates and lengths in the project's length unit, areas in its square
// (ground values), bearings in decimal degrees.
#include "shared-library/computation/Pnt.h"

#include <vector>

struct AreaCorner {
    Pnt point;
    int kind = 0;
};

class AreaCornerList {
public:
    enum Kind { kCorner = 0, kCentreShort = 1, kCentreLong = 2, kOnArc = 3 };
    // Which end the one-end search moves.
    enum MovingEnd { kMoveLast = 0, kMoveFirst = 1 };

    // What a search found: the moved corner A (the first corner for both ends) and B (the fixed
    // end for one end, the moved last corner for both ends), and how many areas it computed.
    struct Adjustment {
        int success = 0;
        double error = 0.0;
        Pnt a, b;
        long evaluations = 0;
    };

    // Appends a pick (end and centre may be null); a side picked backwards is turned round and a
    // corner that repeats the last one is not doubled. Nothing without a start.
    void AddPicked(const Pnt* start, const Pnt* end, const Pnt* centre, int kind);
    void RemoveLast();
    void ReverseLast();
    void Clear() { corners_.clear(); }
    int Count() const { return int(corners_.size()); }
    const std::vector<AreaCorner>& Corners() const { return corners_; }

    // 1 with the area and perimeter of two or more records, 0 (both 0) for fewer.
    int Compute(double* area, double* perimeter) const;
    static int Compute(const std::vector<AreaCorner>& corners, double* area, double* perimeter);

    // The searches leave the list as it was.
    Adjustment AdjustOneEnd(double target, MovingEnd end) const;
    Adjustment AdjustBothEnds(double target, double bearing) const;

    // Largest error that counts as reaching the target area, and the bearing.
    static constexpr double kAreaTolerance = 0.5;
    static constexpr double kBearingTolerance = 0.0001;

private:
    std::vector<AreaCorner> corners_;
};
