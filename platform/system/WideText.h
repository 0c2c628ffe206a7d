#pragma once
// Conversions between the program's wide text and the host's UTF-8 file names and files.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace pl::sys {

std::string ToUtf8(std::wstring_view text);
// Appends one character; surrogates and values beyond Unicode become U+FFFD.
void AppendUtf8(std::string& out, char32_t c);
// Invalid bytes decode as U+FFFD so that any host name can be shown.
std::wstring FromUtf8(std::string_view text);
// The same into out, reusing its room: for a reader that decodes millions of short texts, most of
// them plain ASCII.
void FromUtf8(std::string_view text, std::wstring& out);
// The character that text starts with and how many bytes it takes; an invalid byte is U+FFFD of
// one byte, an empty text 0.
char32_t NextUtf8(std::string_view text, size_t& length);
// Whether every byte belongs to a whole UTF-8 sequence (no overlong forms, no surrogates, nothing
// past U+10FFFF).
bool IsUtf8(std::string_view text);
// Whether no byte is over 0x7F: text every encoding but UTF-16 reads byte for character. Inline,
// eight bytes at a time, for readers that ask it of every line.
inline bool IsAscii(std::string_view text) {
    constexpr std::uint64_t kTopBits = 0x8080808080808080u;
    std::uint64_t any = 0;
    size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, 8);
        any |= word;
    }
    for (; at < text.size(); ++at)
        any |= static_cast<unsigned char>(text[at]);
    return (any & kTopBits) == 0;
}
// The handheld's western code page: 0x80..0x9F per Windows-1252, the rest Latin-1. A character
// the code page cannot hold narrows to '?'.
wchar_t FromCp1252(char c);
char ToCp1252(wchar_t c);
std::wstring FromCp1252(std::string_view text);
// The same into out, reusing its room: for a reader that fills many records' texts.
void FromCp1252(std::string_view text, std::wstring& out);
std::string ToCp1252(std::wstring_view text);
// The same after out, for a writer that encodes many texts into one reused buffer; the UTF-8 form
// likewise.
void AppendCp1252(std::string& out, std::wstring_view text);
void AppendUtf8(std::string& out, std::wstring_view text);
// Each byte as the character of its value (ISO 8859-1), into out reusing its room: the receivers'
// ANSI text, widened for every sentence and frame of a stream.
void FromLatin1(std::string_view text, std::wstring& out);
// Case folding as the handheld's file system and registry compare names: ASCII and Latin-1.
wchar_t FoldCase(wchar_t c);
bool EqualNoCase(std::wstring_view a, std::wstring_view b);
// <0, 0, >0 like wcscmp, after folding.
int CompareNoCase(std::wstring_view a, std::wstring_view b);

} // namespace pl::sys
