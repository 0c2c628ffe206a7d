#include "shared-library/model/NumberList.h"

#include "platform/system/DecimalText.h"
#include "platform/system/WideText.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace {

bool isBlank(wchar_t c) {
    return c == L' ' || (c >= L'\t' && c <= L'\r') || (c > 0x7f && std::iswspace(wint_t(c)));
}

const wchar_t* skipBlanks(const wchar_t* text) {
    while (isBlank(*text))
        ++text;
    return text;
}

// A character beyond ASCII where a blank may stand: the blanks it and those after it make.
const char* skipUnicodeBlanks(const char* text) {
    for (;;) {
        if (*text == ' ' || (*text >= '\t' && *text <= '\r')) {
            ++text;
            continue;
        }
        if ((unsigned char)*text < 0x80) return text;
        size_t length = 0;
        if (!isBlank(wchar_t(pl::sys::NextUtf8(std::string_view(text, strnlen(text, 4)), length))))
            return text;
        text += length;
    }
}

// UTF-8 text is read as its wide text would be: a character beyond ASCII is decoded only where a
// blank may stand, which in a surface's numbers it almost never does.
inline const char* skipBlanks(const char* text) {
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    return (unsigned char)*text < 0x80 ? text : skipUnicodeBlanks(text);
}

bool isTokenChar(wchar_t c) {
    return c > 0x20 && c < 0x7f;
}

// The number's text at text (after its blanks): the printable ASCII characters from there, which
// UTF-8 text has in place and wide text has copied into copy. Anything else ends the number, as it
// ends a scan.
std::string_view tokenAt(const char* text, std::string&) {
    size_t n = 0;
    while (isTokenChar(wchar_t(text[n])))
        ++n;
    return {text, n};
}

std::string_view tokenAt(const wchar_t* text, std::string& copy) {
    copy.clear();
    for (; isTokenChar(*text); ++text)
        copy += char(*text);
    return copy;
}

// The longest number at the token's start, as a scan reads it: the characters it takes, or 0
// when there is none. A whole token that is a plain decimal takes the fast way, which reads it as
// the full parser does.
size_t readNumber(std::string_view token, double& value) {
    if (DecimalText::ParsePlainDecimal(token, value)) return token.size();
    // A scan takes a sign that from_chars does not.
    const bool signed_ = !token.empty() && (token[0] == '+' || token[0] == '-');
    const char* first = token.data() + (signed_ ? 1 : 0);
    const char* last = token.data() + token.size();
    if (first != last && (*first == '+' || *first == '-')) return 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end == first) return 0;
    if (signed_ && token[0] == '-') value = -value;
    return size_t(end - token.data());
}

template <class Char> int readDoubles(const Char* text, double* values, int max) {
    if (!text) return 0;
    int read = 0;
    std::string copy;
    while (read < max) {
        text = skipBlanks(text);
        const size_t taken = readNumber(tokenAt(text, copy), values[read]);
        if (!taken) break;
        ++read;
        text += taken;
    }
    return read;
}

constexpr std::ptrdiff_t kDigitsThatFit = 9;

template <class Char> bool isDigit(Char c) {
    return c >= Char('0') && c <= Char('9');
}

// The integer at text, read on the text itself (faces hold millions): blanks, one sign,
// digits. False, with text where it was, when none is there or it does not fit.
template <class Char> bool readInteger(const Char*& text, int& value) {
    const Char* p = skipBlanks(text);
    const bool negative = *p == Char('-');
    if (*p == Char('+') || *p == Char('-')) ++p;
    if (!isDigit(*p)) return false;
    // Nine digits always fit, and a face's ids have fewer: only a longer run is read again with a
    // check at each digit.
    const Char* end = p;
    std::uint32_t quick = 0;
    for (; isDigit(*end); ++end)
        quick = quick * 10 + std::uint32_t(*end - Char('0'));
    long long magnitude = quick;
    if (end - p > kDigitsThatFit) {
        magnitude = 0;
        for (; p != end; ++p) {
            magnitude = magnitude * 10 + (*p - Char('0'));
            if (magnitude > std::numeric_limits<int>::max()) return false;
        }
    }
    value = negative ? -int(magnitude) : int(magnitude);
    text = end;
    return true;
}

template <class Char> int readIntegers(const Char* text, int* values, int max) {
    if (!text) return 0;
    int read = 0;
    while (read < max && readInteger(text, values[read]))
        ++read;
    return read;
}

} // namespace

namespace NumberList {

int ReadDoubles(const wchar_t* text, double* values, int max) {
    return readDoubles(text, values, max);
}

int ReadDoubles(const char* text, double* values, int max) {
    return readDoubles(text, values, max);
}

int ReadIntegers(const wchar_t* text, int* values, int max) {
    return readIntegers(text, values, max);
}

int ReadIntegers(const char* text, int* values, int max) {
    return readIntegers(text, values, max);
}

} // namespace NumberList
