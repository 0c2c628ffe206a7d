#pragma once
// Numbers as the table fields hold them: right-aligned text in the C locale.
#include <string>
#include <string_view>

// The number right-aligned in width characters with decimals places; when it does not fit,
// fewer decimals are tried, then the field is filled with '*' (fits is then false).
std::string formatNumber4(double value, int width, int decimals, bool* fits = nullptr);

// The number a field's text holds; blank or unreadable text is 0.
double parseNumber4(std::string_view text);
