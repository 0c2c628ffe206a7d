#pragma once
// Case and letter classes of wide characters in every script. They use a UTF-8 character-type
// locale of their own, so the process locale, and with it the reading and writing of numbers,
// stays "C".
#include <string_view>

namespace pl::sys {

wchar_t ToLowerChar(wchar_t c);
wchar_t ToUpperChar(wchar_t c);
bool IsAlphaChar(wchar_t c);
bool IsUpperChar(wchar_t c);
bool IsPrintChar(wchar_t c);
// The difference of the first pair of characters that differ after lowering both, as wcsicmp.
int CompareLowered(std::wstring_view a, std::wstring_view b);

} // namespace pl::sys
