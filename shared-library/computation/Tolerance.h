#pragma once
// The value that marks a missing double, and the comparisons the library uses on doubles.

// Coordinates, angles, distances and settings that have no value hold this.
constexpr double UNDEFINED_VALUE = -99999999.0;

// 1 when x is a real value: more than 0.1 above the undefined value and below 99999999.0.
int defined(double x);
// 1 when |a - b| is below the tolerance.
int dblsAreClose(double a, double b, double tolerance);
int realClose(double a, double b);
int prettyClose(double a, double b);
// 1 when a - b lies strictly inside plus and minus the tolerance.
int dblsWithinTolerance(const double* a, const double* b, double tolerance);
