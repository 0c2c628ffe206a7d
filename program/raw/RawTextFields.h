#pragma once
// The text fields of one raw record in one heap block: each non-empty field as its number, its
// length and its characters. The object is one pointer and holds no block until a field is set,
// so that a record of a plain survey, which sets none, costs eight bytes for all of them, and a
// record of a GNSS survey one allocation for the fields its raw lines filled. A value longer than
// 32 bits can count is cut.
#include <cstddef>
#include <new>
#include <string_view>
#include <utility>

class RawTextFields {
public:
    RawTextFields() = default;
    RawTextFields(const RawTextFields& other);
    RawTextFields(RawTextFields&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    RawTextFields& operator=(const RawTextFields& other);
    RawTextFields& operator=(RawTextFields&& other) noexcept;
    // Checked in place: the many records without texts go without a call each.
    ~RawTextFields() {
        if (block_) ::operator delete(block_);
    }

    // The field's characters, empty for a field not set; valid until the next change.
    std::wstring_view View(unsigned field) const;
    bool Has(unsigned field) const { return find(field) != kMissing; }
    bool Empty() const { return size() == 0; }
    // An empty value clears the field.
    void Set(unsigned field, std::wstring_view value);
    // The entries of from whose field keep accepts, appended as they stand: for a store that holds
    // none of those fields yet.
    void AppendEntries(const RawTextFields& from, bool (*keep)(unsigned field));

private:
    static constexpr size_t kMissing = size_t(-1);
    struct Block {
        size_t size;
        size_t capacity;
    };
    size_t size() const { return block_ ? block_->size : 0; }
    wchar_t* chars() const { return reinterpret_cast<wchar_t*>(block_ + 1); }
    static size_t lengthAt(const wchar_t* entry) { return size_t(static_cast<unsigned>(entry[1])); }
    // Where the entry of the field starts, or kMissing.
    size_t find(unsigned field) const;
    // Room for that many characters in all, the entries kept.
    void reserve(size_t characters);
    void append(const wchar_t* from, size_t count);

    Block* block_ = nullptr;
};
