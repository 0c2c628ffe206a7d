#pragma once
// Where each point of a surface sits in its list, by the point's full 32-bit id. A surface's ids
// are mostly numbered on from a first in the order of the list: then the distance from the first
// is the position, and no table is needed. Other ids close together are found in a flat table by
// their distance from the lowest: faces name their corners in about the order of the ids, and the
// table is then read in order. Ids spread wider go into an open-addressed table of ids. The index
// holds the positions only; the list holds the points.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class PointIdIndex {
public:
    // The position of the id's point plus one, or 0 when the id is not in the index.
    std::uint32_t Find(std::uint32_t id) const {
        const std::uint32_t offset = id - base_;
        switch (kind_) {
        case Kind::kNumbered:
            return offset < numbered_ ? offset + 1 : 0;
        case Kind::kFlat:
            return offset < flat_.size() ? flat_[offset] : 0;
        case Kind::kHashed:
            return slots_[find(id)].entry;
        default:
            return 0;
        }
    }
    // Adds an id that is not in the index, its point at that position plus one. False when there
    // is no room for it: the index is then to be made again, the id with it.
    bool Add(std::uint32_t id, std::uint32_t entry);
    // Takes the id out; the position plus one it had, or 0 when it was not in the index.
    std::uint32_t Remove(std::uint32_t id);
    // Made again for ids[n] at position n, with room to grow.
    void Make(std::span<const std::uint32_t> ids);
    // Nothing is found until the index is made again.
    void Clear();
    bool IsMade() const { return kind_ != Kind::kNone; }

private:
    // An id and the position of its point plus one; 0 is a free slot, kRemoved a removed one.
    struct Slot {
        std::uint32_t id;
        std::uint32_t entry;
    };
    static constexpr std::uint32_t kRemoved = 0xFFFFFFFFu;
    enum class Kind { kNone, kNumbered, kFlat, kHashed };

    // The numbered ids as a flat table, for one that breaks the numbering.
    void numberedToFlat();
    void makeFlat(std::span<const std::uint32_t> ids, std::uint32_t low, std::uint32_t high);
    void makeHashed(std::span<const std::uint32_t> ids);
    // The slot holding the id, or the free one where the search ended.
    std::size_t find(std::uint32_t id) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = home(id);; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.entry == 0 || (slot.entry != kRemoved && slot.id == id)) return i;
        }
    }
    std::size_t home(std::uint32_t id) const {
        // Runs of eight consecutive ids share one cache line of slots; the runs are spread over
        // the table by Fibonacci hashing, so ids of any stride still fall apart.
        const std::uint64_t run = std::uint64_t(id >> 3) * 0x9E3779B97F4A7C15ull;
        return ((std::size_t(run >> 32) << 3) | (id & 7u)) & (slots_.size() - 1);
    }

    Kind kind_ = Kind::kNone;
    // Numbered: ids base_ on at positions 0 on, numbered_ of them.
    std::uint32_t numbered_ = 0;
    // Flat: the position plus one of id base_ + k at k, 0 for none.
    std::uint32_t base_ = 0;
    std::vector<std::uint32_t> flat_;
    // Hashed: a power of two of slots, and those not free (the ids and the removed ones).
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};
