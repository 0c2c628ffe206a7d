#pragma once
// The circle through a beginning of curve (PC), a point on it (POC) and an end (PT). The last
// computation is remembered (as copies) for the curve data.

class Pnt;

// 1 when a centre was found; 0 with an undefined centre for coinciding or collinear points
// (with a message box when `show` is not 0).
int tsc3ptc_calc3PntCurve(int show, const Pnt* pc, const Pnt* poc, const Pnt* pt, Pnt* centre);
// Radius, length, direction (1 clockwise, -1 counter-clockwise) and long-arc flag of the last
// curve; 1 when written, 0 when there is no curve. Each output may be null.
int c3ptc_getCurveInfo(double* radius, double* length, int* direction, int* longArc);
