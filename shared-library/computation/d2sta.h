#pragma once
// Station text: "12+34.57" (100 units per station, mode 0), "1+234.567" (1000 units per
// station, mode 1) or a plain number with three decimals (mode 2). Empty for no value.
#include "platform/framework/CString.h"

CString d2sta(double station);
CString d2sta(double station, int mode);
