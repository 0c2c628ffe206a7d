#pragma once
// Intersections from two known points. Distances passed in are ground distances at the scale
// factor given (cogo.h).

class Pnt;

// Kinds of intersection and the meaning of val1 and val2:
// 1 azimuth through p1, azimuth through p2 (result 1);
// 2 azimuth through p1, radius around p2; 3 radius around p1, radius around p2;
// 4 radius around p1, azimuth through p2; 5 tangent points from p2 to the circle of radius val1
// around p1 (result 2). 0 when there is no solution or the kind is unknown.
int intersect(const Pnt* p1, const Pnt* p2, int type, Pnt* res, Pnt* res2, double val1, double val2,
              double scaleFactor);
// The intersection of two lines each shifted sideways (positive right, ground distances at the
// open project's scale factor) from a known line.
// 1, or 0 when an input is missing or the lines are parallel; res keeps a non-empty description.
int intersect_offx(Pnt* res, const Pnt* pA, double azA, double offA, const Pnt* pB, double azB, double offB);
