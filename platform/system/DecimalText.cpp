#include "platform/system/DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <system_error>

namespace DecimalText {

namespace {

// The digits over a power of ten: both are exact doubles, so the one division rounds as the full
// parser does.
template <typename Char> bool parsePlain(std::basic_string_view<Char> s, double& out) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr std::size_t kMostDigits = 15;
    const bool negative = !s.empty() && s.front() == '-';
    if (negative) s.remove_prefix(1);
    // Digits and a point: a longer text holds more digits than this way takes.
    if (s.size() > kMostDigits + 1) return false;
    std::uint64_t digits = 0;
    std::size_t i = 0;
    auto readDigits = [&] {
        const std::size_t first = i;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
            digits = digits * 10 + std::uint64_t(s[i] - '0');
        return i - first;
    };
    const std::size_t whole = readDigits();
    std::size_t decimals = 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        decimals = readDigits();
    }
    if (i != s.size() || whole + decimals == 0 || whole + decimals > kMostDigits) return false;
    const double value = double(digits) / kPowers[decimals];
    out = negative ? -value : value;
    return true;
}

} // namespace

bool ParsePlainDecimal(std::string_view s, double& out) {
    return parsePlain(s, out);
}

bool ParsePlainDecimal(std::wstring_view s, double& out) {
    return parsePlain(s, out);
}

bool ParseReal(std::string_view s, double& out) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (ParsePlainDecimal(s, out)) return true;
    double value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

} // namespace DecimalText
