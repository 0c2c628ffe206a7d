#include "program/exchange/FixedDecimals.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

// A conversion with a precision writes what "%.*f" writes (correctly rounded, an exact half to
// even, as 1/128 to six decimals), and reads no format. What is not finite goes to the C library.
void AppendFixedDecimals(std::wstring& out, double value) {
    char digits[400];
    if (std::isfinite(value)) {
        const auto [end, error] =
            std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6);
        if (error == std::errc()) {
            out.append(digits, end);
            return;
        }
    }
    const int n = std::snprintf(digits, sizeof digits, "%f", value);
    if (n > 0) out.append(digits, digits + std::min(size_t(n), sizeof digits - 1));
}
