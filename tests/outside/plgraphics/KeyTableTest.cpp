// The key table: keys on either side of a page boundary, at the end of the pages' reach and beyond,
// and keys a caller chose, each found, replaced and erased on its own.
#include "outside/plgraphics/Engine.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

using namespace plg;

namespace {

const std::vector<Key> kKeys = {-1,       -2, -4096, -4097,   -(Key(1) << 31), -(Key(1) << 31) - 1,
                                LONG_MIN, 1,  42,    LONG_MAX};

TEST(KeyTableTest, EveryKeyFindsItsOwnEntityUntilErased) {
    KeyTable table;
    std::vector<Entity> entities(kKeys.size());
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        table.Insert(kKeys[i], &entities[i]);
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        EXPECT_EQ(table.Find(kKeys[i]), &entities[i]) << kKeys[i];
    for (Key missing : {Key(0), Key(-3), Key(-4098), Key(43), LONG_MIN + 1})
        EXPECT_EQ(table.Find(missing), nullptr) << missing;

    std::map<Entity*, int> visits;
    table.ForEach([&](Entity& e) { ++visits[&e]; });
    EXPECT_EQ(visits.size(), kKeys.size());
    for (const auto& [entity, count] : visits)
        EXPECT_EQ(count, 1);

    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        table.Erase(kKeys[i]);
        EXPECT_EQ(table.Find(kKeys[i]), nullptr) << kKeys[i];
        for (std::size_t k = i + 1; k < kKeys.size(); ++k)
            EXPECT_EQ(table.Find(kKeys[k]), &entities[k]) << kKeys[k] << " after erasing " << kKeys[i];
    }
    int left = 0;
    table.ForEach([&](Entity&) { ++left; });
    EXPECT_EQ(left, 0);
}

TEST(KeyTableTest, APageEmptiedAndFilledAgainAndAKeyReplaced) {
    KeyTable table;
    Entity a, b;
    table.Insert(-5, &a);
    table.Erase(-5);
    table.Erase(-5);
    table.Erase(-6);
    EXPECT_EQ(table.Find(-5), nullptr);
    table.Insert(-6, &a);
    table.Insert(-6, &b);
    table.Insert(7, &a);
    table.Insert(7, &b);
    EXPECT_EQ(table.Find(-6), &b);
    EXPECT_EQ(table.Find(7), &b);
    table.Erase(-6);
    EXPECT_EQ(table.Find(-6), nullptr) << "one erase empties a replaced slot";
    table.Clear();
    EXPECT_EQ(table.Find(7), nullptr);
}

} // namespace
