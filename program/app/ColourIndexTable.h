#pragma once
// The program's indexed colour table: the 256 colours of the drawing exchange format's colour
// index (0 black, 1 red, 2 yellow, 3 green, 4 cyan, 5 blue, 6 magenta, 7 white, 8 and 9 greys,
// 10 to 249 twenty-four hues in five shades, full and pale, 250 to 255 greys), as COLORREF.
#include "platform/system/Types.h"

#include <array>

namespace ColourIndexTable {

inline constexpr int kSize = 256;
const std::array<COLORREF, kSize>& Colours();
// Entry i, entry 0 outside the table.
COLORREF At(int index);

} // namespace ColourIndexTable
