#pragma once
// A number read from a peer, a file or the user, as an integer type. Converting a double whose
// whole part the type cannot hold (any count of digits a reply may carry, an infinity, no number
// at all) is undefined behaviour: such numbers are refused or clamped here instead.
#include <cmath>
#include <limits>
#include <optional>

// The whole part of value (towards zero) when Int holds it; nothing otherwise.
template <class Int> std::optional<Int> IntegerOf(double value) {
    // One below the least and one above the greatest value of the type: exact up to 32 bits; for
    // 64 bits they round to the powers of two that end the range, leaving out only the least value.
    constexpr double below = double(std::numeric_limits<Int>::min()) - 1.0;
    constexpr double above = double(std::numeric_limits<Int>::max()) + 1.0;
    if (!(value > below && value < above)) return std::nullopt;
    return Int(value);
}

// The whole part of value, held to the type's range; ifNoNumber for NaN.
template <class Int> Int ClampedIntegerOf(double value, Int ifNoNumber = 0) {
    if (std::isnan(value)) return ifNoNumber;
    if (const std::optional<Int> whole = IntegerOf<Int>(value)) return *whole;
    return value < 0 ? std::numeric_limits<Int>::min() : std::numeric_limits<Int>::max();
}
