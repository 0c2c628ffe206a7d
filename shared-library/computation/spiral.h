#pragma once
// The current transition spiral: each set-up replaces it, the queries read it.
// See SpiralSetup for the meaning of the arguments and results.
#include "shared-library/computation/SpiralSetup.h"

int spiral_calcFromDesignPars(const Pnt* pi, double backAz, double aheadAz, double D, double Ls);
int spiral_calcFromPnts(const Pnt* ts, const Pnt* sc, const Pnt* centre, const Pnt* cs, const Pnt* st);
int spiral_calcFromLxmlParams(const Pnt* start, const Pnt* spiralPi, const Pnt* end, double length,
                              int startInfinite, double radiusStart, int endInfinite, double radiusEnd,
                              int clockwise, int clothoid);
double spiral_getLengths(double* spiralLength, double* arcLength);
int spiral_xy(double along, double offset, Pnt* out);
int spiral_pntAlong(int entry, double along, double offset, Pnt* out);
int spiral_distAlongAndOff(int entry, const Pnt* point, double* along, double* offset);
void spiral_seriesXY(double s, double phi, double* x, double* y);
// The current spiral itself, for callers that keep their own copy of a set-up.
const SpiralSetup& spiral_current();
