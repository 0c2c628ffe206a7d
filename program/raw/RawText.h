#pragma once
// A raw record's own text (a point name, a description, a note): a text of up to six characters
// is kept in the object itself, a longer one in a heap block that a later text of no greater
// length reuses. Most names and codes are short, so that a project of a million records costs
// no allocation and no free for each of them. Constructed from other texts only explicitly, so
// that a call taking a CString is never ambiguous with one taking this; converts to a CString
// wherever one is asked for.
#include "platform/framework/CString.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class RawText {
public:
    RawText() { local_[0] = L'\0'; }
    explicit RawText(std::wstring_view text) : RawText() { assign(text); }
    explicit RawText(const CString& text) : RawText(text.view()) {}
    RawText(const RawText& other) : RawText(other.view()) {}
    RawText(RawText&& other) noexcept;
    // Checked in place: the texts of a large collection, nearly all in their place, go without a
    // call each.
    ~RawText() {
        if (onHeap()) delete[] block().data;
    }

    RawText& operator=(const RawText& other) { return assign(other.view()); }
    RawText& operator=(RawText&& other) noexcept;
    RawText& operator=(const CString& text) { return assign(text.view()); }
    RawText& operator=(std::wstring_view text) { return assign(text); }
    RawText& operator=(const std::wstring& text) { return assign(text); }
    RawText& operator=(const wchar_t* text) {
        return assign(text ? std::wstring_view(text) : std::wstring_view());
    }
    // The text's own characters may be given: they are moved, not lost.
    RawText& assign(std::wstring_view text);

    std::wstring_view view() const { return {data(), size_ & ~kOnHeap}; }
    std::wstring str() const { return std::wstring(view()); }
    operator CString() const { return CString(view()); }
    const wchar_t* GetString() const { return data(); }
    int GetLength() const { return int(size_ & ~kOnHeap); }
    bool IsEmpty() const { return (size_ & ~kOnHeap) == 0; }
    void Empty() { assign({}); }

    friend bool operator==(const RawText& a, const RawText& b) { return a.view() == b.view(); }
    friend bool operator==(const RawText& a, const CString& b) { return a.view() == b.view(); }
    friend bool operator==(const RawText& a, const wchar_t* b) {
        return a.view() == (b ? std::wstring_view(b) : std::wstring_view());
    }

private:
    static constexpr std::uint32_t kLocal = 6;
    static constexpr std::uint32_t kOnHeap = 0x80000000u;
    struct Block {
        wchar_t* data;
        std::uint32_t capacity;
    };
    bool onHeap() const { return (size_ & kOnHeap) != 0; }
    Block block() const {
        Block b;
        std::memcpy(&b, local_, sizeof b);
        return b;
    }
    const wchar_t* data() const { return onHeap() ? block().data : local_; }
    void release();

    // The characters and a closing zero in place, or the heap block that holds them: the room is
    // shared, so that the text takes the room of a library string and no more.
    static_assert(sizeof(Block) <= sizeof(wchar_t) * (kLocal + 1));
    wchar_t local_[kLocal + 1];
    // The length, its top bit set while the characters are on the heap.
    std::uint32_t size_ = 0;
};
