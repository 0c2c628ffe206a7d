#include "shared-library/model/PCollection.h"

#include "shared-library/model/LXP.h"

#include <utility>

namespace {
// The removed entries are dropped when they are as many as the live ones and a few more.
constexpr size_t kRemovedExtra = 64;
} // namespace

int PCollection::SetAt(std::uint32_t id, LXP* point) {
    if (!point) return 0;
    // Without an index every entry is live and the ids rise, so a greater id is new.
    if (!index_.IsMade() && (entries_.empty() || id > entries_.back().id)) {
        append(id, point);
        return 1;
    }
    LXP* held = nullptr;
    if (Lookup(id, held)) return 0;
    append(id, point);
    const bool manyRemoved = entries_.size() - size_t(count_) > size_t(count_) + kRemovedExtra;
    if (manyRemoved || !index_.Add(id, std::uint32_t(entries_.size()))) rebuild();
    return 1;
}

void PCollection::append(std::uint32_t id, LXP* point) {
    entries_.emplace_back(Entry{id, point});
    ++count_;
    // A point filled after filing changes its coordinates, which takes the copies again.
    if (copied_) copies_.push_back(copyOf(id, point));
}

LXP* PCollection::RemoveKey(std::uint32_t id) {
    if (!index_.IsMade() && !entries_.empty()) rebuild();
    const std::uint32_t entry = index_.Remove(id);
    if (entry == 0) return nullptr;
    --count_;
    if (copied_) copies_[entry - 1].removed = true;
    return std::exchange(entries_[entry - 1].point, nullptr);
}

void PCollection::rebuild() const noexcept {
    if (entries_.size() != size_t(count_)) dropRemoved();
    std::vector<std::uint32_t> ids;
    ids.reserve(entries_.size());
    entries_.ForEach([&](const Entry& entry) { ids.push_back(entry.id); });
    index_.Make(ids);
}

void PCollection::dropRemoved() const {
    // The walk's positions move down by the removed entries before them.
    BlockList<Entry, 8192> live;
    Walk walk;
    for (size_t n = 0; n < entries_.size(); ++n) {
        if (n == walk_.next) walk.next = live.size();
        if (n == walk_.end) walk.end = live.size();
        if (entries_[n].point) live.emplace_back(entries_[n]);
    }
    if (walk_.next == entries_.size()) walk.next = live.size();
    if (walk_.end == entries_.size()) walk.end = live.size();
    walk_ = walk;
    entries_.swap(live);
    copied_ = false;
}

void PCollection::copyPoints() const noexcept {
    copiedAt_ = LXP::CoordinateChanges().Watch();
    copies_.resize(entries_.size());
    size_t n = 0;
    entries_.ForEach([&](const Entry& entry) { copies_[n++] = copyOf(entry.id, entry.point); });
    copied_ = true;
}

PCollection::Copy PCollection::copyOf(std::uint32_t id, const LXP* point) {
    if (!point) return {UnsetValue::kDouble, UnsetValue::kDouble, UnsetValue::kDouble, id, true};
    const DoubleCollection& own = *point;
    return {own.getNorthing(), own.getEasting(), own.getElevation(), id, false};
}

void PCollection::DeleteContents() {
    entries_.ForEach([](const Entry& entry) { delete entry.point; });
    entries_.clear();
    index_.Clear();
    count_ = 0;
    walk_ = {};
    copies_.clear();
    copied_ = false;
}

void PCollection::toXml(FStream& stream) const {
    entries_.ForEach([&](const Entry& entry) {
        if (entry.point) entry.point->toXml(stream);
    });
}
