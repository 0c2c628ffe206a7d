/*
 * Fixes what survey points, shots and status records hold at the start, after a reset and after a
 * copy, and how values are compared. Missing measurements are marked by UNDEFINED_VALUE rather
 * than by zero, and the tolerance functions decide when a number counts as missing or as equal to
 * another.
 */
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Shot.h"
#include "shared-library/computation/TscStat.h"

#include <gtest/gtest.h>

TEST(Pnt, DefaultIsUndefinedAndNot2d) {
    Pnt p;
    EXPECT_EQ(p.east, UNDEFINED_VALUE);
    EXPECT_EQ(p.IsDefined(), 0);
    EXPECT_EQ(p.Is2d(), 0);
    // Is2d asks for plan coordinates with the elevation missing, and IsDefined for all three, so
    // the two are never both 1 here, and setting elev swaps them.
    p.SetCoords(1, 2, UNDEFINED_VALUE);
    EXPECT_EQ(p.Is2d(), 1);
    EXPECT_EQ(p.IsDefined(), 0);
    p.elev = 3;
    EXPECT_EQ(p.IsDefined(), 1);
    EXPECT_EQ(p.Is2d(), 0);
}

TEST(Pnt, SetDescDropsLineFeedsAndReportsLongTexts) {
    Pnt p;
    CString msg = L"untouched";
    EXPECT_EQ(p.SetDesc(L"A\nB", &msg), 1);
    EXPECT_EQ(p.GetDesc(), L"AB");
    EXPECT_EQ(msg, L"untouched");

    // Despite the message the point keeps all 70 characters. The 0 only warns that the text is too
    // long, so code that writes it to a field of fixed width must still cut it.
    const CString longText(L'x', 70);
    EXPECT_EQ(p.SetDesc(longText, &msg), 0);
    EXPECT_EQ(p.GetDesc().GetLength(), 70);
    EXPECT_EQ(msg, L"Description was truncated");
    EXPECT_EQ(p.SetDesc(longText, nullptr), 0);
    EXPECT_EQ(p.SetDesc(CString(L'x', 65), nullptr), 1);
}

TEST(Pnt, NoteAndIdLimitAt32Characters) {
    Pnt p;
    CString msg;
    // The limit itself passes, and one more is reported but kept whole, as with descriptions.
    // Unlike a description, a note keeps its line feeds.
    EXPECT_EQ(p.SetNote(CString(L'n', 32), &msg), 1);
    EXPECT_TRUE(msg.IsEmpty());
    EXPECT_EQ(p.SetNote(CString(L'n', 33), &msg), 0);
    EXPECT_EQ(msg, L"Note was truncated");
    EXPECT_EQ(p.GetNote().GetLength(), 33);
    EXPECT_EQ(p.SetNote(L"a\nb", nullptr), 1);
    EXPECT_EQ(p.GetNote(), L"a\nb");
    EXPECT_EQ(p.SetIdTxt(CString(L'i', 33), &msg), 0);
    EXPECT_EQ(msg, L"Id was truncated");
}

TEST(Pnt, EqualityNeedsCoordsPointerTextsAndFlag) {
    Pnt a(1, 2, 3), b(1, 2, 3);
    a.SetDesc(L"d", nullptr);
    b.SetDesc(L"d", nullptr);
    EXPECT_EQ(a == b, 1);
    b.flag = 1;
    EXPECT_EQ(a == b, 0);
    b.flag = 0;
    // The pointer is only compared, never followed, so any address that is not null will do.
    b.cgPoint = reinterpret_cast<CgPoint*>(&b);
    EXPECT_EQ(a == b, 0);
    b.cgPoint = nullptr;
    // Equality is exact, so a billionth is enough to break it, while CompareCoords accepts it
    // within 1e-6.
    b.north += 1e-9;
    EXPECT_EQ(a == b, 0);
    EXPECT_EQ(a.CompareCoords(b, 1e-6), 1);
    // Two undefined coordinates agree.
    EXPECT_EQ(Pnt().CompareCoords(Pnt(), 1e-12), 1);
}

TEST(Pnt, CopyIsDeep) {
    Pnt a(1, 2, 3);
    a.SetIdTxt(L"P1", nullptr);
    Pnt b = a;
    a.SetIdTxt(L"P2", nullptr);
    EXPECT_EQ(b.GetIdTxt(), L"P1");
    // Assigning a point to itself must not release its texts before they are copied.
    b = b;
    EXPECT_EQ(b.GetIdTxt(), L"P1");
}

TEST(Tolerance, Defined) {
    // The undefined value is matched with a margin, which takes in -99999998.95 but not
    // -99999998.8. Its positive counterpart counts as undefined too.
    struct Case {
        double x;
        int expected;
    } cases[] = {{-99999999.0, 0}, {-99999998.95, 0}, {99999999.0, 0}, {-99999998.8, 1}, {0.0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(defined(c.x), c.expected) << c.x;
}

TEST(Tolerance, CloseTests) {
    // The limit of realClose lies between 0.00005 and 0.0002, that of prettyClose between 0.004
    // and 0.006. In dblsAreClose a difference equal to the tolerance is not close.
    EXPECT_EQ(realClose(1.0, 1.0002), 0);
    EXPECT_EQ(realClose(1.0, 1.00005), 1);
    EXPECT_EQ(prettyClose(1.0, 1.004), 1);
    EXPECT_EQ(prettyClose(1.0, 1.006), 0);
    EXPECT_EQ(dblsAreClose(5, 3, 2), 0);
}

TEST(Tolerance, WithinToleranceIsStrict) {
    // These numbers are exact in binary, so both differences are exactly 0.5 and the test meets
    // the limit itself rather than a rounding error.
    const double a = 1.5, b = 1.0, c = 2.0;
    EXPECT_EQ(dblsWithinTolerance(&a, &b, 0.5), 0);
    EXPECT_EQ(dblsWithinTolerance(&a, &c, 0.5), 0);
    EXPECT_EQ(dblsWithinTolerance(&a, &b, 0.5000001), 1);
}

TEST(StatusRecords, ResetValues) {
    // Fields are first given other values, so that a reset which skips one is noticed. The resets
    // differ in kind: staked and design points go to 0, while a shot's distance and the station
    // point go to undefined.
    StakeStat s;
    s.stakedPnt.SetIdTxt(L"X", nullptr);
    s.state = 8;
    s.InitStakeStat();
    EXPECT_EQ(s.state, 1);
    EXPECT_EQ(s.stakedPnt.east, 0);
    EXPECT_EQ(s.designPnt.elev, 0);
    EXPECT_TRUE(s.stakedPnt.GetIdTxt().IsEmpty());
    EXPECT_EQ(s.stakeShot.slopeDist, UNDEFINED_VALUE);

    TscStat t;
    t.state = 2011;
    t.crewMembers = L"Ann";
    t.travStat.legCount = 3;
    t.rightAngleOffset = 1;
    t.InitStatus();
    EXPECT_EQ(t.state, 2003);
    EXPECT_TRUE(t.crewMembers.IsEmpty());
    EXPECT_EQ(t.travStat.legCount, 0);
    EXPECT_EQ(t.rightAngleOffset, UNDEFINED_VALUE);
    EXPECT_EQ(t.travStat.backShot.targetHgt, 0);
    EXPECT_EQ(t.travStat.stationPnt.IsDefined(), 0);
    EXPECT_EQ(Shot().zenith, UNDEFINED_VALUE);
}
