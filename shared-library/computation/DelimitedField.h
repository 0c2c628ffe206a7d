#pragma once
// Fields of delimited text files as RFC 4180 writes them: a field that holds the delimiter, a
// double quote or a line break is put in double quotes with its own quotes doubled; any other
// field is written as it stands.
#include <algorithm>
#include <string>
#include <string_view>

// Whether the field needs quotes. Inline, with one comparison for most characters (digits,
// points, signs and letters lie above the comma and the usual delimiters): exports test every
// field of every line.
inline bool NeedsQuotes(std::wstring_view field, wchar_t delimiter) {
    const wchar_t highest = std::max(delimiter, L',');
    for (const wchar_t c : field)
        if (c <= highest && (c == delimiter || c == L'"' || c == L'\n' || c == L'\r')) return true;
    return false;
}

// The field in double quotes whatever it holds, its own quotes doubled.
void AppendQuotedField(std::wstring& line, std::wstring_view field);
// The field that runs from from to the end of line put in quotes, its own quotes doubled.
void QuoteFieldAt(std::wstring& line, std::size_t from);

// Quotes, where it needs it, the field that runs from from to the end of line.
inline void QuoteDelimitedField(std::wstring& line, std::size_t from, wchar_t delimiter) {
    if (from < line.size() && NeedsQuotes(std::wstring_view(line).substr(from), delimiter))
        QuoteFieldAt(line, from);
}

// With the blank delimiter, an empty field that runs from from to the end of line is written as
// "": readers take a run of blanks for one separator, and it would lose its place.
inline void QuoteEmptyField(std::wstring& line, std::size_t from, wchar_t delimiter) {
    if (delimiter == L' ' && line.size() == from) line += L"\"\"";
}

inline void AppendDelimitedField(std::wstring& line, std::wstring_view field, wchar_t delimiter) {
    if (NeedsQuotes(field, delimiter))
        AppendQuotedField(line, field);
    else
        line += field;
}
