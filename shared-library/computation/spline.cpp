/*
 * Walks a curve between two points, handing out one position per call. spline_init stores four
 * control points and the number of steps in a shared span, and spline_getNextXY advances its
 * counter until the steps run out. Starting another span discards the one in progress.
 */
#include "shared-library/computation/spline.h"

#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"

#include <cmath>

namespace {

// Guards against a step so small that walking the span would never end.
constexpr double kMaxSteps = 1000000.0;

struct SplineSpan {
    Pnt p[4];
    int steps = 0;
    int next = 0;
};

// Used from the user-interface thread only.
SplineSpan& span() {
    static SplineSpan s;
    return s;
}

// `near` moved away from `far` by their distance, keeping near's elevation.
Pnt reflected(const Pnt& far, const Pnt& near) {
    Pnt out(near.east, near.north, near.elev);
    dcalc_trav(&near, azm(&far, &near), dist(&far, &near, cogo_scaleFactor()), &out, cogo_scaleFactor());
    out.elev = near.elev;
    return out;
}

// For a chord of 10 and a step of 0.5 this gives floor(20) + 1 = 21 intervals. A zero or negative
// step gives one.
int stepCount(double chord, double step) {
    double n = 1.0;
    if (step > 1.0)
        n = chord > 0.0 ? std::floor(step) + 1.0 : 1.0;
    else if (step > 0.0)
        n = std::floor(chord / step) + 1.0;
    // Must precede the cast: converting NaN, infinity or a value beyond int's range is undefined
    // behaviour.
    if (!std::isfinite(n) || n > kMaxSteps) n = kMaxSteps;
    return n < 1.0 ? 1 : int(n);
}

// Gives c1 at t = 0 and c2 at t = 1; c0 and c3 only bend the path between. Evenly spaced values 0,
// 10, 20, 30 give 15 at t = 0.5.
double catmullRom(double c0, double c1, double c2, double c3, double t) {
    return 0.5 * ((-c0 + 3.0 * c1 - 3.0 * c2 + c3) * t * t * t +
                  (2.0 * c0 - 5.0 * c1 + 4.0 * c2 - c3) * t * t + (-c0 + c2) * t + 2.0 * c1);
}

} // namespace

void spline_init(const Pnt* before, const Pnt* start, const Pnt* end, const Pnt* after, double step) {
    SplineSpan& s = span();
    // Clearing first sets steps to 0, so a missing start or end leaves a span that yields nothing.
    s = SplineSpan();
    if (!start || !end) return;
    s.p[1] = Pnt(start->east, start->north, start->elev);
    s.p[2] = Pnt(end->east, end->north, end->elev);
    s.p[0] = before ? Pnt(before->east, before->north, before->elev) : reflected(s.p[2], s.p[1]);
    s.p[3] = after ? Pnt(after->east, after->north, after->elev) : reflected(s.p[1], s.p[2]);
    s.steps = stepCount(dist(&s.p[1], &s.p[2], cogo_scaleFactor()), step);
}

int spline_getNextXY(double* east, double* north, double* elev) {
    SplineSpan& s = span();
    if (s.next >= s.steps) return 0;
    const Pnt* p = s.p;
    // Stays below 1: four steps give 0, 0.25, 0.5 and 0.75, so a caller that needs the end point
    // must add it.
    const double t = double(s.next) / s.steps;
    if (east) *east = catmullRom(p[0].east, p[1].east, p[2].east, p[3].east, t);
    if (north) *north = catmullRom(p[0].north, p[1].north, p[2].north, p[3].north, t);
    if (elev) {
        const bool allDefined =
            defined(p[0].elev) && defined(p[1].elev) && defined(p[2].elev) && defined(p[3].elev);
        *elev = allDefined ? catmullRom(p[0].elev, p[1].elev, p[2].elev, p[3].elev, t) : UNDEFINED_VALUE;
    }
    ++s.next;
    return 1;
}
