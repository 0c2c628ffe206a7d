/*
 * Writes text and numbers into a string of fixed length through put, which the assign methods here
 * lead to, and reports what did not fit.
 */
#include "outside/pldatabase/Str4.h"

#include "outside/pldatabase/Number4.h"

#include <cstring>

int Str4::put(const char* bytes, unsigned long length, char pad) {
    unsigned long size = len();
    char* p = ptr();
    unsigned long n = length < size ? length : size;
    if (n) std::memcpy(p, bytes, n);
    if (n < size) std::memset(p + n, pad, size - n);
    changed();
    // Only lost characters other than blanks count as a cut: in a length of 3, "abc  " succeeds
    // and "abcd" gives r4truncated.
    for (unsigned long i = n; i < length; ++i)
        if (bytes[i] != ' ') return r4truncated;
    return r4success;
}

int Str4::assign(const char* text) {
    return assign(text ? text : "", text ? std::strlen(text) : 0);
}

int Str4::assign(const char* text, unsigned long length) {
    return put(text ? text : "", text ? length : 0, ' ');
}

int Str4::assignLong(long value, int width) {
    return assignDouble(double(value), width, 0);
}

int Str4::assignDouble(double value, int width, int decimals) {
    int w = width < 0 ? int(len()) : width;
    bool fits = true;
    std::string text = formatNumber4(value, w, decimals, &fits);
    int rc = put(text.data(), text.size(), ' ');
    return fits ? rc : r4truncated;
}

void Str4::set(int ch) {
    std::memset(ptr(), ch, len());
    changed();
}

Str4large::Str4large(const char* text) {
    buf_[0] = '\0';
    unsigned long n = text ? std::strlen(text) : 0;
    // The length comes first, since put copies no more than len(), which is still 0 here; a text
    // of 300 characters keeps 255.
    setLen(n < kMaximum ? n : kMaximum);
    assign(text);
}

int Str4large::setLen(unsigned long n) {
    if (n > kMaximum) return e4parm;
    len_ = n;
    buf_[n] = '\0';
    return r4success;
}
