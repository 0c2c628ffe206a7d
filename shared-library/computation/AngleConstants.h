#pragma once
// The angle factors of the whole program, each named once: the full double-precision ones for
// geometry, drawing and the receivers' and instruments' wire formats; those of the survey
// computations' pi, 3.1415926535898, with which the unit conversions, curves and plane solvers turn
// degrees into radians and back; and the shorter factor with which the COGO computations and the
// reductions that share them turn degrees into radians. Results on a boundary (a tangent line, a
// half circle) depend on which one a computation uses, so each keeps its own.
#include <numbers>

namespace angles {

inline constexpr double kPi = std::numbers::pi;
// Radians in one degree and degrees in one radian, at full precision.
inline constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
inline constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

inline constexpr double kSurveyPi = 3.1415926535898;
// Radians in one degree and degrees in one radian, with the survey computations' pi.
inline constexpr double kSurveyRadiansPerDegree = kSurveyPi / 180.0;
inline constexpr double kSurveyDegreesPerRadian = 180.0 / kSurveyPi;

// Radians in one degree and degrees in one radian, as the COGO computations take them.
inline constexpr double kCogoRadiansPerDegree = 0.01745329251994;
inline constexpr double kCogoDegreesPerRadian = 1.0 / kCogoRadiansPerDegree;

} // namespace angles
