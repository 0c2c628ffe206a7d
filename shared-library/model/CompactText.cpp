#include "shared-library/model/CompactText.h"

#include <algorithm>
#include <cstring>

void CompactText::Set(const CString& text) {
    const std::wstring& s = text.str();
    wide_ = std::any_of(s.begin(), s.end(), [](wchar_t c) { return unsigned(c) > 0xFF; });
    if (wide_) {
        bytes_.resize(s.size() * sizeof(wchar_t));
        std::memcpy(bytes_.data(), s.data(), bytes_.size());
        return;
    }
    bytes_.resize(s.size());
    std::transform(s.begin(), s.end(), bytes_.begin(), [](wchar_t c) { return char(c); });
}

CString CompactText::Get() const {
    if (!wide_) {
        std::wstring s(bytes_.size(), L'\0');
        std::transform(bytes_.begin(), bytes_.end(), s.begin(),
                       [](char c) { return wchar_t(static_cast<unsigned char>(c)); });
        return CString(std::move(s));
    }
    std::wstring s(bytes_.size() / sizeof(wchar_t), L'\0');
    std::memcpy(s.data(), bytes_.data(), bytes_.size());
    return CString(std::move(s));
}

bool CompactText::Is(const CString& text) const {
    const std::wstring& s = text.str();
    if (wide_)
        return bytes_.size() == s.size() * sizeof(wchar_t) &&
               std::memcmp(bytes_.data(), s.data(), bytes_.size()) == 0;
    return std::equal(bytes_.begin(), bytes_.end(), s.begin(), s.end(),
                      [](char b, wchar_t c) { return wchar_t(static_cast<unsigned char>(b)) == c; });
}
