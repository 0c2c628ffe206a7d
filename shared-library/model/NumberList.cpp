#include "shared-library/model/NumberList.h"

#include "shared-library/computation/DecimalText.h"

#include <charconv>
#include <cwctype>
#include <limits>
#include <string_view>
#include <system_error>

namespace {

bool isBlank(wchar_t c) {
    return c == L' ' || (c >= L'\t' && c <= L'\r') || (c > 0x7f && std::iswspace(wint_t(c)));
}

// UTF-8 text: only ASCII blanks (a multi-byte character ends the numbers).
bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

template <class Char> const Char* skipBlanks(const Char* text) {
    while (isBlank(*text))
        ++text;
    return text;
}

// The ASCII characters of the number at text (after its blanks), copied into out; where the
// number's text ends. Anything else ends the number, as it ends a scan.
template <class Char> const Char* nextToken(const Char* text, char* out, size_t size, size_t* length) {
    text = skipBlanks(text);
    size_t n = 0;
    for (; text[n] > 0x20 && text[n] < 0x7f && n < size; ++n)
        out[n] = char(text[n]);
    *length = n;
    return text;
}

// The longest number at first, into value; where it ends, or first when there is none. A whole
// token that is a plain decimal takes the fast way, which reads it as the full parser does.
const char* parse(const char* first, const char* last, double& value) {
    if (DecimalText::ParsePlainDecimal(std::string_view(first, size_t(last - first)), value)) return last;
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() ? end : first;
}

template <class T, class Char> int readNumbers(const Char* text, T* values, int max) {
    if (!text) return 0;
    int read = 0;
    char token[64];
    while (read < max) {
        size_t length = 0;
        text = nextToken(text, token, sizeof token, &length);
        const char* first = token;
        const char* last = token + length;
        // A scan takes a sign that from_chars does not.
        const bool negative = first != last && *first == '-';
        if (first != last && (*first == '+' || *first == '-')) ++first;
        if (first != last && (*first == '+' || *first == '-')) break;
        T value{};
        const char* end = parse(first, last, value);
        if (end == first) break;
        values[read++] = negative ? T(-value) : value;
        text += end - token;
    }
    return read;
}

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
    long long magnitude = 0;
    for (; isDigit(*p); ++p) {
        magnitude = magnitude * 10 + (*p - Char('0'));
        if (magnitude > std::numeric_limits<int>::max()) return false;
    }
    value = negative ? -int(magnitude) : int(magnitude);
    text = p;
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
    return readNumbers(text, values, max);
}

int ReadDoubles(const char* text, double* values, int max) {
    return readNumbers(text, values, max);
}

int ReadIntegers(const wchar_t* text, int* values, int max) {
    return readIntegers(text, values, max);
}

int ReadIntegers(const char* text, int* values, int max) {
    return readIntegers(text, values, max);
}

} // namespace NumberList
