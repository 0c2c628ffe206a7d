// A text's box lies inside an outline only with the margin clear all round: worked by hand on a
// 100 by 60 pixel square, an L whose notch takes a corner of the box, and a square with a narrow
// slit across the box whose corners all lie inside.
#include "outside/plgraphics/TextOutline.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using plg::OutlinePoint;
using plg::TextBoxes;
using plg::TextOutline;

const std::vector<OutlinePoint> kSquare{{0, 0}, {100, 0}, {100, 60}, {0, 60}};
// The square without its top right quarter (x over 50 and y under 30).
const std::vector<OutlinePoint> kEll{{0, 0}, {50, 0}, {50, 30}, {100, 30}, {100, 60}, {0, 60}};
// The square cut by a slit 2 pixels high at y 30 from the left edge to x 90.
const std::vector<OutlinePoint> kSlit{{0, 0},  {100, 0}, {100, 60}, {0, 60},
                                      {0, 31}, {90, 31}, {90, 29},  {0, 29}};

TEST(TextOutline, ABoxFitsOnlyWithItsMarginInside) {
    struct Case {
        const char* what;
        const std::vector<OutlinePoint>* outline;
        TextBoxes::Box box;
        bool holds;
    };
    const Case cases[] = {
        {"well inside", &kSquare, {30, 20, 40, 20}, true},
        // 3 px margin: the box from 4 to 96 grows to 1 to 99; from 2 it grows to -1.
        {"margin just clear", &kSquare, {4, 4, 92, 52}, true},
        {"margin short on the left", &kSquare, {2, 4, 94, 52}, false},
        {"wider than the outline", &kSquare, {-10, 20, 120, 20}, false},
        {"wholly outside", &kSquare, {200, 20, 20, 10}, false},
        {"in the foot of the L", &kEll, {10, 35, 80, 20}, true},
        // Corners at (10,10), (70,10), (70,50), (10,50): the corner (70,10) lies in the notch.
        {"corner in the notch", &kEll, {13, 13, 54, 34}, false},
        {"slit across the box", &kSlit, {10, 10, 40, 40}, false},
        {"above the slit", &kSlit, {10, 5, 40, 18}, true},
        {"beside the slit's end", &kSlit, {92, 10, 4, 40}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextOutline::Holds(*c.outline, c.box, 3), c.holds) << c.what;
}

TEST(TextOutline, AnOutlineOfFewerThanThreePointsHoldsNothing) {
    const std::vector<OutlinePoint> line{{0, 0}, {100, 100}};
    EXPECT_FALSE(TextOutline::Holds(line, {40, 40, 2, 2}, 0));
    EXPECT_FALSE(TextOutline::Holds({}, {40, 40, 2, 2}, 0));
}

} // namespace
