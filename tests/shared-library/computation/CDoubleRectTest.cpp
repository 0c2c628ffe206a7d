/*
 * Checks a rectangle in survey coordinates, where top is the larger northing. Its sides are put in
 * order when they are set, and a rectangle that isn't valid makes the corner and snap calls return
 * 0. SnapLineToEdge treats its two points as an endless line, finds where that meets the border
 * and carries the elevation along at the same grade.
 */
#include "shared-library/computation/CDoubleRect.h"

#include "shared-library/computation/Pnt.h"

#include <gtest/gtest.h>

namespace {

TEST(CDoubleRect, NormalisesAndValidates) {
    // The arguments are left, top, right, bottom. Both pairs are given the wrong way round here
    // and get swapped.
    const CDoubleRect r(10, 0, 0, 5);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 5);
    EXPECT_EQ(r.right, 10);
    EXPECT_EQ(r.bottom, 0);
    EXPECT_EQ(r.IsValid(), 1);

    EXPECT_EQ(CDoubleRect().IsValid(), 0);
    CDoubleRect flat;
    // Refused in turn: no width, no height, and a side that is undefined.
    EXPECT_EQ(flat.SetRect(3, 10, 3, 0), 0);
    EXPECT_EQ(flat.SetRect(0, 10, 5, 10), 0);
    EXPECT_EQ(flat.SetRect(UNDEFINED_VALUE, 10, 5, 0), 0);
    Pnt corner(1, 1, 1);
    EXPECT_EQ(flat.GetCornerPnts(&corner, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(corner.east, 1) << "nothing written";

    CDoubleRect copy;
    copy = r;
    EXPECT_EQ(copy.right, 10);
}

TEST(CDoubleRect, CornersAndPointInside) {
    const CDoubleRect r(0, 10, 20, 0);
    Pnt tl, tr, br, bl;
    ASSERT_EQ(r.GetCornerPnts(&tl, &tr, &br, &bl), 1);
    EXPECT_EQ(tl.CompareCoords(0, 10, 0, 1e-12), 1);
    EXPECT_EQ(tr.CompareCoords(20, 10, 0, 1e-12), 1);
    EXPECT_EQ(br.CompareCoords(20, 0, 0, 1e-12), 1);
    EXPECT_EQ(bl.CompareCoords(0, 0, 0, 1e-12), 1);

    // Points slightly outside still count as inside: 0.00005 beyond a side passes and 0.0002
    // doesn't, so the margin lies between the two.
    const struct {
        double e, n;
        int inside;
    } cases[] = {{5, 5, 1},        {-0.00005, 5, 1}, {-0.0002, 5, 0}, {20.0002, 5, 0},
                 {5, 10.00005, 1}, {5, 10.0002, 0},  {5, -0.0002, 0}, {20, 0, 1}};
    for (const auto& c : cases) {
        const Pnt p(c.e, c.n, 0);
        EXPECT_EQ(r.PtInRect(&p), c.inside) << c.e << "," << c.n;
    }
}

TEST(CDoubleRect, SnapsLinesToTheBorderWithElevations) {
    const CDoubleRect r(0, 10, 10, 0);
    Pnt first, second;
    // The line climbs 6 over 6 units of easting, or 1 per unit. The left border is 2 before a,
    // giving 98, and the right one 2 after b, giving 108.
    const Pnt a(2, 5, 100), b(8, 5, 106);
    ASSERT_EQ(r.SnapLineToEdge(&a, &b, &first, &second), 1);
    EXPECT_EQ(first.CompareCoords(0, 5, 98, 1e-9), 1);
    EXPECT_EQ(second.CompareCoords(10, 5, 108, 1e-9), 1);
    ASSERT_EQ(r.SnapLineToEdge(&b, &a, &first, &second), 1) << "either order";
    EXPECT_EQ(first.CompareCoords(0, 5, 98, 1e-9), 1);

    // A line of constant easting: the point behind the start lies lower on a rising line.
    const Pnt c(5, 2, 0), d(5, 4, 2);
    ASSERT_EQ(r.SnapLineToEdge(&c, &d, &first, &second), 1);
    // For a line of constant easting the top border comes first. At 1 per unit of northing, north
    // 10 is 8 above c and north 0 is 2 below it.
    EXPECT_EQ(first.CompareCoords(5, 10, 8, 1e-9), 1);
    EXPECT_EQ(second.CompareCoords(5, 0, -2, 1e-9), 1);

    // This line has northing 20 + east / 2. It reaches the top at 10 only at east -20, outside the
    // rectangle.
    const Pnt e(0, 20, 0), f(20, 30, 0);
    EXPECT_EQ(r.SnapLineToEdge(&e, &f, &first, &second), 0) << "misses";
    EXPECT_EQ(r.SnapLineToEdge(&a, &a, &first, &second), 0) << "no line";
    EXPECT_EQ(CDoubleRect().SnapLineToEdge(&a, &b, &first, &second), 0);

    // Through a corner from both borders that meet there.
    const Pnt g(0, 10, 3), h(10, 0, 3);
    ASSERT_EQ(r.SnapLineToEdge(&g, &h, &first, &second), 1);
    EXPECT_EQ(first.CompareCoords(0, 10, 3, 1e-9), 1);
    EXPECT_EQ(second.CompareCoords(0, 10, 3, 1e-9), 1);
}

} // namespace
