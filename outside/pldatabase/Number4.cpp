#include "outside/pldatabase/Number4.h"

#include <algorithm>
#include <charconv>
#include <cmath>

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
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    if (text.empty()) return 0.0;
    // Codes and counts are short runs of digits, read here without the general parse.
    if (text.size() <= 9 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        long digits = 0;
        for (char c : text)
            digits = digits * 10 + (c - '0');
        return double(digits);
    }
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    double value = 0.0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec != std::errc() || !std::isfinite(value)) return 0.0;
    return value;
}
