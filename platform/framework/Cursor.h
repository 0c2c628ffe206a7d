#pragma once
// Cursors: the standard shapes by their names, the one the stylus shows now, and the window that
// answers WM_SETCURSOR before each pointer message reaches it. Windows that do not answer show
// the arrow.
#include "platform/framework/GdiTypes.h"

enum class CursorShape { Arrow = 0, Cross = 1, SizeAll = 2, Wait = 3 };

inline const LPCTSTR IDC_ARROW = reinterpret_cast<LPCTSTR>(32512);
inline const LPCTSTR IDC_WAIT = reinterpret_cast<LPCTSTR>(32514);
inline const LPCTSTR IDC_CROSS = reinterpret_cast<LPCTSTR>(32515);
inline const LPCTSTR IDC_SIZEALL = reinterpret_cast<LPCTSTR>(32646);
// The hit-test code of WM_SETCURSOR's low word for the client area.
inline constexpr int HTCLIENT = 1;

// A stock cursor of a standard name; null for any other name. instance is ignored.
HCURSOR LoadCursor(void* instance, LPCTSTR name);
// Makes the cursor the one shown; the one before is returned. Null hides it.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// The shape of a stock cursor; the arrow for any other handle.
CursorShape CursorShapeOf(HCURSOR cursor);
