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

namespace {

// The number at the start of the text (blanks before it and one plus sign passed over), and where
// it ends; false when no finite number starts there.
bool parseLeadingNumber(std::string_view text, double& value, const char*& end) {
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(' ')));
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    double read = 0.0;
    // Most fields hold a plain decimal, read without the general parse and with its result.
    if (DecimalText::ParsePlainDecimal(text, read)) {
        end = text.data() + text.size();
    } else {
        const auto r = std::from_chars(text.data(), text.data() + text.size(), read);
        if (r.ec != std::errc() || !std::isfinite(read)) return false;
        end = r.ptr;
    }
    value = read;
    return true;
}

} // namespace

double parseNumber4(std::string_view text) {
    double value = 0.0;
    const char* end = nullptr;
    return parseLeadingNumber(text, value, end) ? value : 0.0;
}

bool readNumber4(std::string_view text, double& value) {
    text = text.substr(0, text.find_last_not_of(' ') + 1);
    // One sign only: "+-5" is no number.
    if (text.find("+-") != std::string_view::npos) return false;
    double read = 0.0;
    const char* end = nullptr;
    if (!parseLeadingNumber(text, read, end) || end != text.data() + text.size()) return false;
    value = read;
    return true;
}
