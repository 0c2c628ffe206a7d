#pragma once
// Smooth linework over one span of a figure: a uniform Catmull-Rom spline from start to end,
// shaped by the points before and after. One span at a time, from the user-interface thread.

class Pnt;

// Sets up the span. A step above 1 is the number of intervals, otherwise an interval length
// (ground). Missing neighbours are the far end reflected through the near one; a span without
// length gives its start point only.
void spline_init(const Pnt* before, const Pnt* start, const Pnt* end, const Pnt* after, double step);
// The next point of the span, from the start itself up to (but without) the end point: 1 when
// written, 0 when the span is exhausted. The elevation is undefined when a control point has none.
int spline_getNextXY(double* east, double* north, double* elev);
