#include "program/drawing/MarkerPoints.h"

#include <algorithm>

namespace {

constexpr std::size_t kFewestSlots = 64;

} // namespace

// The engine numbers what it makes one after the other, so that the markers of a group drawn
// together have neighbouring keys: kept in neighbouring slots, they are entered, found and taken
// out in the order they lie in memory.
std::size_t MarkerPoints::home(plg::Key key) const {
    return std::size_t(key) & (slots_.size() - 1);
}

std::size_t MarkerPoints::slotOf(plg::Key key) const {
    std::size_t s = home(key);
    while (slots_[s].key != 0 && slots_[s].key != key)
        s = next(s);
    return s;
}

void MarkerPoints::Set(plg::Key key, CgPoint* point) {
    if (key == 0) return;
    if ((count_ + 1) * 2 > slots_.size()) grow();
    Slot& slot = slots_[slotOf(key)];
    if (slot.key == 0) ++count_;
    slot = Slot{key, point};
}

CgPoint* MarkerPoints::Find(plg::Key key) const {
    if (key == 0 || slots_.empty()) return nullptr;
    return slots_[slotOf(key)].point;
}

// The entries after the emptied slot that would be cut off from their home slot move up, so
// that a probe still ends at the first empty slot.
void MarkerPoints::Erase(plg::Key key) {
    if (key == 0 || slots_.empty()) return;
    std::size_t gap = slotOf(key);
    if (slots_[gap].key == 0) return;
    --count_;
    for (std::size_t s = next(gap); slots_[s].key != 0; s = next(s)) {
        const std::size_t want = home(slots_[s].key);
        const bool homeAfterGap = gap <= s ? (want > gap && want <= s) : (want > gap || want <= s);
        if (homeAfterGap) continue;
        slots_[gap] = slots_[s];
        gap = s;
    }
    slots_[gap] = Slot{};
}

void MarkerPoints::Clear() {
    slots_.clear();
    count_ = 0;
}

void MarkerPoints::grow() {
    std::vector<Slot> old = std::move(slots_);
    const std::size_t capacity = std::max(kFewestSlots, old.size() * 2);
    slots_.assign(capacity, Slot{});
    for (const Slot& slot : old)
        if (slot.key != 0) slots_[slotOf(slot.key)] = slot;
}
