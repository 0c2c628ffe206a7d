#include "program/cogo/TriangleSolver.h"

#include <cmath>

namespace triangle {

namespace {

// About 0.1 arc second: the angle sum's tolerance, and the least angle of a triangle, since the
// solver's pi lies above the double-precision one (two angles of 180 degrees together leave 7e-15).
constexpr double kAngleTolerance = 4.85e-07;

// The angle opposite z.
double angleFromSides(double x, double y, double z) {
    return std::acos((std::pow(x, 2) + std::pow(y, 2) - std::pow(z, 2)) / (2 * x * y));
}

// The side opposite the included angle.
double sideFromSidesAngle(double x, double y, double included) {
    return std::sqrt(std::pow(x, 2) + std::pow(y, 2) - 2 * x * y * std::cos(included));
}

// The side opposite angle2, from angle1 and its opposite side.
double sideFromSines(double angle1, double side1, double angle2) {
    return side1 * std::sin(angle2) / std::sin(angle1);
}

// The angle opposite side2, from angle1 and its opposite side1.
double angleFromSines(double angle1, double side1, double side2) {
    return std::asin(side2 * std::sin(angle1) / side1);
}

bool isValid(const Elements& t) {
    const double A = t[kAngleA], B = t[kAngleB], C = t[kAngleC];
    if (std::isnan(A) || std::isnan(B) || std::isnan(C)) return false;
    if (A <= kAngleTolerance || B <= kAngleTolerance || C <= kAngleTolerance) return false;
    return std::fabs(angles::kSurveyPi - (A + B + C)) <= kAngleTolerance;
}

void computeArea(Elements& t) {
    t.area = Area(t[kSideA], t[kSideB], t[kSideC]);
}

} // namespace

std::array<Element, 3> KnownElements(int solveCase) {
    switch (solveCase) {
    case kAngleSideAngle:
        return {kAngleA, kSideC, kAngleB};
    case kSideAngleAngle:
        return {kSideA, kAngleA, kAngleB};
    case kSideAngleSide:
        return {kSideA, kAngleC, kSideB};
    case kSideSideAngle:
        return {kSideA, kSideB, kAngleA};
    default:
        return {kSideA, kSideB, kSideC};
    }
}

double Area(double a, double b, double c) {
    const double s = (c + b + a) * 0.5;
    return std::sqrt((s - c) * (s - b) * (s - a) * s);
}

int Solve(int solveCase, Elements& t, Elements& second) {
    if (solveCase < 0 || solveCase >= kCaseCount) return 0;
    for (Element known : KnownElements(solveCase))
        if (t[known] == kUndefined) return 0;
    const double a = t[kSideA], b = t[kSideB], c = t[kSideC];
    const double A = t[kAngleA], B = t[kAngleB], C = t[kAngleC];
    switch (solveCase) {
    case kThreeSides:
        t[kAngleA] = angleFromSides(b, c, a);
        t[kAngleB] = angleFromSides(a, c, b);
        t[kAngleC] = angleFromSides(a, b, c);
        break;
    case kAngleSideAngle:
        t[kAngleC] = angles::kSurveyPi - A - B;
        t[kSideA] = sideFromSines(t[kAngleC], c, A);
        t[kSideB] = sideFromSines(t[kAngleC], c, B);
        break;
    case kSideAngleAngle:
        t[kAngleC] = angles::kSurveyPi - A - B;
        t[kSideB] = sideFromSines(A, a, B);
        t[kSideC] = sideFromSines(A, a, t[kAngleC]);
        break;
    case kSideAngleSide:
        t[kSideC] = sideFromSidesAngle(a, b, C);
        t[kAngleA] = angleFromSides(b, t[kSideC], a);
        t[kAngleB] = angleFromSides(a, t[kSideC], b);
        break;
    default: // the ambiguous case: B from the sines lies between 0 and 90 degrees
        t[kAngleB] = angleFromSines(A, a, b);
        t[kAngleC] = angles::kSurveyPi - A - t[kAngleB];
        t[kSideC] = sideFromSines(A, a, t[kAngleC]);
        break;
    }
    if (!isValid(t)) return 0;
    computeArea(t);
    if (solveCase != kSideSideAngle) return 1;

    Elements other = t;
    other[kAngleB] = angles::kSurveyPi - t[kAngleB];
    other[kAngleC] = angles::kSurveyPi - A - other[kAngleB];
    other[kSideC] = sideFromSines(A, a, other[kAngleC]);
    if (!isValid(other)) return 1;
    computeArea(other);
    second = other;
    return 2;
}

} // namespace triangle
