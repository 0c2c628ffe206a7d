#include "outside/pldatabase/Number4.h"

#include "platform/system/DecimalText.h"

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
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(' ')));
    if (text.empty()) return 0.0;
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    double value = 0.0;
    // Most fields hold a plain decimal, read without the general parse and with its result.
    if (DecimalText::ParsePlainDecimal(text, value)) return value;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec != std::errc() || !std::isfinite(value)) return 0.0;
    return value;
}
