/*
 * Exercises the item helpers shared by list-like controls, which work on a plain vector and an
 * index of the current item. Searches begin after the given start and come round to it last.
 * Inserting and erasing adjust the current index, so that it keeps naming the same item.
 */
#include "platform/framework/ControlItems.h"

#include <gtest/gtest.h>

namespace {

struct Item {
    CString text;
};

std::vector<Item> items(std::initializer_list<const wchar_t*> texts) {
    std::vector<Item> v;
    for (const wchar_t* t : texts)
        v.push_back({t});
    return v;
}

} // namespace

TEST(ControlItems, FindWrapsRoundFromAfterTheStart) {
    auto v = items({L"Alpha", L"beta", L"alphabet"});
    EXPECT_EQ(FindItemText(v, -1, L"ALPHA", false), 0);
    EXPECT_EQ(FindItemText(v, 0, L"alpha", false), 2);
    EXPECT_EQ(FindItemText(v, 2, L"alpha", false), 0) << "wraps past the end";
    EXPECT_EQ(FindItemText(v, 0, L"alpha", true), 0) << "an exact search comes round to the start";
    EXPECT_EQ(FindItemText(v, -1, L"gamma", false), -1);
    EXPECT_EQ(FindItemText(std::vector<Item>{}, -1, L"a", false), -1);
}

TEST(ControlItems, InsertAndEraseKeepTheCurrentItem) {
    auto v = items({L"b", L"d"});
    int cur = 1;
    // C lands between b and d, so the current item d moves from 1 to 2.
    EXPECT_EQ(InsertItem(v, -1, Item{L"C"}, true, cur), 1) << "sorted by text, case aside";
    EXPECT_EQ(cur, 2);
    EXPECT_EQ(InsertItem(v, 99, Item{L"a"}, false, cur), 3) << "out of range goes to the end";
    EXPECT_EQ(cur, 2);
    EXPECT_TRUE(EraseItem(v, 0, cur));
    EXPECT_EQ(cur, 1);
    // Index 1 is now d, the current item, so there is nothing left to follow.
    EXPECT_TRUE(EraseItem(v, 1, cur));
    EXPECT_EQ(cur, -1) << "the current item was removed";
    EXPECT_FALSE(EraseItem(v, 5, cur));
    EXPECT_EQ(v.size(), 2u);
}
