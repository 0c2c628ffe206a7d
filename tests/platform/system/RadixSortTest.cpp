// The radix sort orders as a comparison sort of the keys does: keys that differ only in a low
// byte, keys that share every high byte, repeated keys, arrays too small for a radix pass and
// the extremes of the 64 bits.
#include "platform/system/RadixSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace {

using Item = std::pair<std::uint64_t, int>; // a key and the item's place as given

std::vector<std::uint64_t> keysOf(const std::vector<Item>& items) {
    std::vector<std::uint64_t> keys;
    for (const Item& item : items)
        keys.push_back(item.first);
    return keys;
}

// Sorted by key, with every item given still there once.
void expectSorted(std::vector<Item> items) {
    std::vector<Item> expected = items;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Item& a, const Item& b) { return a.first < b.first; });
    pl::sys::RadixSort(items.begin(), items.end(), [](const Item& item) { return item.first; });
    EXPECT_EQ(keysOf(items), keysOf(expected));
    std::sort(items.begin(), items.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(items, expected);
}

std::vector<Item> itemsOf(std::size_t count, std::uint64_t (*key)(std::mt19937_64&)) {
    std::mt19937_64 random(164);
    std::vector<Item> items;
    for (std::size_t i = 0; i < count; ++i)
        items.emplace_back(key(random), int(i));
    return items;
}

TEST(RadixSortTest, OrdersAsAComparisonSortOfTheKeys) {
    const struct {
        const char* what;
        std::uint64_t (*key)(std::mt19937_64&);
    } cases[] = {
        {"any 64 bits", [](std::mt19937_64& r) { return r(); }},
        {"only the lowest byte differs",
         [](std::mt19937_64& r) { return std::uint64_t(0x2020202020202000ull | (r() & 0xFF)); }},
        {"only the highest byte differs", [](std::mt19937_64& r) { return (r() & 0xFF) << 56; }},
        {"few keys, each many times",
         [](std::mt19937_64& r) { return std::uint64_t((r() % 5) * 0x0101010101010101ull); }},
        {"the extremes", [](std::mt19937_64& r) { return r() % 2 ? ~std::uint64_t(0) : 0; }},
    };
    for (const auto& c : cases)
        for (const std::size_t count : {0u, 1u, 2u, 63u, 64u, 65u, 5000u}) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << count << " items");
            expectSorted(itemsOf(count, c.key));
        }
}

} // namespace
