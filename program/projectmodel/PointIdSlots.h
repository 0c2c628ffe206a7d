#pragma once
// Where each id of a point group lies in the group's insertion order: an open-addressed table of
// the ids' hashes and positions, probed linearly. A lookup reads a few neighbouring slots and the
// one id whose hash matches, where a node map walked a bucket of separately allocated nodes.
// The ids themselves stay with the group; the table asks for the id at a position.
#include <cstddef>
#include <cstdint>
#include <vector>

class PointIdSlots {
public:
    static constexpr std::size_t npos = SIZE_MAX;

    void Reserve(std::size_t count);
    std::size_t Size() const { return count_; }
    void Clear();

    // The position of the id of that hash, npos when there is none; sameAt(position) tells
    // whether the id at a position is the one wanted.
    template <class SameAt> std::size_t Find(std::size_t hash, SameAt sameAt) const {
        if (slots_.empty()) return npos;
        for (std::size_t s = home(hash);; s = next(s)) {
            const Slot& slot = slots_[s];
            if (slot.position == kEmpty) return npos;
            if (slot.hash == std::uint32_t(hash) && sameAt(slot.position)) return slot.position;
        }
    }
    // Enters a position under a hash; its id must not be in the table.
    void Insert(std::size_t hash, std::size_t position);
    // Takes the entry of that id out; false when there is none.
    template <class SameAt> bool Erase(std::size_t hash, SameAt sameAt) {
        if (slots_.empty()) return false;
        for (std::size_t s = home(hash);; s = next(s)) {
            const Slot& slot = slots_[s];
            if (slot.position == kEmpty) return false;
            if (slot.hash == std::uint32_t(hash) && sameAt(slot.position)) {
                vacate(s);
                return true;
            }
        }
    }

    // Gives every entry the position movedTo(position); where an entry lies depends on its hash only.
    template <class MovedTo> void Renumber(MovedTo movedTo) {
        for (Slot& slot : slots_)
            if (slot.position != kEmpty) slot.position = std::uint32_t(movedTo(slot.position));
    }

private:
    // Half a cache line holds eight: the low half of the hash and the position (a group holds
    // fewer than 2^32 - 1 points).
    static constexpr std::uint32_t kEmpty = UINT32_MAX;
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t position = kEmpty;
    };

    // The first slot an id of that hash is looked for in: the top bits of its kept half after
    // mixing, so that ids differing only in their last characters spread over the whole table.
    std::size_t home(std::size_t hash) const {
        return std::size_t((std::uint64_t(std::uint32_t(hash)) * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    std::size_t next(std::size_t slot) const { return (slot + 1) & (slots_.size() - 1); }
    void place(std::size_t hash, std::size_t position);
    void vacate(std::size_t slot);
    void grow(std::size_t capacity);

    std::vector<Slot> slots_; // a power of two of them, at most half in use
    std::size_t count_ = 0;
    unsigned shift_ = 64;
};
