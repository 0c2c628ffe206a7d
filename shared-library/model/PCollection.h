#pragma once
// The points of a surface definition by their id. The whole 32-bit id is the key, so that
// points whose ids differ only above the low 16 bits do not replace one another.
#include "shared-library/model/TypedPtrMap.h"

#include <cstdint>

class LXP;

class PCollection : public TypedPtrMap<std::uint32_t, LXP> {};
