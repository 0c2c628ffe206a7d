#include "program/cogo/AreaCornerList.h"

#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoArea.h"
#include "shared-library/computation/stacalc.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kSamePosition = 0.000001;
constexpr double kSteps[] = {100.0, 10.0, 1.0, 0.1, 0.01, 0.001, 0.0001};
constexpr int kLastLevel = 6;
// A station beyond this gives up: a side along which the area or the bearing no longer changes
// would otherwise be walked for ever.
constexpr double kMaxStation = 1000000.0;

bool samePosition(const Pnt& a, const Pnt& b) {
    return std::fabs(a.east - b.east) < kSamePosition && std::fabs(a.north - b.north) < kSamePosition;
}

bool isArcMiddle(int kind) {
    return kind == AreaCornerList::kCentreShort || kind == AreaCornerList::kCentreLong ||
           kind == AreaCornerList::kOnArc;
}

// The side an end corner moves along: from its neighbour corner through its position before the
// search, straight or on the arc of the record between them.
struct Side {
    bool ok = false;
    bool arc = false;
    int type = 0;
    Pnt start, third, end;

    int place(double station, Pnt* out) const {
        if (stacalc_initWithPnts(type, 0, 0.0, &start, nullptr, arc ? &third : nullptr, nullptr, &end) != 1)
            return 0;
        return stacalc_xy(station, 0.0, out);
    }
    double length() const {
        if (stacalc_initWithPnts(type, 0, 0.0, &start, nullptr, arc ? &third : nullptr, nullptr, &end) != 1)
            return 0.0;
        return stacalc_getTotallen();
    }
};

// dir -1: the neighbour lies before the end (the last record), +1: after it (the first).
Side sideOf(const std::vector<AreaCorner>& corners, int endIndex, int dir) {
    Side side;
    const int count = int(corners.size());
    const int next = endIndex + dir;
    if (count < 2 || next < 0 || next >= count || corners[size_t(endIndex)].kind != AreaCornerList::kCorner)
        return side;
    side.end = corners[size_t(endIndex)].point;
    const AreaCorner& neighbour = corners[size_t(next)];
    if (neighbour.kind == AreaCornerList::kCorner) {
        side.start = neighbour.point;
        side.ok = !samePosition(side.start, side.end);
        return side;
    }
    const int beyond = next + dir;
    if (!isArcMiddle(neighbour.kind) || beyond < 0 || beyond >= count ||
        corners[size_t(beyond)].kind != AreaCornerList::kCorner)
        return side;
    side.arc = true;
    side.type = neighbour.kind == AreaCornerList::kOnArc ? 2 : 1;
    side.start = corners[size_t(beyond)].point;
    side.third = neighbour.point;
    side.ok = true;
    return side;
}

void moveTo(Pnt& corner, const Pnt& position) {
    corner.east = position.east;
    corner.north = position.north;
    corner.elev = position.elev;
}

Pnt resultPoint(const Pnt& position) {
    Pnt result;
    result.InitPnt();
    result.SetCoords(position.east, position.north, position.elev);
    return result;
}

struct StepOutcome {
    bool finished = false; // false: given up before level 6
    double best = 0.0;
    Pnt bestPosition;
};

// The step search over a station from 0: `evaluate` (station, position out) places the corner and
// gives its error, `limit` (station in and out) may cut the station and answers false to give up.
template <class Evaluate, class Limit> StepOutcome stepSearch(Evaluate evaluate, Limit limit) {
    StepOutcome out;
    int level = 0;
    double station = 0.0;
    double evaluated = -1.0;
    bool first = true;
    bool stalled = false;
    for (;;) {
        const double step = kSteps[level];
        Pnt position;
        double error = 0.0;
        const bool placed = !stalled && evaluate(station, &position, &error);
        if (!stalled && !placed) return out;
        evaluated = station;
        if (placed && first) {
            out.best = error;
            out.bestPosition = position;
            first = false;
            station += step;
        } else if (stalled || out.best < error) {
            stalled = false;
            if (level == kLastLevel) break;
            station = std::max(0.0, station - 2.0 * step);
            ++level;
            first = true;
            continue;
        } else {
            out.best = error;
            out.bestPosition = position;
            station += step;
        }
        if (!limit(&station)) return out;
        // A station cut back to the one just evaluated would repeat it: the level has ended.
        stalled = station == evaluated;
    }
    out.finished = true;
    return out;
}

bool withinReach(double* station) {
    return *station <= kMaxStation;
}

} // namespace

void AreaCornerList::AddPicked(const Pnt* start, const Pnt* end, const Pnt* centre, int kind) {
    if (!start) return;
    Pnt first = *start;
    Pnt second = end ? *end : Pnt();
    if (end && !corners_.empty()) {
        const Pnt& last = corners_.back().point;
        if (samePosition(last, first)) {
            corners_.pop_back();
        } else if (samePosition(last, second)) {
            std::swap(first, second);
            corners_.pop_back();
        }
    }
    if (end && centre) {
        corners_.push_back({first, kCorner});
        corners_.push_back({*centre, kind});
        corners_.push_back({second, kCorner});
    } else if (end) {
        corners_.push_back({first, kind});
        corners_.push_back({second, kind});
    } else {
        corners_.push_back({first, kind});
    }
}

