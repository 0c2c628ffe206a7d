#include "shared-library/model/NumberList.h"

#include <charconv>
#include <cwctype>

namespace {

// The ASCII characters of the number at text (after its blanks), copied into out; where the
// number's text ends. Anything else ends the number, as it ends a scan.
const wchar_t* nextToken(const wchar_t* text, char* out, size_t size, size_t* length) {
    while (*text == L' ' || (*text >= L'\t' && *text <= L'\r') ||
           (*text > 0x7f && std::iswspace(wint_t(*text))))
        ++text;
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

} // namespace

namespace NumberList {

int ReadDoubles(const wchar_t* text, double* values, int max) {
    return readNumbers(text, values, max);
}

int ReadIntegers(const wchar_t* text, int* values, int max) {
    return readNumbers(text, values, max);
}

} // namespace NumberList
