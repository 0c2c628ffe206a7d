#pragma once
// The angle factors of the whole program. Two values of pi are in use and no third: the full
// double-precision one for geometry, drawing and the receivers' and instruments' wire formats, and
// the survey computations' 3.1415926535898, with which the unit conversions, COGO and the plane
// solvers turn degrees into radians and back, so that their results stay as the field expects.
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

} // namespace angles
