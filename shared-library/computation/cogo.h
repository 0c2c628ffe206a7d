#pragma once
// Angle and distance primitives: azimuths clockwise from north in decimal degrees, distances
// in the plan. The scale factor (grid distance / ground distance) comes in as an argument: a
// ground distance is the grid distance / the scale factor, and kUnscaled leaves grid distances as
// they stand; callers pass the open project's as cogo_scaleFactor() hands it down (cogoProject.h).
// A factor that cannot be used (zero, negative or not finite) counts as 1.
#include "platform/framework/CString.h"
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/cogoProject.h"

class Pnt;

// The scale factor of grid distances taken as they stand.
inline constexpr double kUnscaled = 1.0;

double r2d(const double* radians);
double rvrs_azm(const double* azimuth);
// The angle in [0, 360); an undefined angle is returned unchanged.
double normang(double angle);
// A finite angle folded into one turn of `full` units (360 degrees, 400 gon, ...): [0, full), or
// with a tolerance [-tolerance, full - tolerance), so that values a hair below either end stay there.
double foldAngle(double angle, double full, double tolerance);
// The plan offsets (same unit as the distance) along an azimuth in decimal degrees.
void polarOffset(double azimuth, double distance, double* dE, double* dN);
// b - a in (-180, 180], with values within 0.0001 of a half turn giving +180.
double difazm(double a, double b);
double azm(const Pnt* from, const Pnt* to);
// The ground distance at the scale factor; 0 when a point is missing.
double dist(const Pnt* p1, const Pnt* p2, double scaleFactor);
// The scale factor is a factor, not the former 0/1 flag.
double dist(const Pnt* p1, const Pnt* p2, int) = delete;
// Angle at `at` from the back direction to the ahead direction, clockwise positive.
double shrtang(const Pnt* back, const Pnt* at, const Pnt* ahead);
// Places `to` at a ground distance at the scale factor from `from`: 1, or 0 when a point is
// missing or the azimuth or distance has no value.
int dcalc_trav(const Pnt* from, double azimuth, double distance, Pnt* to, double scaleFactor);
int dcalc_trav(const Pnt* from, double azimuth, double distance, Pnt* to, int) = delete;
void trav(const Pnt* from, const double* azimuth, const double* distance, Pnt* to);
// 1 same point, 0 different or missing, -1 / -2 first / second point without a position.
int cogoCalc_samePnts(const Pnt* p1, const Pnt* p2);

// Degrees in the packed form D.MMSS with `decimals` further digits of the seconds.
CString d2dms(double value, int decimals);
double dms2d(const wchar_t* text);
// Degrees, minutes and seconds separated by a degree sign, blank, ^, ', " or -.
double str2d(const wchar_t* text);
// A packed DDD.MMSS value as instruments send it.
double ddms2d(double packed);
// A distance in the project's unit with its unit mark.
CString dcalc_d2display(int extraDecimals, double distance);
