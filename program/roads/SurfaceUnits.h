#pragma once
// Lengths, areas and volumes of the surface screens in the project's units and precision, through
// the application's survey utility (plain numbers in metres without one).
#include "platform/framework/CString.h"

namespace surfaceunits {
CString Length(double value);
CString Area(double value);
CString Volume(double value);
// The typed length in project units; the value unchanged when the text is no length.
double ParseLength(const CString& text, double unchanged);
} // namespace surfaceunits
