#pragma once
// The compiled-in tables of the instrument models and of the two Disto distance meters. Look-up
// by code and stepping through a make walk them in this order, the first equal row winning.
#include "program/totalstation/driver/T2ModelRecord.h"

#include <span>

namespace T2ModelTable {

inline constexpr int kModelCount = 65;
inline constexpr int kDistoCount = 2;

std::span<const T2ModelRecord> Models();
std::span<const T2DistoRecord> Distos();

} // namespace T2ModelTable
