#include "shared-library/computation/cogo.h"

#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/cogoProject.h"
#include "tests/shared-library/computation/TestProject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct AzimuthCase {
    double e, n, expected;
};

TEST(Azimuth, AllQuadrantsAndAxes) {
    const AzimuthCase cases[] = {
        {0, 0, 0},    {0, 1, 0},     {1, 1, 45},   {1, 0, 90},   {1, -1, 135},
        {0, -1, 180}, {-1, -1, 225}, {-1, 0, 270}, {-1, 1, 315},
    };
    const Pnt from(0, 0, 0);
    for (const auto& c : cases) {
        const Pnt to(c.e, c.n, 0);
        EXPECT_NEAR(azm(&from, &to), c.expected, 1e-9) << c.e << "," << c.n;
    }
    EXPECT_EQ(azm(nullptr, &from), 0.0);
}

TEST(Angles, NormaliseReverseAndDifference) {
    EXPECT_EQ(normang(360), 0);
    EXPECT_EQ(normang(-30), 330);
    EXPECT_EQ(normang(725), 5);
    EXPECT_EQ(normang(-99999999.0), -99999999.0);
    EXPECT_EQ(normang(-1e-20), 0.0) << "never 360 itself";
    EXPECT_NEAR(normang(7200005.5), 5.5, 1e-6);

    const double a180 = 180, a179 = 179;
    EXPECT_EQ(rvrs_azm(&a180), 0);
    EXPECT_EQ(rvrs_azm(&a179), 359);

    EXPECT_NEAR(difazm(10, 350), -20, 1e-12);
    EXPECT_EQ(difazm(0, 180), 180);
    EXPECT_EQ(difazm(180, 0), 180);
    EXPECT_EQ(difazm(0, 179.99995), 180);
    EXPECT_EQ(difazm(-99999999.0, 10), -99999999.0);

    const double halfTurn = 3.1415926535898;
    EXPECT_DOUBLE_EQ(r2d(&halfTurn), 180.0);
}

TEST(Angles, ShortAngleAtAPoint) {
    const Pnt back(0, -1, 0), at(0, 0, 0), right(1, 0, 0), left(-1, 0, 0), ahead(0, 1, 0);
    EXPECT_NEAR(shrtang(&back, &at, &right), -90, 1e-9);
    EXPECT_NEAR(shrtang(&back, &at, &left), 90, 1e-9);
    EXPECT_EQ(shrtang(&back, &at, &ahead), 180);
    EXPECT_EQ(shrtang(&ahead, &at, &back), -180);
    EXPECT_EQ(shrtang(&at, &at, &ahead), -99999999.0);
}

TEST(Distance, TraverseAndSamePoint) {
    const Pnt a(100, 200, 50), b(103, 204, 0);
    EXPECT_DOUBLE_EQ(dist(&a, &b, kUnscaled), 5.0);
    EXPECT_DOUBLE_EQ(dist(&a, &b, cogo_scaleFactor()), 5.0) << "no project: scale factor 1";

    Pnt to(0, 0, 7);
    ASSERT_EQ(dcalc_trav(&a, 90, 10, &to, kUnscaled), 1);
    EXPECT_NEAR(to.east, 110, 1e-9);
    EXPECT_NEAR(to.north, 200, 1e-9);
    EXPECT_EQ(to.elev, 50);

    const Pnt flat(100, 200, UNDEFINED_VALUE);
    Pnt keep(0, 0, 7);
    dcalc_trav(&flat, 90, 10, &keep, kUnscaled);
    EXPECT_EQ(keep.elev, 7) << "a start without elevation leaves the target's";
    EXPECT_EQ(dcalc_trav(nullptr, 90, 10, &keep, kUnscaled), 0);
    EXPECT_EQ(dcalc_trav(&a, UNDEFINED_VALUE, 10, &keep, kUnscaled), 0);

    Pnt reset(1, 2, 3);
    const double az = 45;
    trav(&a, &az, nullptr, &reset);
    EXPECT_EQ(reset.east, UNDEFINED_VALUE);

    const Pnt near1(0.00004, 0, 0), near2(0.00006, 0, 0), origin(0, 0, 0);
    const Pnt noEast(UNDEFINED_VALUE, 0, 0);
    EXPECT_EQ(cogoCalc_samePnts(&origin, &near1), 1);
    EXPECT_EQ(cogoCalc_samePnts(&origin, &near2), 0);
    EXPECT_EQ(cogoCalc_samePnts(&noEast, &origin), -1);
    EXPECT_EQ(cogoCalc_samePnts(&origin, &noEast), -2);
    EXPECT_EQ(cogoCalc_samePnts(nullptr, &origin), 0);
}

