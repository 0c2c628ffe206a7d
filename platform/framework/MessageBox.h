#pragma once
// The framework's message box: a modal dialog with the text and the buttons of its type.
#include "platform/framework/CString.h"
#include "platform/framework/WindowTypes.h"

int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type);
// With the application's title as caption.
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT textId, UINT type = MB_OK, UINT helpId = 0);
