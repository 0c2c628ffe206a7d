#pragma once
// Numbers read from 8-bit text the way "%lf" scans them in the C locale: blanks first, an
// optional sign, then the longest decimal number (with an exponent). Only finite values count.
#include <cstddef>
#include <optional>
#include <string_view>

namespace textnum {

// The number at the start of text; used (may be null) receives the bytes taken.
std::optional<double> LeadingNumber(std::string_view text, std::size_t* used = nullptr);

} // namespace textnum
