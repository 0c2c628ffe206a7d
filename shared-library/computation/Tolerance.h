#pragma once
// The value that marks a missing double, and the comparisons the library uses on doubles.

// Coordinates, angles, distances and settings that have no value hold this.
constexpr double UNDEFINED_VALUE = -99999999.0;

// 1 when x is a real value: more than 0.1 above the undefined value and below 99999999.0. Inline:
// every coordinate of a large export or table is asked, from code of other libraries too.
inline int defined(double x) {
    return x - 0.1 > UNDEFINED_VALUE && x < 99999999.0 ? 1 : 0;
}
// 1 when |a - b| is below the tolerance.
int dblsAreClose(double a, double b, double tolerance);
int realClose(double a, double b);
int prettyClose(double a, double b);
// 1 when a - b lies strictly inside plus and minus the tolerance.
int dblsWithinTolerance(const double* a, const double* b, double tolerance);

// The program's tolerance comparisons of a and b, 1 for true: each takes d = a - b and tests it
// strictly against the absolute tolerance t, so that d = t or d = -t is neither inside nor outside
// (less and greater-or-equal are both 0 at d = -t). A not-a-number gives 0 everywhere. t is taken
// as given: callers pass a positive one.
int dbl_is_less(const double* a, const double* b, double t);          // d < -t
int dbl_is_greater(const double* a, const double* b, double t);       // d > t
int dbl_is_equal(const double* a, const double* b, double t);         // -t < d < t
int dbl_is_less_equal(const double* a, const double* b, double t);    // d < t
int dbl_is_greater_equal(const double* a, const double* b, double t); // d > -t
