#pragma once
// Reading a number from an attribute text as a "%lf" scan does in the C locale: leading blanks,
// then the longest number at the start of the text. Texts that hold no number, and infinite or
// not-a-number values, are refused so that no element takes a value it cannot compute with.
#include "platform/framework/CString.h"

// 1 with the number in *value, or 0 with *value unchanged.
int scanDouble(const CString& text, double* value);
