#pragma once
// The points of a surface definition by their id, walked in the order of adding. The whole 32-bit
// id is the key, so that points whose ids differ only above the low 16 bits do not replace one
// another. A large surface has half a million points: the index holds their positions in the
// list, not a node per point, and it is made only when first needed, since ids that come in
// rising order (as a surface's mostly do) are new without a look.
#include "shared-library/model/BlockList.h"
#include "shared-library/model/LXP.h"
#include "shared-library/model/PointIdIndex.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class FStream;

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
    int Lookup(std::uint32_t id, LXP*& out) const {
        const size_t position = PositionOf(id);
        if (position == kNone) return 0;
        out = entries_[position].point;
        return 1;
    }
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

    static constexpr size_t kNone = ~size_t(0);

    // One walk at a time over the points filed before its start, in the order of adding; points
    // removed since the start are passed over. 1 when there is a point.
    int WalkStart() {
        walk_ = {0, entries_.size()};
        return count_ > 0 ? 1 : 0;
    }
    // The position of the point filed under the id, or kNone.
    size_t PositionOf(std::uint32_t id) const {
        if (!index_.IsMade() && !entries_.empty()) [[unlikely]]
            rebuild();
        const std::uint32_t entry = index_.Find(id);
        return entry == 0 ? kNone : entry - 1;
    }
    // The point at a position that WalkNext or PositionOf gave.
    const LXP& PointAt(size_t position) const { return *entries_[position].point; }

    // A point as walks and look-ups read it: its id and own coordinates (unset as UnsetValue),
    // from a copy kept beside the points in the order of filing, so that a walk over a large
    // surface reads a third of the room that the points take. Taken again when a point's
    // coordinates changed since.
    struct Copy {
        double northing, easting, elevation;
        std::uint32_t id;
        bool removed;
    };
    // The copy of the walk's next point and its position, or null at the end.
    const Copy* WalkNext(size_t& position) {
        const std::vector<Copy>& all = copies();
        while (walk_.next < walk_.end) {
            position = walk_.next++;
            if (!all[position].removed) return &all[position];
        }
        return nullptr;
    }
    // The copy of the point filed under the id and its position, or null.
    const Copy* Find(std::uint32_t id, size_t& position) const {
        position = PositionOf(id);
        return position == kNone ? nullptr : &copies()[position];
    }

private:
    struct Entry {
        std::uint32_t id;
        LXP* point; // null once removed
    };
    // The positions in entries_ of the walk's next entry and of the first entry added after its
    // start; moved with the entries when rebuild() drops removed ones.
    struct Walk {
        size_t next = 0, end = 0;
    };

    // Drops the removed entries and makes the index again for the live ones.
    //
    // rebuild and copyPoints are called rarely and throw nothing: a loop over the inline walks and
    // look-ups then keeps its running values in registers across the calls. With a possible throw
    // or a likely call, GCC keeps them on the stack, and each step waits on a store and a load.
    void rebuild() const noexcept;
    void dropRemoved() const;
    void append(std::uint32_t id, LXP* point);
    const std::vector<Copy>& copies() const {
        if (!copied_ || copiedAt_ != LXP::CoordinateChanges().Current()) [[unlikely]]
            copyPoints();
        return copies_;
    }
    void copyPoints() const noexcept;
    static Copy copyOf(std::uint32_t id, const LXP* point);

    // The index is made by the first look-up, so it and the entries it compacts change under const.
    // In blocks of 8192 (128 KiB) that keep their room for the next surface.
    mutable BlockList<Entry, 8192> entries_;
    mutable PointIdIndex index_;
    int count_ = 0;
    mutable Walk walk_;
    // The copies at the entries' positions, and the count of changes they were taken at.
    mutable std::vector<Copy> copies_;
    mutable bool copied_ = false;
    mutable std::uint64_t copiedAt_ = 0;
};
