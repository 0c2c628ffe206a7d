/*
 * Parses the leading number of a text without regard to the locale, by copying its printable ASCII
 * run into a narrow string for std::from_chars.
 */
#include "shared-library/model/AttributeScan.h"

#include <charconv>
#include <cmath>
#include <cwctype>
#include <string>

int scanDouble(const CString& text, double* value) {
    const std::wstring& wide = text.str();
    size_t at = 0;
    while (at < wide.size() && std::iswspace(wide[at]))
        ++at;
    // The number can only be made of ASCII; anything after it ends the scan.
    std::string narrow;
    for (; at < wide.size() && wide[at] > 0x20 && wide[at] < 0x7f; ++at)
        narrow.push_back(char(wide[at]));
    const char* first = narrow.data();
    const char* last = first + narrow.size();
    bool negative = false;
    // The sign is taken off by hand because from_chars accepts no leading plus.
    if (first != last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }
    // from_chars would itself accept a minus, so "+-5" is refused here.
    if (first != last && (*first == '+' || *first == '-')) return 0;
    double parsed = 0.0;
    auto [end, error] = std::from_chars(first, last, parsed);
    // An overflow such as "1e999" sets the error, while "inf" and "nan" parse and need the finite
    // check; "12.5m" gives 12.5.
    if (error != std::errc() || end == first || !std::isfinite(parsed)) return 0;
    *value = negative ? -parsed : parsed;
    return 1;
}
