#pragma once
// The message box and alert sound that library code shows. The window framework installs the
// real ones; without it a box goes to the standard error stream and a beep does nothing.
#include "platform/framework/CString.h"

#include <functional>

using MessageBoxHandler = std::function<int(const CString& text, UINT type)>;
using MessageBeepHandler = std::function<void(UINT type)>;

// Shows a modal box with the application's title; returns the button pressed (1 for OK).
int AppMessageBox(const CString& text, UINT type);
void AppMessageBeep(UINT type);
// Installs a handler (an empty one restores the default); returns the previous handler.
MessageBoxHandler SetAppMessageBoxHandler(MessageBoxHandler handler);
MessageBeepHandler SetAppMessageBeepHandler(MessageBeepHandler handler);