void AreaCornerList::RemoveLast() {
    if (corners_.empty()) return;
    corners_.pop_back();
    if (!corners_.empty() && isArcMiddle(corners_.back().kind)) corners_.pop_back();
}

void AreaCornerList::ReverseLast() {
    const size_t n = corners_.size();
    if (n < 2) return;
    const int beforeLast = corners_[n - 2].kind;
    if (beforeLast == kCorner)
        std::swap(corners_[n - 2], corners_[n - 1]);
    else if (isArcMiddle(beforeLast) && n >= 3)
        std::swap(corners_[n - 3], corners_[n - 1]);
}

int AreaCornerList::Compute(double* area, double* perimeter) const {
    return Compute(corners_, area, perimeter);
}

int AreaCornerList::Compute(const std::vector<AreaCorner>& corners, double* area, double* perimeter) {
    if (area) *area = 0.0;
    if (perimeter) *perimeter = 0.0;
    if (corners.size() < 2) return 0;
    cogoArea_init(&corners.front().point);
    for (size_t i = 1; i < corners.size(); ++i) {
        const AreaCorner& previous = corners[i - 1];
        const Pnt& current = corners[i].point;
        switch (previous.kind) {
        case kCorner:
            if (corners[i].kind == kCorner) cogoArea_addLine(&current);
            break;
        case kCentreShort:
            cogoArea_addArc(&previous.point, &current, 0);
            break;
        case kCentreLong:
            cogoArea_addArc(&previous.point, &current, 1);
            break;
        case kOnArc:
            cogoArea_add3ptArc(&previous.point, &current);
            break;
        default:
            break;
        }
    }
    cogoArea_addLine(&corners.front().point);
    cogoArea_closeArea(area, perimeter, nullptr);
    return 1;
}

AreaCornerList::Adjustment AreaCornerList::AdjustOneEnd(double target, MovingEnd end) const {
    Adjustment result;
    const int count = Count();
    if (count < 2) return result;
    const int moving = end == kMoveLast ? count - 1 : 0;
    const int fixed = end == kMoveLast ? 0 : count - 1;
    const Side side = sideOf(corners_, moving, end == kMoveLast ? -1 : 1);
    if (!side.ok) return result;
    std::vector<AreaCorner> work = corners_;
    auto evaluate = [&](double station, Pnt* position, double* error) {
        if (!side.place(station, position)) return false;
        moveTo(work[size_t(moving)].point, *position);
        double area = 0.0;
        Compute(work, &area, nullptr);
        ++result.evaluations;
        *error = std::fabs(target - area);
        return true;
    };
    const StepOutcome found = stepSearch(evaluate, withinReach);
    result.error = found.best;
    if (!found.finished || found.best > kAreaTolerance) return result;
    result.success = 1;
    result.a = resultPoint(found.bestPosition);
    result.b = corners_[size_t(fixed)].point;
    return result;
}

AreaCornerList::Adjustment AreaCornerList::AdjustBothEnds(double target, double bearing) const {
    Adjustment result;
    const int count = Count();
    if (count < 3) return result;
    const Side first = sideOf(corners_, 0, 1);
    const Side last = sideOf(corners_, count - 1, -1);
    if (!first.ok || !last.ok) return result;
    const double lastLength = last.arc ? last.length() : 0.0;
    std::vector<AreaCorner> work = corners_;
    Pnt& f = work.front().point;
    Pnt& l = work.back().point;
    StepOutcome inner;
    auto evaluateBearing = [&](double station, Pnt* position, double* error) {
        if (!last.place(station, position)) return false;
        moveTo(l, *position);
        ++result.evaluations;
        *error = std::min(std::fabs(difazm(bearing, azm(&f, &l))), std::fabs(difazm(bearing, azm(&l, &f))));
        return true;
    };
    auto limitInner = [&](double* station) {
        if (last.arc) *station = std::min(*station, lastLength);
        return *station <= kMaxStation;
    };
    auto evaluateArea = [&](double station, Pnt* position, double* error) {
        if (!first.place(station, position)) return false;
        moveTo(f, *position);
        inner = stepSearch(evaluateBearing, limitInner);
        double area = 0.0;
        Compute(work, &area, nullptr);
        ++result.evaluations;
        *error = std::fabs(target - area);
        return true;
    };
    const StepOutcome outer = stepSearch(evaluateArea, withinReach);
    result.error = outer.best;
    const bool innerFound = inner.finished && inner.best <= kBearingTolerance;
    if (!outer.finished || outer.best > kAreaTolerance || !innerFound) return result;
    result.success = 1;
    result.a = resultPoint(outer.bestPosition);
    result.b = resultPoint(inner.bestPosition);
    return result;
}
