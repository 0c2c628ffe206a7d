#pragma once
// Station and offset along the current element of a chain: a line, a circular arc (by its
// centre or through a third point) or a spiral-curve-spiral. Each set-up replaces the element
// (it keeps copies of the caller's points). Stations, lengths and offsets are ground distances;
// a positive offset lies right of the direction of travel.

class Pnt;

// Element types: 0 line start -> end; 1 arc from start around `third` (the centre) to end;
// 2 arc from start through `third` to end (becomes 1, or 0 for points on a line); 3 spiral-curve-
// spiral TS, SC, centre, CS, ST. 1 set up; 0 refused, after which no element is set up.
int stacalc_initWithPnts(int type, int longArc, double startStation, const Pnt* start, const Pnt* second,
                         const Pnt* third, const Pnt* fourth, const Pnt* end);
// Records the neighbouring elements' points; no computation reads them.
void stacalc_initPrevNext(const Pnt* previous, const Pnt* next);
double stacalc_getEndStation();
double stacalc_endStation();
// The radius; the undefined value for a "three-point arc" on a line.
double stacalc_getRadius();
// 1 turning right (clockwise), -1 left.
int stacalc_getDir();
// The line or arc length; for a spiral-curve-spiral the length of its arc.
double stacalc_getArclen();
double stacalc_getSpirallen();
double stacalc_getTotallen();
// 1, or 0 when no element is set up.
int stacalc_xy(double station, double offset, Pnt* out);
int stacalc_staoff(const Pnt* point, double* station, double* offset);
