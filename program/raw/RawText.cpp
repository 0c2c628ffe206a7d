#include "program/raw/RawText.h"

#include <algorithm>
#include <cwchar>

RawText::RawText(RawText&& other) noexcept : size_(other.size_) {
    std::memcpy(local_, other.local_, sizeof local_);
    other.size_ = 0;
    other.local_[0] = L'\0';
}

RawText& RawText::operator=(RawText&& other) noexcept {
    if (this == &other) return *this;
    release();
    std::memcpy(local_, other.local_, sizeof local_);
    size_ = other.size_;
    other.size_ = 0;
    other.local_[0] = L'\0';
    return *this;
}

void RawText::release() {
    if (onHeap()) delete[] block().data;
    size_ = 0;
    local_[0] = L'\0';
}

RawText& RawText::assign(std::wstring_view text) {
    // A text longer than the length field holds is cut.
    const std::uint32_t length = std::uint32_t(std::min<size_t>(text.size(), kOnHeap - 1));
    if (onHeap() && length <= block().capacity) {
        wchar_t* room = block().data;
        if (length) std::wmemmove(room, text.data(), length);
        room[length] = L'\0';
        size_ = length | kOnHeap;
        return *this;
    }
    // Copied out before the old block goes, which the text may lie in.
    wchar_t* old = onHeap() ? block().data : nullptr;
    if (length <= kLocal) {
        if (length) std::wmemmove(local_, text.data(), length);
        local_[length] = L'\0';
        size_ = length;
    } else {
        const Block fresh{new wchar_t[length + 1], length};
        std::wmemcpy(fresh.data, text.data(), length);
        fresh.data[length] = L'\0';
        std::memcpy(local_, &fresh, sizeof fresh);
        size_ = length | kOnHeap;
    }
    delete[] old;
    return *this;
}
