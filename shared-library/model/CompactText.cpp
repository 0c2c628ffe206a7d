/*
 * Packs a text into raw bytes in one of two forms and turns it back into wide characters. Append
 * picks the form and returns it as a flag. Keep that flag with the bytes and pass it to Read,
 * ReadInto or Matches, because the bytes alone do not tell which form they have.
 */
#include "shared-library/model/CompactText.h"

#include <algorithm>
#include <cstring>

namespace {

// Going through unsigned char keeps 0x80 to 0xFF positive; where char is signed, 0xE9 would
// otherwise widen to a different character.
wchar_t widened(char b) {
    return wchar_t(static_cast<unsigned char>(b));
}

size_t characters(std::string_view bytes, bool wide) {
    return wide ? bytes.size() / sizeof(wchar_t) : bytes.size();
}

// The text's characters into room for all of them.
void widenInto(std::string_view bytes, bool wide, wchar_t* out) {
    // The view may start at any byte of a buffer holding several texts, so the characters are
    // copied rather than read through a wchar_t pointer.
    if (wide)
        std::memcpy(out, bytes.data(), characters(bytes, wide) * sizeof(wchar_t));
    else
        std::transform(bytes.begin(), bytes.end(), out, widened);
}

} // namespace

bool CompactText::Append(std::string& bytes, const CString& text) {
    const std::wstring& s = text.str();
    const size_t at = bytes.size();
    // A single character above 0xFF makes the whole text wide.
    if (std::any_of(s.begin(), s.end(), [](wchar_t c) { return unsigned(c) > 0xFF; })) {
        bytes.resize(at + s.size() * sizeof(wchar_t));
        std::memcpy(bytes.data() + at, s.data(), s.size() * sizeof(wchar_t));
        return true;
    }
    bytes.resize(at + s.size());
    std::transform(s.begin(), s.end(), bytes.begin() + std::ptrdiff_t(at), [](wchar_t c) { return char(c); });
    return false;
}

CString CompactText::Read(std::string_view bytes, bool wide) {
    // Made at its size in one step: every get of a point's text comes here, and resizing an empty
    // string measured slower in the table writes.
    std::wstring s(characters(bytes, wide), L'\0');
    widenInto(bytes, wide, s.data());
    return CString(std::move(s));
}

void CompactText::ReadInto(std::string_view bytes, bool wide, std::wstring& text) {
    text.resize(characters(bytes, wide));
    widenInto(bytes, wide, text.data());
}

bool CompactText::Matches(std::string_view bytes, bool wide, const CString& text) {
    const std::wstring& s = text.str();
    if (wide)
        return bytes.size() == s.size() * sizeof(wchar_t) &&
               std::memcmp(bytes.data(), s.data(), bytes.size()) == 0;
    // Given both ends of both ranges, equal compares the lengths too, so a prefix does not match.
    return std::equal(bytes.begin(), bytes.end(), s.begin(), s.end(),
                      [](char b, wchar_t c) { return widened(b) == c; });
}
