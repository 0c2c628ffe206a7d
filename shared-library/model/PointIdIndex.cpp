#include "shared-library/model/PointIdIndex.h"

#include <algorithm>
#include <limits>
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
} // namespace

bool PointIdIndex::Add(std::uint32_t id, std::uint32_t entry) {
    if (!made_) return false;
    if (!hashed_) {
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
    if (!made_) return 0;
    if (!hashed_) {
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
    made_ = true;
    if (ids.empty()) return;
    const auto [low, high] = std::minmax_element(ids.begin(), ids.end());
    const std::uint64_t span = std::uint64_t(*high) - *low + 1;
    if (span <= kFlatSpanTimes * ids.size() + kFlatSpanExtra)
        makeFlat(ids, *low, *high);
    else
        makeHashed(ids);
}

void PointIdIndex::makeFlat(std::span<const std::uint32_t> ids, std::uint32_t low, std::uint32_t high) {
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
    hashed_ = true;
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
    made_ = hashed_ = false;
    base_ = 0;
    flat_ = {};
    slots_ = {};
    used_ = 0;
}
