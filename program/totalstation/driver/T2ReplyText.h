#pragma once
// Small text helpers the reply parsers share: line ends, prefixes, whole-word numbers and the
// angle forms several command sets use. Every reader checks its whole input and fails instead of
// reading past it.
#include "platform/framework/CString.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace T2Text {

inline constexpr char kAck = '\x06';
inline constexpr char kNak = '\x15';
inline constexpr char kEtx = '\x03';
inline constexpr char kStx = '\x02';
inline constexpr char kDc1 = '\x11';
inline constexpr char kDc3 = '\x13';

inline bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

inline bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// Where the first line end is, or the text's size. A loop: a search for either of two bytes
// costs a library call per byte.
inline std::size_t LineEndAt(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && !IsLineEnd(text[at]))
        ++at;
    return at;
}

// Where the first c is from from on, or npos. A loop, for the same reason: the texts searched
// are a few bytes.
inline std::size_t FindByte(std::string_view text, char c, std::size_t from = 0) {
    for (std::size_t at = from; at < text.size(); ++at)
        if (text[at] == c) return at;
    return std::string_view::npos;
}

// Without the line ends at its end.
inline std::string_view TrimLineEnds(std::string_view text) {
    while (!text.empty() && IsLineEnd(text.back()))
        text.remove_suffix(1);
    return text;
}

// Leading line ends dropped, then cut at the first line feed or carriage return.
inline std::string_view FirstLine(std::string_view text) {
    while (!text.empty() && IsLineEnd(text.front()))
        text.remove_prefix(1);
    return text.substr(0, LineEndAt(text));
}

// The whole text as a decimal number (a leading '+' allowed); false for anything else.
inline bool ReadNumber(std::string_view text, double& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    double value = 0;
    const auto [next, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (error != std::errc() || next != end || !std::isfinite(value)) return false;
    out = value;
    return true;
}

inline bool ReadInt(std::string_view text, long long& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && next == end;
}

inline bool ReadInt(std::string_view text, int& out) {
    long long value = 0;
    if (!ReadInt(text, value) || value < INT32_MIN || value > INT32_MAX) return false;
    out = int(value);
    return true;
}

// Only the digits 0 to 9, at least one.
inline bool ReadDigits(std::string_view text, long long& out) {
    if (text.empty() || text.size() > 18) return false;
    // 18 digits never overflow; read in the loop that checks them.
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

// Degrees, minutes and seconds to decimal degrees.
inline double Dms(double degrees, double minutes, double seconds) {
    return degrees + minutes / 60.0 + seconds / 3600.0;
}

// Into (-180, 180].
inline double Signed180(double degrees) {
    if (!std::isfinite(degrees)) return degrees;
    degrees = std::fmod(degrees, 360.0);
    if (degrees > 180.0) degrees -= 360.0;
    if (degrees <= -180.0) degrees += 360.0;
    return degrees;
}

// Decimal degrees of a packed DDD.MMSS angle, as ddms2d reads it; the usual angles of [0, 360)
// with minutes and seconds below 60 are worked out directly, the rest go to ddms2d.
double PackedDms(double packed);

// The comma-separated words of a reply (T2's field functions with ','): blanks made commas, a
// word as a number, an integer (0 when missing) or a text, and two DDD.MMSS angles at once.
std::string BlanksToCommas(std::string_view line);
bool WordNumber(std::string_view words, int index, double& out);
bool WordInt(std::string_view words, int index, int& out);
int WordInt(std::string_view words, int index);
std::string Word(std::string_view words, int index);
bool PackedPair(std::string_view words, int vzIndex, int hzIndex, double& vz, double& hz);
// The pair read into vz and hz with the status 0, or both undefined with the status
// kStatusNoAngles.
void AnglesOrNone(std::string_view words, int vzIndex, int hzIndex, double& vz, double& hz, int& status);
bool StartsWithAny(std::string_view text, std::initializer_list<std::string_view> prefixes);

// The reply status bits the parsers set in the driver's values.
inline constexpr int kStatusFailed = 2;
inline constexpr int kStatusNoDistance = 64;
inline constexpr int kStatusSearchFailed = 512;
inline constexpr int kStatusNoAngles = 4096;
inline constexpr int kStatusNotLevel = 4096;

// 8-bit reply bytes as the program's text.
CString Wide(std::string_view bytes);

} // namespace T2Text
