// The placed text boxes answer as a test of every pair would, wherever the boxes stand against the
// grid's cells: across cell edges, at negative pixels and far apart.
#include "outside/plgraphics/TextBoxes.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

bool overlapsAny(const plg::TextBoxes::Box& b, const std::vector<plg::TextBoxes::Box>& placed) {
    for (const auto& p : placed)
        if (b.x < p.x + p.width && p.x < b.x + b.width && b.y < p.y + p.height && p.y < b.y + b.height)
            return true;
    return false;
}

TEST(TextBoxes, AClaimAgreesWithATestOfEveryPlacedBox) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> place(-300, 300), size(0, 150);
    plg::TextBoxes boxes;
    std::vector<plg::TextBoxes::Box> placed;
    for (int i = 0; i < 2000; ++i) {
        const plg::TextBoxes::Box box{place(random), place(random), size(random), size(random)};
        const bool free = !overlapsAny(box, placed);
        ASSERT_EQ(boxes.Claim(box), free) << box.x << "," << box.y << " " << box.width << "x" << box.height;
        if (free) placed.push_back(box);
    }
    EXPECT_GT(placed.size(), 10u);
}

TEST(TextBoxes, BoxesThatOnlyTouchBothStand) {
    plg::TextBoxes boxes;
    EXPECT_TRUE(boxes.Claim({-64, -10, 64, 10}));
    EXPECT_TRUE(boxes.Claim({0, -10, 64, 10})) << "to the right, edge on edge";
    EXPECT_TRUE(boxes.Claim({-64, 0, 128, 10})) << "below, edge on edge";
    EXPECT_FALSE(boxes.Claim({-1, -1, 2, 2})) << "over the corner the three share";
}

} // namespace
