#include "program/projectmodel/PointIdSlots.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace {

// Random entries, lookups and removals against a plain map, with hashes drawn from a small set so
// that ids collide, runs of slots wrap past the table's end and removals move entries back.
TEST(PointIdSlots, AgreesWithAPlainMapThroughInsertsAndRemovals) {
    for (const std::size_t hashes : {std::size_t(3), std::size_t(40), std::size_t(100000)}) {
        std::mt19937_64 random(hashes);
        PointIdSlots slots;
        std::vector<int> idAt;            // the id at each position, as the group's order holds it
        std::map<int, std::size_t> plain; // id to position
        auto hashOf = [&](int id) { return std::size_t(std::hash<int>()(id) % hashes) * 0x10001; };
        auto find = [&](int id) {
            return slots.Find(hashOf(id), [&](std::size_t p) { return idAt[p] == id; });
        };
        for (int step = 0; step < 20000; ++step) {
            const int id = int(random() % 600);
            const auto known = plain.find(id);
            const std::size_t found = find(id);
            ASSERT_EQ(found, known == plain.end() ? PointIdSlots::npos : known->second) << "id " << id;
            if (known == plain.end() && random() % 3 != 0) {
                slots.Insert(hashOf(id), idAt.size());
                plain.emplace(id, idAt.size());
                idAt.push_back(id);
            } else if (known != plain.end() && random() % 2 == 0) {
                ASSERT_TRUE(slots.Erase(hashOf(id), [&](std::size_t p) { return p == known->second; }));
                plain.erase(known);
            } else if (known == plain.end()) {
                EXPECT_FALSE(slots.Erase(hashOf(id), [&](std::size_t p) { return idAt[p] == id; }));
            }
            ASSERT_EQ(slots.Size(), plain.size());
        }
        for (const auto& [id, position] : plain)
            EXPECT_EQ(find(id), position);
        slots.Clear();
        EXPECT_EQ(slots.Size(), 0u);
        EXPECT_EQ(find(plain.empty() ? 0 : plain.begin()->first), PointIdSlots::npos);
    }
}

} // namespace
