#pragma once
// Station and offset on the line from one point towards another, without a set-up.
// Distances are ground distances; a positive offset lies to the right of from -> to.

class Pnt;

// The point at `along` from `from` towards `to` and `offset` off the line, into out.
void stacalc_lineXYZ(double along, double offset, const Pnt* from, const Pnt* to, Pnt* out);
// Along and offset of `point` from that line; either output may be null.
void stacalc_lineDistOff(const Pnt* from, const Pnt* to, const Pnt* point, double* along, double* offset);
