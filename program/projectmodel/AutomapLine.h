#pragma once
// One line of the automap file: comma-separated fields numbered from 0, where a comma always
// separates. Reading takes a field up to the next comma or control character, trims blanks and
// one pair of quotes; writing replaces exactly one field and keeps every other as it was.
#include "platform/framework/CString.h"

#include <string_view>
#include <vector>

namespace automap {

constexpr int kFieldCount = 32;
// A line is read in pieces of this many characters at most.
constexpr int kPieceLength = 1023;
constexpr int kTextWidth = 50;

enum Column {
    kCode = 0,
    kDescription = 1,
    kConnect = 11,
    kLineLayer = 12,
    kLineColor = 14,
    kLines = 16,
    kSymbol = 20,
    kSymbolSize = 21,
    kSymbolColor = 22,
    kExcludeFromSurface = 23,
    kZone = 31,
};

extern const wchar_t* const kDefaultHeader;

int CommaCount(const CString& line);
// Field n, at most width characters of it (0 for the whole field), trimmed; "(null)" reads empty.
CString Field(const CString& line, int n, int width = 0);
// The field's leading integer or number; 0 for text that is no number.
int IntField(const CString& line, int n);
double NumberField(const CString& line, int n);
// For a reader of many fields of one line: the line split once, each field as it stands up to a
// control character (valid while the line lives), read as Field reads it by Clean, and a read
// field's leading integer or number.
std::vector<std::wstring_view> Spans(const CString& line);
std::vector<std::wstring_view> Spans(CString&& line) = delete; // the spans would outlive the line
CString Clean(std::wstring_view span, int width = 0);
int IntValue(const CString& field);
double NumberValue(const CString& field);
// The line without its line end, with commas added up to the full field count.
CString Padded(const CString& line);
// The line with field n replaced by the value; a comma in the value becomes a blank so that the
// later columns stay where they are.
CString WithField(const CString& line, int n, const CString& value);

} // namespace automap
