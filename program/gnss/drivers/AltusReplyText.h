/*
 * Small inline helpers that take a reply line apart as wide text. Field access goes through
 * G2Codec, the edits return a new string except for ReplaceAll, which works in place, and Narrow
 * and Widen convert to and from 8-bit text.
 */
#pragma once
// Reading the Altus receivers' reply lines: substring tests, fields of the line (separators ',' ';'
// '*', counted from 1), and the small edits the replies need before a field is taken.
#include "platform/framework/CString.h"
#include "program/gnssdata/G2Codec.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace AltusReplyText {

inline bool Contains(std::wstring_view text, std::wstring_view part) {
    return text.find(part) != text.npos;
}

// substr stops at the end of the text, so a text shorter than part compares unequal.
inline bool BeginsWith(std::wstring_view text, std::wstring_view part) {
    return text.substr(0, part.size()) == part;
}

inline std::wstring Field(std::wstring_view text, int n) {
    CString out;
    G2Codec::GetField(text, n, out);
    return out.str();
}

inline bool HasField(std::wstring_view text, int n) {
    std::wstring_view f;
    return G2Codec::FieldView(text, n, f);
}

// 0 when the field is absent or no number.
inline double Number(std::wstring_view text, int n) {
    double value = 0;
    G2Codec::GetFieldDouble(text, n, value);
    return value;
}

inline std::wstring Without(std::wstring text, std::wstring_view characters) {
    std::erase_if(text, [&](wchar_t c) { return characters.find(c) != characters.npos; });
    return text;
}

// The search resumes behind the inserted text, so a replacement that contains from is not replaced
// again. from must not be empty, as it would match at every position without end.
inline void ReplaceAll(std::wstring& text, std::wstring_view from, std::wstring_view to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != text.npos; at += to.size())
        text.replace(at, from.size(), to);
}

// A text made up wholly of the given characters gives an empty string.
inline std::wstring Trim(std::wstring_view text, std::wstring_view characters = L" \t") {
    const std::size_t first = text.find_first_not_of(characters);
    if (first == text.npos) return {};
    const std::size_t last = text.find_last_not_of(characters);
    return std::wstring(text.substr(first, last - first + 1));
}

// Folds just A to Z, whatever the locale; tabs stay.
inline std::wstring LowerNoBlanks(std::wstring text) {
    text = Without(std::move(text), L" ");
    std::transform(text.begin(), text.end(), text.begin(),
                   [](wchar_t c) { return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c; });
    return text;
}

// 8-bit text of at most limit characters.
inline std::string Narrow(std::wstring_view text, std::size_t limit = std::string::npos) {
    std::string out;
    for (wchar_t c : text.substr(0, std::min(limit, text.size())))
        out += char(c & 0xFF);
    return out;
}

// The step through unsigned char keeps byte 0xE9 as 0x00E9 instead of extending its sign. A length
// of 0 or less gives an empty text.
inline std::wstring Widen(const char* bytes, int length) {
    std::wstring text;
    text.reserve(std::size_t(length > 0 ? length : 0));
    for (int i = 0; i < length; ++i)
        text += wchar_t(static_cast<unsigned char>(bytes[i]));
    return text;
}

} // namespace AltusReplyText
