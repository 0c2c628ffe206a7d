#pragma once
// Text handed out into a caller's buffer, as the window and control messages answer it.
#include "platform/framework/CString.h"

// Copies as much of text as fits in size characters with its terminator; the count copied.
int CopyTextToBuffer(const CString& text, LPTSTR buffer, int size);
