#include "shared-library/model/CompactText.h"

#include <algorithm>
#include <cstring>

namespace {

wchar_t widened(char b) {
    return wchar_t(static_cast<unsigned char>(b));
}

} // namespace

bool CompactText::Append(std::string& bytes, const CString& text) {
    const std::wstring& s = text.str();
    const size_t at = bytes.size();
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
    std::wstring s;
    ReadInto(bytes, wide, s);
    return CString(std::move(s));
}

void CompactText::ReadInto(std::string_view bytes, bool wide, std::wstring& text) {
    text.resize(wide ? bytes.size() / sizeof(wchar_t) : bytes.size());
    if (wide)
        std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
    else
        std::transform(bytes.begin(), bytes.end(), text.begin(), widened);
}

bool CompactText::Matches(std::string_view bytes, bool wide, const CString& text) {
    const std::wstring& s = text.str();
    if (wide)
        return bytes.size() == s.size() * sizeof(wchar_t) &&
               std::memcmp(bytes.data(), s.data(), bytes.size()) == 0;
    return std::equal(bytes.begin(), bytes.end(), s.begin(), s.end(),
                      [](char b, wchar_t c) { return widened(b) == c; });
}
