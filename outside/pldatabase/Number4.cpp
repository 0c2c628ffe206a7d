#include "outside/pldatabase/Number4.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

bool formatFixed(double value, int width, int decimals, std::string& out) {
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) return false;
    std::string_view text(buf, size_t(r.ptr - buf));
    // A value that rounds to zero is written without its sign.
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string_view::npos)
        text.remove_prefix(1);
    if (int(text.size()) > width) return false;
    out.assign(size_t(width) - text.size(), ' ');
    out += text;
    return true;
}

// Most fields hold a plain decimal ("-1234.567890") of at most 15 digits: it is exactly m / 10^d
// for integers m < 2^53 and d <= 15, which one division rounds correctly, so this gives the
// value the general parse gives. False for any other text.
bool plainDecimal(std::string_view text, double& value) {
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr int kMostDigits = 15;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    std::uint64_t mantissa = 0;
    int digits = 0, decimals = -1;
    for (char c : text) {
        if (c == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (c < '0' || c > '9' || ++digits > kMostDigits) return false;
        mantissa = mantissa * 10 + std::uint64_t(c - '0');
        if (decimals >= 0) ++decimals;
    }
    if (digits == 0) return false;
    value = double(mantissa) / kPowersOfTen[std::max(decimals, 0)];
    if (negative) value = -value;
    return true;
}

} // namespace

std::string formatNumber4(double value, int width, int decimals, bool* fits) {
    if (width < 1) width = 1;
    if (decimals < 0) decimals = 0;
    std::string out;
    bool ok = std::isfinite(value);
    if (ok) {
        ok = false;
        for (int d = decimals; d >= 0 && !ok; --d)
            ok = formatFixed(value, width, d, out);
    }
    if (!ok) out.assign(size_t(width), '*');
    if (fits) *fits = ok;
    return out;
}

double parseNumber4(std::string_view text) {
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(' ')));
    if (text.empty()) return 0.0;
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    double value = 0.0;
    if (plainDecimal(text, value)) return value;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec != std::errc() || !std::isfinite(value)) return 0.0;
    return value;
}
