#pragma once
// The system colours: our palette, in the handheld's classic scheme.
#include "platform/framework/GdiTypes.h"

DWORD GetSysColor(int index);
// A stock brush of the colour; never freed.
HBRUSH GetSysColorBrush(int index);
BOOL SetSysColors(int count, const int* indexes, const COLORREF* colors);
