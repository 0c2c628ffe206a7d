#include "shared-library/model/NumberList.h"

#include <charconv>
#include <cwctype>
#include <limits>

namespace {

const wchar_t* skipBlanks(const wchar_t* text) {
    while (*text == L' ' || (*text >= L'\t' && *text <= L'\r') ||
           (*text > 0x7f && std::iswspace(wint_t(*text))))
        ++text;
    return text;
}

// The ASCII characters of the number at text (after its blanks), copied into out; where the
// number's text ends. Anything else ends the number, as it ends a scan.
const wchar_t* nextToken(const wchar_t* text, char* out, size_t size, size_t* length) {
    text = skipBlanks(text);
    size_t n = 0;
    for (; text[n] > 0x20 && text[n] < 0x7f && n < size; ++n)
        out[n] = char(text[n]);
    *length = n;
    return text;
}

template <class T> int readNumbers(const wchar_t* text, T* values, int max) {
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
        const auto [end, error] = std::from_chars(first, last, value);
        if (error != std::errc() || end == first) break;
        values[read++] = negative ? T(-value) : value;
        text += end - token;
    }
    return read;
}

bool isDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// The integer at text, read on the wide text itself (faces hold millions): blanks, one sign,
// digits. False, with text where it was, when none is there or it does not fit.
bool readInteger(const wchar_t*& text, int& value) {
    const wchar_t* p = skipBlanks(text);
    const bool negative = *p == L'-';
    if (*p == L'+' || *p == L'-') ++p;
    if (!isDigit(*p)) return false;
    long long magnitude = 0;
    for (; isDigit(*p); ++p) {
        magnitude = magnitude * 10 + (*p - L'0');
        if (magnitude > std::numeric_limits<int>::max()) return false;
    }
    value = negative ? -int(magnitude) : int(magnitude);
    text = p;
    return true;
}

} // namespace

namespace NumberList {

int ReadDoubles(const wchar_t* text, double* values, int max) {
    return readNumbers(text, values, max);
}

int ReadIntegers(const wchar_t* text, int* values, int max) {
    if (!text) return 0;
    int read = 0;
    while (read < max && readInteger(text, values[read]))
        ++read;
    return read;
}

} // namespace NumberList
