#include "program/drawing/MarkerPoints.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

CgPoint* pointOf(long n) {
    return reinterpret_cast<CgPoint*>(n * 16);
}

// Keys as the engine hands them out (falling from -1) with a few renumbered positive ones,
// entered, replaced and erased in a random order: every answer is the one a plain map gives,
// through the table's growth and the moves erasing makes in runs of neighbouring slots.
TEST(MarkerPoints, AnswersAsAPlainMapOfTheSameChanges) {
    MarkerPoints table;
    std::map<long, CgPoint*> expected;
    std::mt19937 random(136);
    for (int step = 0; step < 20000; ++step) {
        const long key = random() % 16 == 0 ? long(random() % 500) + 1 : -long(random() % 3000) - 1;
        if (random() % 3 == 0) {
            table.Erase(key);
            expected.erase(key);
        } else {
            table.Set(key, pointOf(step + 1));
            expected[key] = pointOf(step + 1);
        }
        if (step % 97 == 0)
            for (long probe = -3001; probe <= 501; ++probe) {
                const auto found = expected.find(probe);
                ASSERT_EQ(table.Find(probe), found == expected.end() ? nullptr : found->second) << probe;
            }
    }
    EXPECT_EQ(table.Size(), expected.size());
    for (const auto& [key, point] : expected)
        table.Erase(key);
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_EQ(table.Find(-1), nullptr);
}

TEST(MarkerPoints, KeyZeroIsNoMarker) {
    MarkerPoints table;
    table.Set(0, pointOf(1));
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_EQ(table.Find(0), nullptr);
    table.Erase(0);
    table.Clear();
    EXPECT_EQ(table.Find(-5), nullptr);
}

} // namespace
