#include "platform/system/DecimalText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <system_error>
#include <utility>

namespace DecimalText {

namespace {

// The digits over a power of ten: both are exact doubles, so the one division rounds as the full
// parser does.
template <typename Char> bool parsePlain(std::basic_string_view<Char> s, double& out) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    static constexpr auto kTens = [] {
        std::array<std::uint64_t, std::size(kPowers)> tens{};
        std::uint64_t ten = 1;
        for (std::uint64_t& power : tens)
            power = std::exchange(ten, ten * 10);
        return tens;
    }();
    constexpr std::size_t kMostDigits = 15;
    const bool negative = !s.empty() && s.front() == '-';
    if (negative) s.remove_prefix(1);
    // Digits and a point: a longer text holds more digits than this way takes.
    if (s.size() > kMostDigits + 1) return false;
    // The whole part and the decimals are read as two runs, which the processor takes side by side.
    const auto run = [&s](std::size_t from, std::size_t& end) {
        std::uint64_t digits = 0;
        for (end = from; end < s.size() && unsigned(s[end] - '0') <= 9; ++end)
            digits = digits * 10 + unsigned(s[end] - '0');
        return digits;
    };
    std::size_t end = 0;
    const std::uint64_t whole = run(0, end);
    const std::size_t wholeDigits = end;
    std::uint64_t fraction = 0;
    std::size_t decimals = 0;
    if (end < s.size() && s[end] == '.') {
        fraction = run(wholeDigits + 1, end);
        decimals = end - wholeDigits - 1;
    }
    if (end != s.size() || wholeDigits + decimals == 0 || wholeDigits + decimals > kMostDigits) return false;
    const double value = double(whole * kTens[decimals] + fraction) / kPowers[decimals];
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