TEST(Distance, GroundAndGridWithAScaleFactor) {
    constexpr double kScale = 0.9996;
    const Pnt a(0, 0, 0), b(300, 400, 0);
    EXPECT_DOUBLE_EQ(dist(&a, &b, kUnscaled), 500.0);
    EXPECT_DOUBLE_EQ(dist(&a, &b, kScale), 500.0 / 0.9996);
    Pnt to;
    dcalc_trav(&a, 90, 100, &to, kScale);
    EXPECT_NEAR(to.east, 99.96, 1e-9) << "a ground distance becomes a grid distance";
    dcalc_trav(&a, 90, 100, &to, kUnscaled);
    EXPECT_NEAR(to.east, 100, 1e-9);
    // The traverse without a factor argument and the same-point test take the open project's.
    TestProject project(kScale, TestProject::Metres);
    ASSERT_TRUE(project.ready());
    const double az = 0, d = 100;
    trav(&a, &az, &d, &to);
    EXPECT_NEAR(to.north, 99.96, 1e-9);
    const Pnt close(0.00004, 0, 0);
    EXPECT_EQ(cogoCalc_samePnts(&a, &close), 1);
}

TEST(Distance, UnusableScaleFactorCountsAsOne) {
    const Pnt a(0, 0, 0), b(3, 4, 0);
    for (const double scale : {0.0, -0.5, std::numeric_limits<double>::infinity(), std::nan("")}) {
        EXPECT_DOUBLE_EQ(dist(&a, &b, scale), 5.0) << scale;
        Pnt to;
        dcalc_trav(&a, 90, 10, &to, scale);
        EXPECT_DOUBLE_EQ(to.east, 10.0) << scale;
    }
    TestProject project(0.0, TestProject::Metres);
    ASSERT_TRUE(project.ready());
    EXPECT_DOUBLE_EQ(cogo_scaleFactor(), 1.0) << "a project's factor of 0 too";
}

TEST(Distance, DisplayTextWithUnitMark) {
    {
        TestProject metres(1.0, TestProject::Metres);
        ASSERT_TRUE(metres.ready());
        EXPECT_EQ(dcalc_d2display(0, 12.3456), L"12.346m");
        EXPECT_EQ(dcalc_d2display(-3, 12.6), L"13m");
        EXPECT_EQ(dcalc_d2display(0, UNDEFINED_VALUE), L"");
    }
    TestProject feet(1.0, TestProject::InternationalFeet);
    EXPECT_EQ(dcalc_d2display(0, 12.3456), L"12.35'");
    EXPECT_EQ(dcalc_d2display(1, 12.3456), L"12.346'");
}

struct DmsText {
    double value;
    int decimals;
    const wchar_t* text;
};

TEST(Dms, PackedTextWithCarries) {
    const DmsText cases[] = {
        {12.5, 2, L"12.300000"}, {12.99999999, 0, L"13.0000"},
        {-0.5, 0, L"-0.3000"},   {359.9999999, 0, L"0.0000"},
        {0, 0, L"0.0000"},       {10.999999, 1, L"11.00000"},
        {12.51, 0, L"12.3036"},  {45.25, 3, L"45.1500000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d2dms(c.value, c.decimals), c.text) << c.value;
    EXPECT_EQ(d2dms(-99999999.0, 2), L"");
}

TEST(Dms, ReadingPackedAndSeparatedTexts) {
    EXPECT_NEAR(dms2d(L"12.3045"), 12.5125, 1e-12);
    EXPECT_NEAR(dms2d(L"-0.30"), -0.5, 1e-12);
    EXPECT_NEAR(dms2d(L".3"), 0.5, 1e-12);
    EXPECT_NEAR(dms2d(L"12.345678"), 12 + 34 / 60.0 + 56.78 / 3600.0, 1e-12);
    EXPECT_NEAR(dms2d(L" 12 "), 12, 1e-12);
    EXPECT_EQ(dms2d(L""), UNDEFINED_VALUE);
    EXPECT_EQ(dms2d(L"   "), UNDEFINED_VALUE);
    EXPECT_EQ(dms2d(nullptr), UNDEFINED_VALUE);
    EXPECT_NEAR(dms2d(L"12\u00b030'"), 12.5, 1e-12);

    EXPECT_NEAR(str2d(L"12 30 36"), 12.51, 1e-12);
    EXPECT_NEAR(str2d(L"-12^30"), -12.5, 1e-12);
    EXPECT_NEAR(str2d(L"12\u00b030'36\""), 12.51, 1e-12);
    EXPECT_EQ(str2d(L"-"), UNDEFINED_VALUE);

    EXPECT_NEAR(ddms2d(370.3), 10.5, 1e-9);
    EXPECT_NEAR(ddms2d(-10.3), -10.5, 1e-9);
    EXPECT_NEAR(ddms2d(-0.3), -360.5, 1e-9);
    EXPECT_EQ(ddms2d(UNDEFINED_VALUE), UNDEFINED_VALUE);
}

TEST(Dms, RoundTripsThroughText) {
    for (double v : {0.0, 1.0, 12.5125, 89.999999, 123.456789, 271.0001, 359.5}) {
        const CString text = d2dms(v, 4);
        EXPECT_NEAR(dms2d(text), v, 0.00005 / 3600.0 + 1e-12) << text.utf8();
    }
}

} // namespace
