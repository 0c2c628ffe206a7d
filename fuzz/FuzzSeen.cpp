#include "fuzz/FuzzSeen.h"

#include <functional>

bool FuzzSeen::Seen(std::string_view text) {
    // Zero marks an empty slot: a text hashing to zero is never remembered.
    const std::size_t hash = std::hash<std::string_view>()(text);
    std::size_t& slot = slots_[hash % kSlots];
    if (slot == hash) return true;
    slot = hash;
    return false;
}
