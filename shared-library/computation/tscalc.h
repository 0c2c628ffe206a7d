#pragma once
// Shot reduction: observations to distances and points and back, and the arc helpers of the
// curve and stationing code. No curvature or refraction correction is applied.

class Pnt;
class Shot;

void tscalc_VHfromZS(double* vertical, double* horizontal, double zenith, double slopeDist);
double hdist(const Shot* shot);
double vdist(const Shot* shot);
// Note the order: slope distance out first, zenith angle out second.
void tscalc_zenithAndSlopeFromHV(double* slopeDist, double* zenith, double horizontal, double heightDiff);
void tscalc_corrShot(Shot* out, const Shot* in);
// The point observed from `station`: the azimuth is rvrs_azm(a) - b + the circle reading.
int calc_pt(const Shot* shot, double a, double b, const Pnt* station, double instHgt, Pnt* result);
// 1 turning left (counter-clockwise), -1 right, 0 in a straight line.
int crvdir(const Pnt* p1, const Pnt* p2, const Pnt* p3);
// Signed length of the short arc from start to end around centre; clockwise positive.
double arc_len(const Pnt* start, const Pnt* centre, const Pnt* end);
// Signed length of the long arc; its sign is opposite to that of arc_len.
double arc_longLen(const Pnt* start, const Pnt* centre, const Pnt* end);
