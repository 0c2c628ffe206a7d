#pragma once
// Tap-and-hold on buttons: a stylus held still for 800 ms sends WM_NOTIFY (wParam and code 2341,
// the button's window, the press point on the screen) to the main window, which sends it back
// to the button; the button then shows its tool tip. One watch for the program: one stylus.
#include "platform/framework/CWnd.h"

inline constexpr UINT_PTR kTapHoldTimer = 2341;
inline constexpr UINT kTapHoldDelayMs = 800;

// A press at (x, y) in the button's client coordinates.
void TapHold_Start(CWnd* button, int x, int y);
void TapHold_Cancel();
void TapHold_TimerProc(HWND hwnd, UINT msg, UINT_PTR id, DWORD time);
// -1 idle, else the running timer's id (0 when none could be started).
int TapHold_State();
