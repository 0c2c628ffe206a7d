#include "program/app/ColourIndexTable.h"

#include "platform/framework/GdiTypes.h"

#include <cmath>

namespace ColourIndexTable {
namespace {

// The hue of a colour index from 10 on, in degrees, and its shade: brightness and whether pale.
COLORREF hueColour(int index) {
    static constexpr double kBrightness[] = {255.0, 189.0, 129.0, 104.0, 79.0};
    const int hue = (index - 10) / 10 * 15;
    const int shade = (index - 10) % 10;
    const double v = kBrightness[shade / 2];
    // Pale shades mix in white up to two thirds of the brightness.
    const double low = (shade % 2 == 1) ? v * 2.0 / 3.0 : 0.0;
    const double sector = hue / 60.0;
    const int part = int(sector) % 6;
    const double f = sector - std::floor(sector);
    const double rising = low + (v - low) * f;
    const double falling = v - (v - low) * f;
    double r = 0, g = 0, b = 0;
    switch (part) {
    case 0:
        r = v, g = rising, b = low;
        break;
    case 1:
        r = falling, g = v, b = low;
        break;
    case 2:
        r = low, g = v, b = rising;
        break;
    case 3:
        r = low, g = falling, b = v;
        break;
    case 4:
        r = rising, g = low, b = v;
        break;
    default:
        r = v, g = low, b = falling;
        break;
    }
    return RGB(BYTE(std::lround(r)), BYTE(std::lround(g)), BYTE(std::lround(b)));
}

std::array<COLORREF, kSize> build() {
    std::array<COLORREF, kSize> t{};
    const COLORREF basic[10] = {RGB(0, 0, 0),     RGB(255, 0, 0),    RGB(255, 255, 0), RGB(0, 255, 0),
                                RGB(0, 255, 255), RGB(0, 0, 255),    RGB(255, 0, 255), RGB(255, 255, 255),
                                RGB(65, 65, 65),  RGB(128, 128, 128)};
    for (int i = 0; i < 10; ++i)
        t[size_t(i)] = basic[i];
    for (int i = 10; i < 250; ++i)
        t[size_t(i)] = hueColour(i);
    const BYTE greys[6] = {51, 80, 105, 130, 190, 255};
    for (int i = 0; i < 6; ++i)
        t[size_t(250 + i)] = RGB(greys[i], greys[i], greys[i]);
    return t;
}

} // namespace

const std::array<COLORREF, kSize>& Colours() {
    static const std::array<COLORREF, kSize> table = build();
    return table;
}

COLORREF At(int index) {
    return index >= 0 && index < kSize ? Colours()[size_t(index)] : Colours()[0];
}

} // namespace ColourIndexTable
