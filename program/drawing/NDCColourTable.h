#pragma once
// The map's 256-entry colour index table: drawing colour numbers map onto it directly (1 red to 7
// white, 250 to 255 a grey ramp). It is the only palette of the map.
#include <array>
#include <cstdint>

namespace NDCColourTable {

inline constexpr int kSize = 256;
// Entry i as 0xRRGGBB; 0 outside the table.
std::uint32_t Rgb(int index);
// The colour pickers' name of entries 0 to 22; empty for the others.
const char* Name(int index);
// 256 red, green, blue triples, each channel the byte divided by 255, for a map whose windows
// are entry backgroundIndex: any other entry of the background's colour (white 7 on a white map)
// becomes black or white, whichever contrasts, so that nothing drawn in it vanishes.
std::array<float, kSize * 3> ColourMap(int backgroundIndex);

} // namespace NDCColourTable
