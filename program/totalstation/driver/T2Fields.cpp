// Splitting command texts and replies into fields, reading numbers out of them, splitting angles
// for commands and appending the check numbers some command sets end with. Every index taken from
// a reply is checked against the text, and every result fits its destination.
#include "program/totalstation/driver/T2.h"

#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "shared-library/computation/IntegerOf.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

constexpr char kEtx = '\x03';
// Reply byte that names the unit of a length, and its codes of the survey utility.
constexpr std::size_t kUnitByte = 2;
constexpr int kMetres = 1;
constexpr int kFeet = 2;
constexpr int kDecimalDegrees = 6;

// A text ends at its first NUL.
std::string_view upToNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

// The field's place in the text; none when the text has no such field.
std::optional<std::string_view> fieldAt(std::string_view text, char separator, int index) {
    text = upToNul(text);
    if (text.empty() || text.size() >= T2::kTextLimit || index < 0) return std::nullopt;
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        const std::size_t next = text.find(separator, start);
        if (next == std::string_view::npos) return std::nullopt;
        start = next + 1;
    }
    const std::size_t end = text.find(separator, start);
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::optional<std::string_view> substringAt(std::string_view text, int first, int last) {
    text = upToNul(text);
    if (first < 0 || last < first || std::size_t(last) >= text.size()) return std::nullopt;
    return text.substr(std::size_t(first), std::size_t(last - first) + 1);
}

int copyInto(std::optional<std::string_view> text, std::string& out) {
    if (!text) return 0;
    out.assign(*text);
    return 1;
}

// Cut to the buffer and always ended by a NUL; nothing is written into an empty buffer.
int copyInto(std::optional<std::string_view> text, std::span<char> out) {
    if (!text) return 0;
    if (out.empty()) return 1;
    const std::size_t n = std::min(text->size(), out.size() - 1);
    text->copy(out.data(), n);
    out[n] = '\0';
    return 1;
}

bool isNumberByte(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+';
}

// A number as the C library's decimal conversion reads it: the longest leading number, 0 when
// there is none. 0 for a missing text, one with other bytes and a number beyond a double's range.
int readNumber(std::optional<std::string_view> number, double& out) {
    if (!number) return 0;
    std::string_view text = *number;
    if (text.empty() || !std::all_of(text.begin(), text.end(), isNumberByte)) return 0;
    const bool negative = text.front() == '-';
    if (negative || text.front() == '+') text.remove_prefix(1);
    double value = 0; // no digits where the number should begin ("-", "+-5") read as 0
    if (!text.empty() && text.front() != '+' && text.front() != '-') {
        const auto [end, error] =
            std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
        if (error == std::errc::result_out_of_range) return 0;
    }
    out = negative ? -value : value;
    return 1;
}

// One part written as the slot's length says: that many bytes of the buffer, NULs after the text
// included; a length of 0 or -1 writes the text.
std::string singlePart(std::string_view bytes, int length) {
    if (length <= 0) return std::string(upToNul(bytes));
    const std::size_t n = std::size_t(std::min(length, T2Command::kTextSize));
    std::string part(bytes.substr(0, n));
    part.resize(n, '\0');
    return part;
}

} // namespace

int T2::CountFields(std::string_view text, char separator) {
    text = upToNul(text);
    if (text.empty() || text.size() >= kTextLimit) return 0;
    return int(std::count(text.begin(), text.end(), separator)) + 1;
}

int T2::GetField(std::string_view text, char separator, int index, std::string& out) {
    return copyInto(fieldAt(text, separator, index), out);
}

int T2::GetField(std::string_view text, char separator, int index, std::span<char> out) {
    return copyInto(fieldAt(text, separator, index), out);
}

int T2::GetFieldNumber(std::string_view text, char separator, int index, double& out) {
    return readNumber(fieldAt(text, separator, index), out);
}

int T2::GetFieldInt(std::string_view text, char separator, int index, int& out) {
    double value = 0;
    if (!GetFieldNumber(text, separator, index, value)) return 0;
    const std::optional<int> whole = IntegerOf<int>(value);
    if (!whole) return 0;
    out = *whole;
    return 1;
}

int T2::Substring(std::string_view text, int first, int last, std::string& out) {
    return copyInto(substringAt(text, first, last), out);
}

int T2::Substring(std::string_view text, int first, int last, std::span<char> out) {
    return copyInto(substringAt(text, first, last), out);
}

int T2::GetNumberAt(std::string_view text, int first, int last, double& out) {
    return readNumber(substringAt(text, first, last), out);
}

double T2::ParseUnitLength(std::string_view reply, std::string_view numberText) {
    reply = upToNul(reply);
    if (reply.size() <= kUnitByte) return 0;
    const char unit = reply[kUnitByte];
    if (unit != 'M' && unit != 'F') return 0;
    numberText = upToNul(numberText);
    const CString number = CSurveyUtility::FromAnsi(numberText.data(), int(numberText.size()));
    return CT2Services::Current().GetSurveyUtility().ParseUnitLen(number, unit == 'M' ? kMetres : kFeet,
                                                                  kMetres, 0, nullptr, 0, 0);
}

void T2::AppendXorChecksum(std::string& text) {
    unsigned char x = 0;
    for (char c : text)
        x ^= static_cast<unsigned char>(c);
    char digits[4];
    std::snprintf(digits, sizeof digits, "%03d", int(x));
    text += digits;
    text += kEtx;
}

void T2::AppendChecksum(std::string& text) {
    unsigned char sum = 0;
    for (char c : text)
        sum = static_cast<unsigned char>(sum + static_cast<unsigned char>(c));
    int s = sum;
    while (s > 99)
        s -= 100;
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02d", s);
    text += digits;
    text += kEtx;
}

int T2::ReplaceInCommand(std::string& text, std::string_view find, std::string_view replacement) {
    if (find.empty() || find.size() != replacement.size()) return 0;
    const std::size_t at = text.find(find);
    if (at == std::string::npos) return 0;
    text.replace(at, find.size(), replacement);
    return int(replacement.size());
}

void T2::SplitAngleDms(double degrees, int& wholeDegrees, int& minutes, double& seconds, int decimals) {
    wholeDegrees = minutes = 0;
    seconds = 0;
    if (!std::isfinite(degrees)) return;
    double sign = 1, d = 0, m = 0;
    CSurveyUtility::SplitDms(CSurveyUtility::NormalizeAngle(degrees, kDecimalDegrees), decimals, &sign, &d,
                             &m, &seconds);
    wholeDegrees = int(d);
    minutes = int(m);
}

std::vector<std::string> T2::SplitCommand(std::string_view bytes, int length, char separator) {
    const std::string_view text = upToNul(bytes);
    const int fields = separator == '\0' || length == 1 ? 1 : CountFields(text, separator);
    if (fields == 0) return {};
    if (fields <= 2) {
        std::string part = singlePart(bytes, length);
        return part.empty() ? std::vector<std::string>{} : std::vector<std::string>{std::move(part)};
    }
    std::vector<std::string> parts;
    std::string field;
    for (int i = 0; i < fields - 1; ++i) {
        GetField(text, separator, i, field);
        parts.push_back(field + separator);
    }
    return parts;
}

std::vector<std::string> T2::CommandParts(const T2Command& slot, char separator) {
    if (!slot.IsPresent()) return {};
    return SplitCommand(slot.Bytes(), slot.length, separator);
}
