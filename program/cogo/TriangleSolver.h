#pragma once
// Plane triangle solving from three known elements. Vertices A, B and C; side a lies opposite A,
// b opposite B and c opposite C. Angles are radians; sides are in any one length unit, the area
// in its square. An element not known is kUndefined.
#include "shared-library/computation/AngleConstants.h"

#include <array>

namespace triangle {

constexpr double kUndefined = -99999999.0;

enum Element { kSideA, kSideB, kSideC, kAngleA, kAngleB, kAngleC, kElementCount };

// The five solvable cases, by the elements known.
enum Case {
    kThreeSides = 0,     // a, b, c
    kAngleSideAngle = 1, // A, c, B
    kSideAngleAngle = 2, // a, A, B
    kSideAngleSide = 3,  // a, C, b
    kSideSideAngle = 4,  // a, b, A: the ambiguous case
    kCaseCount
};

struct Elements {
    std::array<double, kElementCount> values{kUndefined, kUndefined, kUndefined,
                                             kUndefined, kUndefined, kUndefined};
    double area = 0;
    double& operator[](Element e) { return values[e]; }
    double operator[](Element e) const { return values[e]; }
};

// The three elements a case takes, in the order of its input fields.
std::array<Element, 3> KnownElements(int solveCase);
inline bool IsSide(Element e) {
    return e <= kSideC;
}

// The result of a solve: 0 when a known element is missing (nothing changes) or the triangle is
// not valid (the computed elements hold what was computed); else the number of solutions, 2 only
// in the ambiguous case when its second triangle exists (second is then written).
//
// A triangle is valid when its angles are numbers, each above about 0.1 arc second, and add up
// to pi within as much: sides that break the triangle inequality, b sin A > a in the ambiguous case and
// two angles of 180 degrees or more together are refused. In the ambiguous case the second
// solution (B2 = pi - B) is dropped when its third angle would not be above that.
int Solve(int solveCase, Elements& first, Elements& second);

// Heron's formula.
double Area(double a, double b, double c);

} // namespace triangle
