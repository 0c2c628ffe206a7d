#pragma once
// Splits a point description "code~number:text" into its parts.
#include "platform/framework/CString.h"

// The separators default to ':' (after the code) and '~' (before the number); 0 keeps the
// default. Any output may be null. A part that is missing gives an empty text or 0.
void fcode_brkDesc(const CString& description, wchar_t codeSeparator, wchar_t numberSeparator, CString* code,
                   int* number, CString* text);
