/*
 * Compares doubles by their difference against an absolute tolerance and answers 1 or 0. Two
 * wrappers fix the tolerance and go through dblsAreClose, while the pointer forms subtract for
 * themselves and take the limit from the caller.
 */
#include "shared-library/computation/Tolerance.h"

#include <cmath>

int dblsAreClose(double a, double b, double tolerance) {
    return std::fabs(a - b) < tolerance ? 1 : 0;
}

int realClose(double a, double b) {
    return dblsAreClose(a, b, 0.0001);
}

int prettyClose(double a, double b) {
    return dblsAreClose(a, b, 0.005);
}

int dblsWithinTolerance(const double* a, const double* b, double tolerance) {
    // A null gives 0 here; the dbl_is_ functions below read both pointers unchecked.
    if (!a || !b) return 0;
    const double d = *a - *b;
    return d < tolerance && d > -tolerance ? 1 : 0;
}

int dbl_is_less(const double* a, const double* b, double t) {
    return *a - *b < -t ? 1 : 0;
}

int dbl_is_greater(const double* a, const double* b, double t) {
    return *a - *b > t ? 1 : 0;
}

int dbl_is_equal(const double* a, const double* b, double t) {
    const double d = *a - *b;
    return d < t && d > -t ? 1 : 0;
}

int dbl_is_less_equal(const double* a, const double* b, double t) {
    return *a - *b < t ? 1 : 0;
}

int dbl_is_greater_equal(const double* a, const double* b, double t) {
    return *a - *b > -t ? 1 : 0;
}
