#pragma once
// The engine's entities by key. System keys count down from -1 without gaps and a drawing makes
// millions of them in a row, so they index pages of slots directly: no hashing and no allocation per
// key. A page goes when its last entity does. Keys a caller chose, and system keys beyond the pages'
// reach, go to a hash map.
#include "outside/plgraphics/Graphics.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace plg {

struct Entity;

class KeyTable {
public:
    // Files e under key, in place of any entity the key had.
    void Insert(Key key, Entity* e);
    void Erase(Key key);
    Entity* Find(Key key) const;
    void Clear();
    // Every entity once, in no particular order.
    void ForEach(const std::function<void(Entity&)>& visit) const;

private:
    static constexpr std::size_t kPageBits = 12;
    static constexpr std::size_t kPageSize = std::size_t(1) << kPageBits;
    // Pages reach this far: 2^31 system keys.
    static constexpr std::size_t kMostPages = std::size_t(1) << (31 - kPageBits);

    struct Page {
        std::array<Entity*, kPageSize> slots{};
        std::size_t used = 0;
    };

    // The slot number of a key the pages hold; false for any other key.
    static bool SlotOf(Key key, std::size_t& slot);

    std::vector<std::unique_ptr<Page>> pages_;
    std::unordered_map<Key, Entity*> others_;
};

} // namespace plg
