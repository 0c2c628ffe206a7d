#include "shared-library/model/PCollection.h"

#include "shared-library/model/LXP.h"

namespace {
// The table is rebuilt when seven slots in ten are taken, with at most four in ten taken after.
constexpr size_t kFullTenths = 7;
constexpr size_t kRebuiltTenths = 4;
} // namespace

size_t PCollection::home(std::uint32_t id) const {
    // Runs of eight consecutive ids share one cache line of slots, since a surface's ids mostly
    // come in order; the runs are spread over the table by Fibonacci hashing, so ids of any
    // stride still fall apart.
    const std::uint64_t run = std::uint64_t(id >> 3) * 0x9E3779B97F4A7C15ull;
    return ((size_t(run >> 32) << 3) | (id & 7u)) & (slots_.size() - 1);
}

size_t PCollection::find(std::uint32_t id) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = home(id);; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.entry == 0 || (slot.entry != kRemoved && slot.id == id)) return i;
    }
}

void PCollection::index() const {
    if (slots_.empty() && !entries_.empty()) rebuild();
}

int PCollection::Lookup(std::uint32_t id, LXP*& out) const {
    index();
    if (slots_.empty()) return 0;
    const Slot& slot = slots_[find(id)];
    if (slot.entry == 0) return 0;
    out = entries_[slot.entry - 1].point;
    return 1;
}

int PCollection::SetAt(std::uint32_t id, LXP* point) {
    if (!point) return 0;
    // Without an index every entry is live and the ids rise, so a greater id is new.
    if (slots_.empty() && (entries_.empty() || id > entries_.back().id)) {
        entries_.emplace_back(Entry{id, point});
        ++count_;
        return 1;
    }
    LXP* held = nullptr;
    if (Lookup(id, held)) return 0;
    if ((used_ + 1) * 10 > slots_.size() * kFullTenths) rebuild();
    // A removed slot on the way is taken again; else the free slot where the search ended.
    const size_t mask = slots_.size() - 1;
    size_t i = home(id);
    while (slots_[i].entry != 0 && slots_[i].entry != kRemoved)
        i = (i + 1) & mask;
    if (slots_[i].entry == 0) ++used_;
    entries_.emplace_back(Entry{id, point});
    slots_[i] = {id, std::uint32_t(entries_.size())};
    ++count_;
    return 1;
}

LXP* PCollection::RemoveKey(std::uint32_t id) {
    index();
    if (slots_.empty()) return nullptr;
    Slot& slot = slots_[find(id)];
    if (slot.entry == 0) return nullptr;
    Entry& entry = entries_[slot.entry - 1];
    LXP* point = entry.point;
    entry.point = nullptr;
    slot.entry = kRemoved;
    --count_;
    return point;
}

void PCollection::rebuild() const {
    BlockList<Entry, 8192> live;
    entries_.ForEach([&](const Entry& entry) {
        if (entry.point) live.emplace_back(entry);
    });
    entries_.swap(live);
    size_t size = 16;
    while ((entries_.size() + 1) * 10 > size * kRebuiltTenths)
        size *= 2;
    slots_.assign(size, Slot{0, 0});
    const size_t mask = size - 1;
    for (size_t n = 0; n < entries_.size(); ++n) {
        size_t i = home(entries_[n].id);
        while (slots_[i].entry != 0)
            i = (i + 1) & mask;
        slots_[i] = {entries_[n].id, std::uint32_t(n + 1)};
    }
    used_ = entries_.size();
}

void PCollection::DeleteContents() {
    entries_.ForEach([](const Entry& entry) { delete entry.point; });
    entries_.clear();
    slots_.clear();
    count_ = 0;
    used_ = 0;
}

void PCollection::toXml(FStream& stream) const {
    entries_.ForEach([&](const Entry& entry) {
        if (entry.point) entry.point->toXml(stream);
    });
}
