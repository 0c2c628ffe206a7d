#include "program/projectmodel/PointIdSlots.h"

#include <algorithm>
#include <bit>

namespace {

constexpr std::size_t kFewestSlots = 16;

} // namespace

void PointIdSlots::Reserve(std::size_t count) {
    if (count * 2 > slots_.size()) grow(std::bit_ceil(std::max(count * 2, kFewestSlots)));
}

void PointIdSlots::Clear() {
    slots_.clear();
    count_ = 0;
    shift_ = 64;
}

void PointIdSlots::Insert(std::size_t hash, std::size_t position) {
    Reserve(count_ + 1);
    place(hash, position);
    ++count_;
}

void PointIdSlots::place(std::size_t hash, std::size_t position) {
    std::size_t s = home(hash);
    while (slots_[s].position != kEmpty)
        s = next(s);
    slots_[s] = Slot{std::uint32_t(hash), std::uint32_t(position)};
}

// Emptying a slot moves up the entries after it that would otherwise be cut off from their home
// slot, so that a probe still ends at the first empty slot (no markers of removed entries).
void PointIdSlots::vacate(std::size_t slot) {
    --count_;
    std::size_t gap = slot;
    for (std::size_t s = next(gap); slots_[s].position != kEmpty; s = next(s)) {
        const std::size_t want = home(slots_[s].hash);
        // The entry at s may fill the gap when its home does not lie in (gap, s], cyclically.
        const bool homeAfterGap = gap <= s ? (want > gap && want <= s) : (want > gap || want <= s);
        if (homeAfterGap) continue;
        slots_[gap] = slots_[s];
        gap = s;
    }
    slots_[gap] = Slot{};
}

void PointIdSlots::grow(std::size_t capacity) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(capacity, Slot{});
    shift_ = 64 - unsigned(std::countr_zero(capacity));
    for (const Slot& slot : old)
        if (slot.position != kEmpty) place(slot.hash, slot.position);
}
