#pragma once
// The points of a surface definition by their id, walked in the order of adding. The whole 32-bit
// id is the key, so that points whose ids differ only above the low 16 bits do not replace one
// another. A large surface has half a million points: the index is one flat table of ids beside
// the list, not a node per point, and it is made only when first needed, since ids that come in
// rising order (as a surface's mostly do) are new without a look.
#include "shared-library/model/BlockList.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class FStream;
class LXP;

class PCollection {
public:
    PCollection() = default;
    PCollection(const PCollection&) = delete;
    PCollection& operator=(const PCollection&) = delete;
    ~PCollection() { DeleteContents(); }

    // Files the point under the id and takes it over: 1. An id already filed, or no point, is
    // refused (0) and the caller keeps the point.
    int SetAt(std::uint32_t id, LXP* point);
    // 1 and the point filed under the id in out, or 0 with out unchanged.
    int Lookup(std::uint32_t id, LXP*& out) const;
    // Takes the point out of the collection and hands it to the caller; null when absent.
    LXP* RemoveKey(std::uint32_t id);
    int GetCount() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    // Calls visit(id, point) for every point, in the order of adding.
    template <class F> void ForEach(F&& visit) const {
        entries_.ForEach([&](const Entry& entry) {
            if (entry.point) visit(entry.id, static_cast<const LXP*>(entry.point));
        });
    }
    void DeleteContents();
    void toXml(FStream& stream) const;

private:
    struct Entry {
        std::uint32_t id;
        LXP* point; // null once removed
    };
    // An id and the position of its entry plus one; 0 is a free slot, kRemoved a removed one.
    struct Slot {
        std::uint32_t id;
        std::uint32_t entry;
    };
    static constexpr std::uint32_t kRemoved = 0xFFFFFFFFu;

    // The slot holding the id, or the free one where the search ended.
    size_t find(std::uint32_t id) const;
    size_t home(std::uint32_t id) const;
    // A table for the live points with room to grow; removed entries are dropped.
    void rebuild() const;
    // Makes the index when there is none yet.
    void index() const;

    // The index is made by the first look-up, so it and the entries it compacts change under const.
    // In blocks of 8192 (128 KiB) that keep their room for the next surface.
    mutable BlockList<Entry, 8192> entries_;
    mutable std::vector<Slot> slots_;
    int count_ = 0;
    // Slots that are not free: the live points and the removed ones.
    mutable size_t used_ = 0;
};
