#pragma once
// Resection: the instrument station from observations to known points. Distances are ground
// distances; circle readings are in degrees.

class Pnt;
class Shot;

// From two known points with measured directions and distances. posMode 1 places the station
// from known1, 2 from known2, any other value at the mean of both; elevMode 1 or 2 takes the
// elevation from that known point, any other value from those that have one. Writes the base
// azimuth and distance, the distance between the known points as observed and half the
// difference of the two station elevations (undefined unless both are known). 1 solved, 0 for a
// degenerate triangle (nothing written). Every output may be null.
int resect_twoPnt(Pnt* station, double* baseAzimuth, double* baseDistance, double* observedDistance,
                  double* halfElevDiff, const Shot* shot1, const Shot* shot2, const Pnt* known1,
                  const Pnt* known2, int posMode, int elevMode);
// From three known points with directions only: shots 0, 1, 2 are the face-1 readings to P1, P2,
// P3 and shots 5, 4, 3 the face-2 readings to them. 1 solved, 0 with an error box when there is
// no solution; the station is placed only on success, with the elevation of the middle point of
// the three (by direction) when that has one.
int cogoResect_3ptResect2d(const Shot* shots, const Pnt* p1, const Pnt* p2, const Pnt* p3, Pnt* station);
