#pragma once
// Texts a target has handled already, such as the saved files it has read back: a table of their
// hashes, one slot each, that allocates nothing after it is made. A cache that allocated on every new
// entry would leave more allocations than frees after an input, and libFuzzer runs such an input a
// second time to look for a leak.
#include <cstddef>
#include <string_view>
#include <vector>

class FuzzSeen {
public:
    // True when the text was seen (a colliding other text may take its slot and be forgotten).
    bool Seen(std::string_view text);

private:
    static constexpr std::size_t kSlots = 1 << 16;
    std::vector<std::size_t> slots_ = std::vector<std::size_t>(kSlots);
};
