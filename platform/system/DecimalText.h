#pragma once
// Reading decimal numbers from text quickly and exactly. Nearly every number of a drawing, a
// surface, a table or a raw file is a plain decimal of a few digits, which is read here at a
// fraction of the full parser's cost and with the very same result.
#include <string_view>

namespace DecimalText {

// A plain decimal of at most 15 digits ("4000123.456", "-.5") as the full parser reads it. False,
// with out unchanged, for anything else (exponents, more digits, other characters).
bool ParsePlainDecimal(std::string_view text, double& out);
// The same for wide text, read as it stands.
bool ParsePlainDecimal(std::wstring_view text, double& out);
// A real value as "%lf" reads a whole trimmed text, but only finite numbers: false leaves out
// unchanged.
bool ParseReal(std::string_view text, double& out);

} // namespace DecimalText
