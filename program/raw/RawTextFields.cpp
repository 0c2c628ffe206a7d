#include "program/raw/RawTextFields.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <functional>
#include <limits>
#include <new>
#include <string>

static_assert(sizeof(wchar_t) >= sizeof(std::uint32_t), "an entry's length is one character");

RawTextFields::RawTextFields(const RawTextFields& other) {
    append(other.block_ ? other.chars() : nullptr, other.size());
}

RawTextFields& RawTextFields::operator=(const RawTextFields& other) {
    if (this == &other) return *this;
    if (block_) block_->size = 0;
    append(other.block_ ? other.chars() : nullptr, other.size());
    return *this;
}

RawTextFields& RawTextFields::operator=(RawTextFields&& other) noexcept {
    if (this == &other) return *this;
    ::operator delete(block_);
    block_ = std::exchange(other.block_, nullptr);
    return *this;
}

size_t RawTextFields::find(unsigned field) const {
    const size_t count = size();
    if (count == 0) return kMissing;
    const wchar_t* text = chars();
    for (size_t at = 0; at + 1 < count; at += 2 + lengthAt(text + at))
        if (text[at] == wchar_t(field)) return at;
    return kMissing;
}

std::wstring_view RawTextFields::View(unsigned field) const {
    const size_t at = find(field);
    if (at == kMissing) return {};
    return std::wstring_view(chars() + at + 2, lengthAt(chars() + at));
}

void RawTextFields::reserve(size_t characters) {
    if (block_ && characters <= block_->capacity) return;
    // Doubled as a library string grows, so that a record filled field by field moves its texts
    // a few times only.
    const size_t capacity = std::max({characters, block_ ? 2 * block_->capacity : 0, size_t(16)});
    auto* fresh = static_cast<Block*>(::operator new(sizeof(Block) + capacity * sizeof(wchar_t)));
    fresh->size = size();
    fresh->capacity = capacity;
    if (block_) std::wmemcpy(reinterpret_cast<wchar_t*>(fresh + 1), chars(), block_->size);
    ::operator delete(block_);
    block_ = fresh;
}

void RawTextFields::append(const wchar_t* from, size_t count) {
    if (count == 0) return;
    reserve(size() + count);
    std::wmemcpy(chars() + block_->size, from, count);
    block_->size += count;
}

void RawTextFields::Set(unsigned field, std::wstring_view value) {
    value = value.substr(0, std::numeric_limits<std::uint32_t>::max());
    // A value read out of this block is copied before the block changes under it.
    std::wstring own;
    const std::less<const wchar_t*> before;
    if (block_ && !before(value.data(), chars()) && before(value.data(), chars() + block_->capacity)) {
        own.assign(value);
        value = own;
    }
    const size_t at = find(field);
    if (at != kMissing) {
        wchar_t* entry = chars() + at;
        const size_t length = lengthAt(entry);
        // A value of the same length takes the old one's room.
        if (length == value.size()) {
            std::wmemcpy(entry + 2, value.data(), length);
            return;
        }
        const size_t end = at + 2 + length;
        std::wmemmove(entry, chars() + end, block_->size - end);
        block_->size -= 2 + length;
    }
    if (value.empty()) return;
    reserve(size() + 2 + value.size());
    wchar_t* entry = chars() + block_->size;
    entry[0] = wchar_t(field);
    entry[1] = wchar_t(std::uint32_t(value.size()));
    std::wmemcpy(entry + 2, value.data(), value.size());
    block_->size += 2 + value.size();
}

void RawTextFields::AppendEntries(const RawTextFields& from, bool (*keep)(unsigned field)) {
    if (&from == this) return;
    const size_t count = from.size();
    for (size_t at = 0; at + 1 < count; at += 2 + lengthAt(from.chars() + at)) {
        const wchar_t* entry = from.chars() + at;
        if (keep(unsigned(entry[0]))) append(entry, 2 + lengthAt(entry));
    }
}
