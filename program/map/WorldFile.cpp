#include "program/map/WorldFile.h"

#include <charconv>
#include <cmath>

namespace {
bool isSpace(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\f' || ch == '\v';
}
} // namespace

int WorldFile::Parse(std::string_view text) {
    double* values[kNumbers] = {&a, &d, &b, &e, &c, &f};
    const char* p = text.data();
    const char* end = p + text.size();
    for (int n = 0; n < kNumbers; ++n) {
        while (p < end && isSpace(*p))
            ++p;
        // from_chars takes no plus sign; a number written with one is still a number.
        if (p < end && *p == '+' && p + 1 < end && *(p + 1) != '-') ++p;
        double value = 0;
        const auto [next, error] = std::from_chars(p, end, value, std::chars_format::general);
        if (error != std::errc() || !std::isfinite(value)) return n;
        *values[n] = value;
        p = next;
    }
    return kNumbers;
}

CString WorldFile::PathFor(const CString& picture, const CString& extension) {
    CString lower = extension;
    lower.MakeLower();
    return picture.Left(picture.GetLength() - 4) + (lower == L".jpg" ? L".jgw" : L".tfw");
}
