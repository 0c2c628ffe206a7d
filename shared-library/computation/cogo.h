#pragma once
// Angle and distance primitives: azimuths clockwise from north in decimal degrees, distances
// in the plan. "Scaled" distances are ground distances: grid distance / the open project's scale
// factor, as the caller hands it down (cogoProject.h).
#include "platform/framework/CString.h"
#include "shared-library/computation/AngleConstants.h"

class Pnt;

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
double dist(const Pnt* p1, const Pnt* p2, int scaled);
// Angle at `at` from the back direction to the ahead direction, clockwise positive.
double shrtang(const Pnt* back, const Pnt* at, const Pnt* ahead);
// Places `to` at a ground (scaled 1) or grid distance from `from`: 1, or 0 when a point is
// missing or the azimuth or distance has no value.
int dcalc_trav(const Pnt* from, double azimuth, double distance, Pnt* to, int scaled);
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
