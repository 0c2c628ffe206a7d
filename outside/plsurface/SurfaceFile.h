#pragma once
// The library's surface file (".vfb"; the same format is read under ".zuv"): little-endian binary,
//   "PLVFB\0\r\n", u32 version (1), u32 surface count, then per surface
//   u32 name length, name bytes, u8 kind (0 TIN, 1 grid), u64 point count, points (x, y, z as
//   doubles), u64 triangle count, triangles (three u32 point indices), u32 breakline count, per
//   breakline u32 point count and its points,
// and last a u32 CRC-32 of every byte before it. The reader checks every count against the bytes
// left and every index against the points read, so a damaged file is refused whole.
#include "outside/plsurface/Tin.h"

#include <cstdint>
#include <string>
#include <vector>

struct StoredSurface {
    std::string name;
    std::uint8_t kind = 0;
    Tin tin;
};

std::vector<std::uint8_t> EncodeSurfaceFile(const std::vector<const StoredSurface*>& surfaces);
// False for anything but a whole, undamaged file of this format.
bool DecodeSurfaceFile(const std::uint8_t* data, std::size_t size, std::vector<StoredSurface>& surfaces);
