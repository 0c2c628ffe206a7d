#pragma once
// What a screen test reads back from what the user sees: how many pixels of the screen, or of a
// part of it, show a colour (within a tolerance per channel, for blended edges).
#include "platform/display/HeadlessDisplay.h"

#include <cstdint>
#include <cstdlib>

inline bool NearColour(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(int(GetRValue(a)) - int(GetRValue(b))) <= tolerance &&
           std::abs(int(GetGValue(a)) - int(GetGValue(b))) <= tolerance &&
           std::abs(int(GetBValue(a)) - int(GetBValue(b))) <= tolerance;
}

// An empty area is the whole screen.
inline int CountPixels(HeadlessDisplay& screen, COLORREF colour, int tolerance = 0, RECT area = RECT{}) {
    if (area.right <= area.left || area.bottom <= area.top)
        area = RECT{0, 0, screen.Size().cx, screen.Size().cy};
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += NearColour(screen.Pixel(x, y), colour, tolerance) ? 1 : 0;
    return count;
}

inline int CountPixelsUnlike(HeadlessDisplay& screen, COLORREF colour, int tolerance = 0,
                             RECT area = RECT{}) {
    if (area.right <= area.left || area.bottom <= area.top)
        area = RECT{0, 0, screen.Size().cx, screen.Size().cy};
    return (area.right - area.left) * (area.bottom - area.top) - CountPixels(screen, colour, tolerance, area);
}

// A 0xRRGGBB value as the screen's RGB(r, g, b).
inline COLORREF FromRgb(std::uint32_t rgb) {
    return RGB((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}
