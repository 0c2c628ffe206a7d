#pragma once
// A clothoid computed without the program's series: the Fresnel integrals by Simpson's rule.
#include <cmath>

// The point at distance s along a clothoid of length ls whose tangent has turned by thetaS
// (radians) at its end: x along the start tangent, y off it towards the turn.
inline void ExactClothoid(double s, double ls, double thetaS, double& x, double& y) {
    constexpr int kIntervals = 4000;
    const double h = s / kIntervals;
    x = y = 0.0;
    for (int i = 0; i <= kIntervals; ++i) {
        const double u = i * h;
        const double weight = i == 0 || i == kIntervals ? 1.0 : i % 2 ? 4.0 : 2.0;
        const double turn = thetaS * (u / ls) * (u / ls);
        x += weight * std::cos(turn);
        y += weight * std::sin(turn);
    }
    x *= h / 3.0;
    y *= h / 3.0;
}
