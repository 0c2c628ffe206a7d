#pragma once
// The stored point each marker drawn for one stands for, by the marker's key: an open-addressed
// table probed linearly, so that a project's hundred thousand markers are entered and taken out
// again without a node each.
#include "outside/plgraphics/Graphics.h"

#include <cstddef>
#include <vector>

class CgPoint;

class MarkerPoints {
public:
    // Enters or replaces the point of a key (never 0).
    void Set(plg::Key key, CgPoint* point);
    // The point of a key; null when there is none.
    CgPoint* Find(plg::Key key) const;
    void Erase(plg::Key key);
    void Clear();
    std::size_t Size() const { return count_; }

private:
    struct Slot {
        plg::Key key = 0; // 0 an empty slot
        CgPoint* point = nullptr;
    };
    std::size_t home(plg::Key key) const;
    std::size_t next(std::size_t slot) const { return (slot + 1) & (slots_.size() - 1); }
    std::size_t slotOf(plg::Key key) const; // the key's slot, or the empty one its probe ends at
    void grow();

    std::vector<Slot> slots_; // a power of two of them, at most half in use
    std::size_t count_ = 0;
};
