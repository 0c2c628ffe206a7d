#include "shared-library/model/PointIdIndex.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>

namespace {
// Flat while the ids span at most four times their number (and a few more): with its room on both
// sides it then takes no more than the open-addressed table, which has two to five slots of eight
// bytes an id.
constexpr std::uint64_t kFlatSpanTimes = 4;
constexpr std::uint64_t kFlatSpanExtra = 64;
// A flat table has a quarter of the span as room on each side, so that ids numbered on (or back)
// make it again only after that many more.
constexpr std::uint64_t kFlatRoomParts = 4;
// The open-addressed table is made again when seven slots in ten are taken, with at most four in
// ten taken after.
constexpr std::size_t kFullTenths = 7;
constexpr std::size_t kMadeTenths = 4;

bool numberedOn(std::span<const std::uint32_t> ids) {
    if (std::uint64_t(ids.front()) + ids.size() - 1 != ids.back()) return false;
    const auto gap = [](std::uint32_t a, std::uint32_t b) { return b != a + 1; };
    return std::adjacent_find(ids.begin(), ids.end(), gap) == ids.end();
}

} // namespace

bool PointIdIndex::Add(std::uint32_t id, std::uint32_t entry) {
    if (kind_ == Kind::kNone) return false;
    if (kind_ == Kind::kNumbered) {
        if (id - base_ == numbered_ && entry == numbered_ + 1) {
            ++numbered_;
            return true;
        }
        numberedToFlat();
    }
    if (kind_ == Kind::kFlat) {
        const std::uint32_t offset = id - base_;
        if (offset >= flat_.size() || flat_[offset] != 0) return false;
        flat_[offset] = entry;
        return true;
    }
    if ((used_ + 1) * 10 > slots_.size() * kFullTenths) return false;
    // A removed slot on the way is taken again; else the free slot where the search ended.
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = home(id);
    while (slots_[i].entry != 0 && slots_[i].entry != kRemoved)
        i = (i + 1) & mask;
    if (slots_[i].entry == 0) ++used_;
    slots_[i] = {id, entry};
    return true;
}

std::uint32_t PointIdIndex::Remove(std::uint32_t id) {
    if (kind_ == Kind::kNone) return 0;
    if (kind_ == Kind::kNumbered) {
        if (id - base_ >= numbered_) return 0;
        numberedToFlat();
    }
    if (kind_ == Kind::kFlat) {
        const std::uint32_t offset = id - base_;
        if (offset >= flat_.size()) return 0;
        return std::exchange(flat_[offset], 0);
    }
    Slot& slot = slots_[find(id)];
    if (slot.entry == 0) return 0;
    return std::exchange(slot.entry, kRemoved);
}

void PointIdIndex::Make(std::span<const std::uint32_t> ids) {
    Clear();
    kind_ = Kind::kNumbered;
    if (ids.empty()) return;
    base_ = ids[0];
    if (numberedOn(ids)) {
        numbered_ = std::uint32_t(ids.size());
        return;
    }
    const auto [low, high] = std::minmax_element(ids.begin(), ids.end());
    const std::uint64_t span = std::uint64_t(*high) - *low + 1;
    if (span <= kFlatSpanTimes * ids.size() + kFlatSpanExtra)
        makeFlat(ids, *low, *high);
    else
        makeHashed(ids);
}

void PointIdIndex::numberedToFlat() {
    std::vector<std::uint32_t> ids(numbered_);
    std::iota(ids.begin(), ids.end(), base_);
    Clear();
    kind_ = Kind::kFlat;
    if (!ids.empty()) makeFlat(ids, ids.front(), ids.back());
}

void PointIdIndex::makeFlat(std::span<const std::uint32_t> ids, std::uint32_t low, std::uint32_t high) {
    kind_ = Kind::kFlat;
    const std::uint64_t room = (std::uint64_t(high) - low + 1) / kFlatRoomParts + 1;
    const std::uint64_t below = std::min<std::uint64_t>(room, low);
    const std::uint64_t above =
        std::min<std::uint64_t>(room, std::numeric_limits<std::uint32_t>::max() - high);
    base_ = std::uint32_t(low - below);
    flat_.assign(std::size_t(high - base_ + above + 1), 0);
    for (std::size_t n = 0; n < ids.size(); ++n)
        flat_[ids[n] - base_] = std::uint32_t(n + 1);
}

void PointIdIndex::makeHashed(std::span<const std::uint32_t> ids) {
    kind_ = Kind::kHashed;
    std::size_t size = 16;
    while ((ids.size() + 1) * 10 > size * kMadeTenths)
        size *= 2;
    slots_.assign(size, Slot{0, 0});
    const std::size_t mask = size - 1;
    for (std::size_t n = 0; n < ids.size(); ++n) {
        std::size_t i = home(ids[n]);
        while (slots_[i].entry != 0)
            i = (i + 1) & mask;
        slots_[i] = {ids[n], std::uint32_t(n + 1)};
    }
    used_ = ids.size();
}

void PointIdIndex::Clear() {
    kind_ = Kind::kNone;
    numbered_ = 0;
    base_ = 0;
    flat_ = {};
    slots_ = {};
    used_ = 0;
}
