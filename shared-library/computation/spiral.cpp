/*
 * Forwards plain function calls to one shared SpiralSetup that lives as long as the program. A
 * calcFrom call must come first, because the queries answer from whatever set-up ran last. Any
 * caller can replace that set-up, so results belong together only while no other set-up runs in
 * between.
 */
#include "shared-library/computation/spiral.h"

namespace {

// Used from the user-interface thread only, one sequence of calls at a time.
SpiralSetup& current() {
    static SpiralSetup spiral;
    return spiral;
}

} // namespace

int spiral_calcFromDesignPars(const Pnt* pi, double backAz, double aheadAz, double D, double Ls) {
    return current().calcFromDesignPars(pi, backAz, aheadAz, D, Ls);
}

int spiral_calcFromPnts(const Pnt* ts, const Pnt* sc, const Pnt* centre, const Pnt* cs, const Pnt* st) {
    return current().calcFromPnts(ts, sc, centre, cs, st);
}

int spiral_calcFromLxmlParams(const Pnt* start, const Pnt* spiralPi, const Pnt* end, double length,
                              int startInfinite, double radiusStart, int endInfinite, double radiusEnd,
                              int clockwise, int clothoid) {
    return current().calcFromLxmlParams(start, spiralPi, end, length, startInfinite, radiusStart, endInfinite,
                                        radiusEnd, clockwise, clothoid);
}

double spiral_getLengths(double* spiralLength, double* arcLength) {
    return current().getLengths(spiralLength, arcLength);
}

int spiral_xy(double along, double offset, Pnt* out) {
    return current().xy(along, offset, out);
}

int spiral_pntAlong(int entry, double along, double offset, Pnt* out) {
    return current().pntAlong(entry, along, offset, out);
}

int spiral_distAlongAndOff(int entry, const Pnt* point, double* along, double* offset) {
    return current().distAlongAndOff(entry, point, along, offset);
}

// Static in SpiralSetup, so it needs no set-up and leaves the current spiral alone.
void spiral_seriesXY(double s, double phi, double* x, double* y) {
    SpiralSetup::seriesXY(s, phi, x, y);
}

// Refers to the live object, not a snapshot: the next set-up changes what it shows. Copy it to
// keep it, as setUpSpiralCurve in stacalc.cpp does.
const SpiralSetup& spiral_current() {
    return current();
}
