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
// The leading number of the text (a slope in percent, "2%" gives 2), 0 when there is none.
double ParseNumber(const CString& text);
// A station typed as a plain number: with every "+" taken out, the whole text must read as one
// decimal number (at most one leading sign, at most one point, at least one digit), so that
// "12+345.678" gives 12345.678 and "1-2" or "1.2.3" are refused. Nothing is written on refusal.
bool ReadStationNumber(const CString& text, double* value);
// A station typed without an alignment: a plain station number, else a length; 0.0 for text the
// parser refuses (it shows its own error box), undefined for an empty text.
double ParseStation(const CString& text);

} // namespace roadedit
