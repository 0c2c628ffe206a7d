/*
 * Scans one number, handling blanks and sign itself and leaving the digits to from_chars.
 */
#include "program/cogo/TextNumbers.h"

#include <charconv>
#include <cmath>

namespace textnum {

std::optional<double> LeadingNumber(std::string_view text, std::size_t* used) {
    std::size_t at = text.find_first_not_of(" \t\n\v\f\r");
    if (at == std::string_view::npos) return std::nullopt;
    const bool negative = text[at] == '-';
    if (text[at] == '+' || text[at] == '-') ++at;
    // from_chars takes no sign of its own: a second one is no number.
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    // "1e999" is a range error, while "inf" and "nan" parse and need the second test.
    if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
    // Counted from the start of text, so blanks and sign are included; left untouched on failure.
    if (used) *used = std::size_t(end - text.data());
    return negative ? -value : value;
}

} // namespace textnum
