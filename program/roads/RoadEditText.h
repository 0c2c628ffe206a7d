#pragma once
// Texts of the road editors' cells: stations, lengths, angles and directions in the project's
// units through the survey utility (plain numbers without one), an undefined value as an empty
// text; and the parsers back, an empty text giving the undefined value.
#include "platform/framework/CString.h"

namespace roadedit {

constexpr double kUndefined = -99999999.0;

bool IsDefined(double value);
// The screen is wider than it is tall.
bool IsWideScreen();
// station and length in metres, angles in decimal degrees.
CString StationText(double station);
CString LengthText(double length);
CString AngleText(double degrees);
CString DirectionText(double degrees);
// 0.0 for text the parser refuses (it shows its own error box), undefined for an empty text.
double ParseLength(const CString& text);
double ParseAngle(const CString& text);

} // namespace roadedit
