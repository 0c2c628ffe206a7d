#pragma once
// The compiled-in receiver model table and the make list. Look-ups walk the rows in this order,
// the first fitting row winning.
#include "program/gnss/structModelG2.h"

#include <span>

namespace GnssModelTable {

inline constexpr int kModelCount = 199;
inline constexpr int kMakeCount = 47;
inline constexpr std::uint32_t kMakeMask = 0xFFFF0000;

struct Make {
    std::uint32_t code;
    std::wstring_view text;
};

std::span<const structModelG2> Models();
// In the order the receiver page lists them; a make without a row is never listed.
std::span<const Make> Makes();

} // namespace GnssModelTable
