#pragma once
// The scroll bars a window keeps of its own (WS_VSCROLL, WS_HSCROLL): drawn in the strips its style
// reserves beside the client area, and turning taps there into WM_VSCROLL/WM_HSCROLL to the window
// without taking the focus.
#include "platform/framework/WindowSystem.h"

class WindowScrollBars {
public:
    // Draws the window's bars, after its client area was painted or its scroll settings changed.
    static void Draw(HWND hwnd);
    // A press on the screen: true when it fell on one of the window's bars, which took it.
    static bool Press(HWND hwnd, POINT screen);
    // True while a press on a bar is held; the bar then takes the stylus's moves and release.
    static bool IsTracking();
    static void Track(UINT msg, POINT screen);
    // Lets go of a held press where it stands, as a release there would.
    static void End();
    // Forgets a held press (the window layer starting afresh).
    static void Cancel();
};
