#include "outside/pldatabase/SortedBlocks.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <set>
#include <vector>

namespace {

// Values ordered by their tens first and descending within them, as a tag orders its keys and then
// its record numbers; a Tens probe finds the first value of its tens, as a key prefix does.
struct Tens {
    int tens;
};
struct Order {
    using is_transparent = void;
    bool operator()(int a, int b) const { return a / 10 != b / 10 ? a / 10 < b / 10 : a > b; }
    bool operator()(int a, Tens t) const { return a / 10 < t.tens; }
    bool operator()(Tens t, int a) const { return t.tens < a / 10; }
};
using Blocks = SortedBlocks<int, Order>;
using Reference = std::set<int, Order>;

// Both walks, forwards from begin and backwards from end, give the reference's order.
void expectSameOrder(const Blocks& blocks, const Reference& reference) {
    ASSERT_EQ(blocks.size(), reference.size());
    EXPECT_EQ(blocks.empty(), reference.empty());
    EXPECT_TRUE(std::equal(blocks.begin(), blocks.end(), reference.begin(), reference.end()));
    std::vector<int> backwards;
    for (auto it = blocks.end(); it != blocks.begin();)
        backwards.push_back(*--it);
    EXPECT_TRUE(std::equal(backwards.begin(), backwards.end(), reference.rbegin(), reference.rend()));
}

// The value at it (or the end) is the one at the reference's iterator.
void expectAt(const Blocks& blocks, Blocks::const_iterator it, const Reference& reference,
              Reference::const_iterator want) {
    if (want == reference.end()) {
        EXPECT_TRUE(it == blocks.end());
        return;
    }
    ASSERT_TRUE(it != blocks.end()) << "want " << *want;
    EXPECT_EQ(*it, *want);
}

TEST(SortedBlocksTest, RandomInsertsErasesAndLookupsMatchAStdSet) {
    std::mt19937 random(164);
    // Enough values for many blocks to split, then to empty and go.
    constexpr int kValues = 6000;
    std::uniform_int_distribution<int> value(0, kValues - 1);
    Blocks blocks{Order{}};
    Reference reference;
    for (int round = 0; round < 3; ++round) {
        // Growing: mostly inserts; shrinking: mostly erases, down to nothing at the end.
        for (int step = 0; step < 12000; ++step) {
            const int v = value(random);
            const bool erase = (round == 1) ? step % 4 != 0 : step % 4 == 0;
            if (erase) {
                const auto want = reference.lower_bound(v);
                auto it = blocks.lower_bound(v);
                expectAt(blocks, it, reference, want);
                if (want == reference.end()) continue;
                expectAt(blocks, blocks.erase(it), reference, reference.erase(want));
            } else {
                const auto [want, wantNew] = reference.insert(v);
                const auto [it, isNew] = blocks.insert(v);
                EXPECT_EQ(isNew, wantNew) << v;
                expectAt(blocks, it, reference, want);
            }
            const Tens probe{value(random) / 10};
            expectAt(blocks, blocks.lower_bound(probe), reference, reference.lower_bound(probe));
        }
        expectSameOrder(blocks, reference);
    }
    while (!reference.empty()) {
        expectAt(blocks, blocks.erase(blocks.begin()), reference, reference.erase(reference.begin()));
    }
    expectSameOrder(blocks, reference);
    EXPECT_TRUE(blocks.begin() == blocks.end());
}

TEST(SortedBlocksTest, ASortedBuildTakesInsertsAndErasesAfter) {
    Blocks blocks{Order{}};
    Reference reference;
    // Every value of 0..2999 in the order, as a tag's build appends them: whole blocks.
    for (int tens = 0; tens < 300; ++tens)
        for (int v = tens * 10 + 9; v >= tens * 10; --v) {
            blocks.append(v);
            reference.insert(v);
        }
    expectSameOrder(blocks, reference);
    // The values on either side of a block's edge, the first and the last, each then added again.
    for (size_t at : {Blocks::kBlock - 1, Blocks::kBlock, size_t(0), reference.size() - 1}) {
        const int v = *std::next(reference.begin(), std::ptrdiff_t(at));
        expectAt(blocks, blocks.erase(std::next(blocks.begin(), std::ptrdiff_t(at))), reference,
                 reference.erase(std::next(reference.begin(), std::ptrdiff_t(at))));
        expectSameOrder(blocks, reference);
        expectAt(blocks, blocks.insert(v).first, reference, reference.insert(v).first);
        expectSameOrder(blocks, reference);
    }
    blocks.clear();
    EXPECT_TRUE(blocks.empty());
    EXPECT_TRUE(blocks.begin() == blocks.end());
}

} // namespace
