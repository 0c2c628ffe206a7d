#pragma once
// Area, perimeter and turning sense of a closed figure fed edge by edge: straight lines, arcs
// around a centre and arcs through a point. One figure at a time, from the user-interface
// thread. Areas and perimeters are ground values; a clockwise figure has a positive area sum.

class Pnt;

// Starts a figure at the first point; all sums become 0.
void cogoArea_init(const Pnt* first);
// 1 when the added point is the start point (the figure is closed), else 0.
int cogoArea_addLine(const Pnt* next);
// An arc around `centre` to `end`, the long way round when `largeArc` is 1. 0 when nothing could
// be added (the centre is the current point or the end) or the figure is not closed yet.
int cogoArea_addArc(const Pnt* centre, const Pnt* end, int largeArc);
// An arc through `onArc` to `end`; as cogoArea_addArc. When `onArc` lies within 1 mm of the
// chord the side to `end` is a straight line; when it is the current point or the end nothing
// is added.
int cogoArea_add3ptArc(const Pnt* onArc, const Pnt* end);
// Closes the figure with a line to the start and reports, the area at the scale factor given
// (cogo.h); the next figure starts at the start point. Each output may be null; the centroid
// easting is undefined for a figure without area. cogoArea_closeArea reports at the open project's
// scale factor.
void area_closeArea(double* area, double* perimeter, double* centroidEast, int* clockwise,
                    double scaleFactor);
void cogoArea_closeArea(double* area, double* perimeter, double* centroidEast);
