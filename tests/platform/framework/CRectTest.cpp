/*
 * Checks rectangle, point and size arithmetic against numbers worked out by hand. Rectangles are
 * half-open, so width is right minus left and two that merely share an edge do not overlap. The
 * set operations write into the object they are called on and report by their return value whether
 * the result holds an area. Later checks in a test build on the rectangle left by earlier ones, so
 * their order matters.
 */
#include "platform/framework/CRect.h"

#include <gtest/gtest.h>

TEST(CRect, EdgesAndEmptiness) {
    const CRect r(10, 20, 30, 60);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 40);
    EXPECT_EQ(r.CenterPoint(), CPoint(20, 40));
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(30, 59))); // right and bottom lie outside
    EXPECT_FALSE(r.PtInRect(CPoint(29, 60)));
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    EXPECT_TRUE(CRect(9, 5, 5, 9).IsRectEmpty());
}

TEST(CRect, IntersectAndUnion) {
    CRect out;
    const CRect a(0, 0, 10, 10), b(5, 5, 20, 20), far(30, 30, 40, 40);
    EXPECT_TRUE(out.IntersectRect(&a, &b));
    EXPECT_EQ(out, CRect(5, 5, 10, 10));
    EXPECT_FALSE(out.IntersectRect(&a, &far));
    EXPECT_TRUE(out.IsRectNull()); // an empty result is all zeros
    const CRect touching(10, 0, 20, 10), none;
    EXPECT_FALSE(out.IntersectRect(&a, &touching)); // touching is not overlapping
    EXPECT_TRUE(out.UnionRect(&a, &far));
    EXPECT_EQ(out, CRect(0, 0, 40, 40));
    EXPECT_TRUE(out.UnionRect(&none, &b)); // an empty rectangle does not count
    EXPECT_EQ(out, b);
    EXPECT_EQ(a & b, CRect(5, 5, 10, 10));
    EXPECT_EQ(a | b, CRect(0, 0, 20, 20));
}

TEST(CRect, MovesAndResizes) {
    CRect r(0, 0, 10, 10);
    r.OffsetRect(5, -5);
    EXPECT_EQ(r, CRect(5, -5, 15, 5));
    r.InflateRect(1, 2);
    EXPECT_EQ(r, CRect(4, -7, 16, 7));
    // The four margins are left, top, right and bottom: 4+1, -7+2, 16-3 and 7-4 give (5, -5, 13,
    // 3).
    r.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(r, CRect(5, -5, 13, 3));
    r.MoveToXY(0, 0);
    EXPECT_EQ(r, CRect(0, 0, 8, 8));
    CRect inverted(10, 10, 0, 0);
    inverted.NormalizeRect();
    EXPECT_EQ(inverted, CRect(0, 0, 10, 10));
    RECT plain{0, 0, 4, 4};
    ::OffsetRect(&plain, 1, 1);
    EXPECT_EQ(CRect(plain), CRect(1, 1, 5, 5));
}

TEST(CPoint, ArithmeticAndPackedMousePosition) {
    EXPECT_EQ(CPoint(5, 7) - CPoint(2, 3), CSize(3, 4));
    EXPECT_EQ(CPoint(5, 7) + CSize(1, 1), CPoint(6, 8));
    // Mouse positions left of or above a window are negative in the packed form.
    const CPoint p(LPARAM(MAKELONG(WORD(-3), WORD(12))));
    // WORD(-3) is 0xFFFD, so the constructor must sign-extend each half; otherwise x would be
    // 65533.
    EXPECT_EQ(p, CPoint(-3, 12));
}
