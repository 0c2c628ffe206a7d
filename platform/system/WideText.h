#pragma once
// Conversions between the program's wide text and the host's UTF-8 file names and files.
#include <string>
#include <string_view>

namespace pl::sys {

std::string ToUtf8(std::wstring_view text);
// Invalid bytes decode as U+FFFD so that any host name can be shown.
std::wstring FromUtf8(std::string_view text);
// Case folding as the handheld's file system and registry compare names: ASCII and Latin-1.
wchar_t FoldCase(wchar_t c);
bool EqualNoCase(std::wstring_view a, std::wstring_view b);
// <0, 0, >0 like wcscmp, after folding.
int CompareNoCase(std::wstring_view a, std::wstring_view b);

} // namespace pl::sys
