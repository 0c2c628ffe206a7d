/*
 * Appends fields in quotes to a line, writing a"b as "a""b".
 */
#include "shared-library/computation/DelimitedField.h"

void AppendQuotedField(std::wstring& line, std::wstring_view field) {
    line += L'"';
    for (const wchar_t c : field) {
        if (c == L'"') line += L'"';
        line += c;
    }
    line += L'"';
}

void QuoteFieldAt(std::wstring& line, std::size_t from) {
    // Copied first, because the resize drops these characters.
    const std::wstring field = line.substr(from);
    line.resize(from);
    AppendQuotedField(line, field);
}
