#pragma once
// Numbers as the table fields hold them: right-aligned text in the C locale.
#include <string>
#include <string_view>

// The number right-aligned in width characters with decimals places; when it does not fit,
// fewer decimals are tried, then the field is filled with '*' (fits is then false).
std::string formatNumber4(double value, int width, int decimals, bool* fits = nullptr);

// The number a field's text holds; blank or unreadable text is 0, and text after a number is
// passed over (the index keys are made so).
double parseNumber4(std::string_view text);

// Whether the text, blanks around it left out, is one finite number, which value then gets; blank
// text, the asterisks of a number that did not fit its field and any other text give false, with
// value unchanged.
bool readNumber4(std::string_view text, double& value);
