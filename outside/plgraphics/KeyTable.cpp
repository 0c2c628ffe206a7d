#include "outside/plgraphics/KeyTable.h"

namespace plg {

bool KeyTable::SlotOf(Key key, std::size_t& slot) {
    if (key >= 0 || key < -Key(kMostPages * kPageSize)) return false;
    slot = std::size_t(-(key + 1));
    return true;
}

void KeyTable::Insert(Key key, Entity* e) {
    std::size_t slot = 0;
    if (!SlotOf(key, slot)) {
        others_[key] = e;
        return;
    }
    const std::size_t page = slot >> kPageBits;
    if (page >= pages_.size()) pages_.resize(page + 1);
    if (!pages_[page]) pages_[page] = std::make_unique<Page>();
    Entity*& place = pages_[page]->slots[slot & (kPageSize - 1)];
    if (!place) ++pages_[page]->used;
    place = e;
}

void KeyTable::Erase(Key key) {
    std::size_t slot = 0;
    if (!SlotOf(key, slot)) {
        others_.erase(key);
        return;
    }
    const std::size_t page = slot >> kPageBits;
    if (page >= pages_.size() || !pages_[page]) return;
    Entity*& place = pages_[page]->slots[slot & (kPageSize - 1)];
    if (!place) return;
    place = nullptr;
    if (--pages_[page]->used == 0) pages_[page].reset();
}

Entity* KeyTable::Find(Key key) const {
    std::size_t slot = 0;
    if (!SlotOf(key, slot)) {
        const auto it = others_.find(key);
        return it == others_.end() ? nullptr : it->second;
    }
    const std::size_t page = slot >> kPageBits;
    if (page >= pages_.size() || !pages_[page]) return nullptr;
    return pages_[page]->slots[slot & (kPageSize - 1)];
}

void KeyTable::Clear() {
    pages_.clear();
    others_.clear();
}

void KeyTable::ForEach(const std::function<void(Entity&)>& visit) const {
    for (const auto& page : pages_)
        if (page)
            for (Entity* e : page->slots)
                if (e) visit(*e);
    for (const auto& [key, e] : others_)
        visit(*e);
}

} // namespace plg
