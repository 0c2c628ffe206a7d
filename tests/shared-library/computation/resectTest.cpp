/*
 * Checks two resection routines, which compute an unknown station from shots to known points. The
 * two-point tests send level shots through one wrapper and read the station, the base line values
 * and the elevation check from the struct it returns. The three-point tests work backwards: they
 * pick a true station, compute the six circle readings it would give and expect the solver to
 * return that station. When the solver refuses, it returns 0 and raises a message box, which the
 * fixture collects through its own handler, so the previous handler has to be put back after each
 * test.
 */
#include "shared-library/computation/resect.h"

#include "shared-library/computation/AppAlerts.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Shot.h"
#include "shared-library/computation/cogo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Zenith 90 makes the slope distance equal the horizontal one and leaves the target height as the
// only height difference.
Shot level(double circle, double horizontal, double targetHgt = 0) {
    Shot s;
    s.InitShot(circle, 90, horizontal, targetHgt);
    return s;
}

struct TwoPoint {
    int result = -1;
    Pnt station;
    // No azimuth or distance can come out as -1, so a -1 left in baseAz or observed proves the
    // routine did not write it. The station needs no marker, because a default Pnt already holds
    // UNDEFINED_VALUE.
    double baseAz = -1, baseDist = -1, observed = -1, halfDiff = -1;
};

TwoPoint twoPoint(const Shot& s1, const Shot& s2, const Pnt& k1, const Pnt& k2, int posMode = 0,
                  int elevMode = 0) {
    TwoPoint r;
    r.result = resect_twoPnt(&r.station, &r.baseAz, &r.baseDist, &r.observed, &r.halfDiff, &s1, &s2, &k1, &k2,
                             posMode, elevMode);
    return r;
}

TEST(TwoPointResection, StationSideFollowsTheTurnOfTheReadings) {
    const Pnt k1(0, 0, UNDEFINED_VALUE), k2(100, 0, UNDEFINED_VALUE);
    // From (50, -50) the azimuths to the points are 315 and 45, a clockwise turn of 90 that
    // matches the readings 0 and 90. With the readings swapped the turn is counterclockwise, which
    // puts the station at (50, 50), on the other side of the base line.
    TwoPoint r = twoPoint(level(0, 70.7107), level(90, 70.7107), k1, k2);
    ASSERT_EQ(r.result, 1);
    EXPECT_NEAR(r.station.east, 50, 1e-3);
    EXPECT_NEAR(r.station.north, -50, 1e-3);
    EXPECT_NEAR(r.baseAz, 90, 1e-12);
    EXPECT_NEAR(r.baseDist, 100, 1e-12);
    // This is the base line computed from the shots, 70.7107 * sqrt(2), and not the one between
    // the coordinates; the rounded distances are why the tolerance is 1e-3.
    EXPECT_NEAR(r.observed, 100, 1e-3);
    EXPECT_EQ(r.halfDiff, UNDEFINED_VALUE);
    EXPECT_EQ(r.station.elev, UNDEFINED_VALUE);

    r = twoPoint(level(90, 70.7107), level(0, 70.7107), k1, k2);
    ASSERT_EQ(r.result, 1);
    EXPECT_NEAR(r.station.east, 50, 1e-3);
    EXPECT_NEAR(r.station.north, 50, 1e-3);

    // Triangles obtuse at known2 (its angle comes out of the arc tangent negative) and at known1.
    for (const Pnt& s : {Pnt(110, -10, 0), Pnt(-10, -10, 0), Pnt(30, 80, 0)}) {
        // Using azimuths as readings means that circle zero points north. The distances come from
        // the same coordinates, so the observed base fits the known one and the station must
        // return to 1e-9.
        r = twoPoint(level(azm(&s, &k1), dist(&s, &k1, kUnscaled)),
                     level(azm(&s, &k2), dist(&s, &k2, kUnscaled)), k1, k2);
        ASSERT_EQ(r.result, 1);
        EXPECT_NEAR(r.station.east, s.east, 1e-9);
        EXPECT_NEAR(r.station.north, s.north, 1e-9);
    }
}

// The shots give a base of 100 but the points are 101 apart. Mode 1 measures from known1 and gives
// east 50, mode 2 measures from known2 and gives 101 - 50 = 51, and mode 0 takes the mean, 50.5.
// An unknown mode such as 7 behaves like 0.
TEST(TwoPointResection, PositionModesWhenTheObservationsDisagree) {
    const Pnt k1(0, 0, 0), k2(101, 0, 0);
    const Shot s1 = level(0, 70.7107), s2 = level(90, 70.7107);
    const struct {
        int mode;
        double east;
    } cases[] = {{1, 50}, {2, 51}, {0, 50.5}, {7, 50.5}};
    for (const auto& c : cases) {
        const TwoPoint r = twoPoint(s1, s2, k1, k2, c.mode);
        EXPECT_NEAR(r.station.east, c.east, 1e-3) << c.mode;
        EXPECT_NEAR(r.station.north, -50, 1e-3) << c.mode;
    }
}

TEST(TwoPointResection, ElevationChoices) {
    const Shot s1 = level(0, 70.7107, 1.5), s2 = level(90, 70.7107, 1.5);
    const Pnt both1(0, 0, 10), both2(100, 0, 12), none2(100, 0, UNDEFINED_VALUE);
    const struct {
        const Pnt* k2;
        int elevMode;
        double elev, halfDiff;
    } cases[] = {
        {&both2, 0, 12.5, -1},
        {&both2, 1, 11.5, -1},
        {&both2, 2, 13.5, -1},
        {&none2, 0, 11.5, UNDEFINED_VALUE},
        {&none2, 1, 11.5, UNDEFINED_VALUE},
        {&none2, 2, UNDEFINED_VALUE, UNDEFINED_VALUE},
    };
    for (const auto& c : cases) {
        const TwoPoint r = twoPoint(s1, s2, both1, *c.k2, 0, c.elevMode);
        EXPECT_NEAR(r.station.elev, c.elev, 1e-9) << c.elevMode;
        EXPECT_NEAR(r.halfDiff, c.halfDiff, 1e-9) << c.elevMode;
    }
}

TEST(TwoPointResection, DegenerateTrianglesWriteNothing) {
    const Pnt k1(0, 0, 0), k2(100, 0, 0);
    // In turn: a first distance that is too short, a second one that is too short, an angle of
    // only 0.0005 degrees between the sights, and a missing circle reading.
    const Shot cases[][2] = {
        {level(0, 0.0005), level(90, 70)},
        {level(0, 70), level(90, 0.0005)},
        {level(10, 70), level(10.0005, 70)},
        {level(UNDEFINED_VALUE, 70), level(90, 70)},
    };
    for (const auto& c : cases) {
        const TwoPoint r = twoPoint(c[0], c[1], k1, k2);
        EXPECT_EQ(r.result, 0);
        EXPECT_EQ(r.baseAz, -1);
        EXPECT_EQ(r.observed, -1);
        EXPECT_EQ(r.station.east, UNDEFINED_VALUE);
    }
    // The outputs are optional: with null for all five the call still solves the triangle and
    // returns 1.
    const Shot s1 = level(0, 70), s2 = level(90, 70);
    EXPECT_EQ(resect_twoPnt(nullptr, nullptr, nullptr, nullptr, nullptr, &s1, &s2, &k1, &k2, 0, 0), 1);
}

class ThreePointResection : public ::testing::Test {
protected:
    // The handler captures this fixture, so it must not outlive it; SetUp keeps the handler it
    // replaces for TearDown to restore.
    void SetUp() override {
        previous_ = SetAppMessageBoxHandler([this](const CString& text, UINT) {
            boxes_.push_back(text);
            return 1;
        });
    }
    void TearDown() override { SetAppMessageBoxHandler(previous_); }

    // Face-1 readings to the points from a station whose circle zero points at `orientation`,
    // off by -error, 0 and +error, and the face-2 readings (shots 5, 4, 3) off the other way.
    static std::array<Shot, 6> shotsFrom(const Pnt& station, const std::array<Pnt, 3>& known,
                                         double orientation, double error, bool face2) {
        std::array<Shot, 6> shots;
        for (int i = 0; i < 3; ++i) {
            const double reading = normang(azm(&station, &known[i]) - orientation);
            // The errors differ from point to point on purpose. An equal error on all three
            // readings would only turn the circle zero and leave the angles, and so the station,
            // unchanged.
            const double off = error * (i - 1);
            shots[i].InitShot(normang(reading + off), 90, 100, 0);
            // The second half runs backwards, so shots i and 5 - i belong to the same point. Since
            // the error has the opposite sign here, the mean of both faces cancels it. Without
            // face2 the zenith stays at 90, which marks these shots as no true second face.
            shots[5 - i].InitShot(normang(reading + 180 - off), face2 ? 270 : 90, 100, 0);
        }
        return shots;
    }

    int resect(const std::array<Shot, 6>& shots, const std::array<Pnt, 3>& known, Pnt* station) {
        return cogoResect_3ptResect2d(shots.data(), &known[0], &known[1], &known[2], station);
    }

    MessageBoxHandler previous_;
    std::vector<CString> boxes_;
};

TEST_F(ThreePointResection, FindsTheStationForEveryOrderOfPoints) {
    // Both stations lie inside the first triangle and south of, so outside, the second one.
    const Pnt inside(0, 0, 0), behind(10, -40, 0);
    const std::array<Pnt, 3> configurations[] = {
        {Pnt(-100, -50, 5), Pnt(0, 100, 6), Pnt(100, -50, 7)},
        {Pnt(-50, 100, 5), Pnt(0, 120, 6), Pnt(60, 90, 7)},
    };
    for (const auto& points : configurations) {
        for (const Pnt* station : {&inside, &behind}) {
            // next_permutation visits all six orders only when it starts from the sorted one.
            std::array<int, 3> order = {0, 1, 2};
            do {
                const std::array<Pnt, 3> known = {points[order[0]], points[order[1]], points[order[2]]};
                Pnt found;
                ASSERT_EQ(resect(shotsFrom(*station, known, 37.5, 0, false), known, &found), 1)
                    << order[0] << order[1] << order[2];
                EXPECT_NEAR(found.east, station->east, 1e-6);
                EXPECT_NEAR(found.north, station->north, 1e-6);
            } while (std::next_permutation(order.begin(), order.end()));
        }
    }
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(ThreePointResection, BothFacesAreMeanedAcrossNorth) {
    const std::array<Pnt, 3> known = {Pnt(-50, 100, 0), Pnt(0, 120, 0), Pnt(60, 90, 0)};
    const Pnt station(0, 0, 0);
    // Face-1 readings near 317, 343 and 17 degrees: the face-2 readings of the first two have
    // wrapped past 360.
    Pnt found;
    // For the first point the pair is about 316.833 and 136.837. Turning the second by 180 gives
    // 316.837, and the mean, 316.835, is free of the error. Subtracting 180 instead would give
    // -43.163 and a mean near 136.8, which points the opposite way.
    ASSERT_EQ(resect(shotsFrom(station, known, 16.6, 0.002, true), known, &found), 1);
    EXPECT_NEAR(found.east, 0, 1e-6);
    EXPECT_NEAR(found.north, 0, 1e-6);
    // Face-1 readings alone carry the error.
    ASSERT_EQ(resect(shotsFrom(station, known, 16.6, 0.002, false), known, &found), 1);
    // The station has to move here. If the shots at zenith 90 were meaned in as well, their
    // opposite errors would cancel and the result would be (0, 0) again.
    EXPECT_GT(std::hypot(found.east, found.north), 1e-3);
}

// The sequence alone accepted the wrong branch for about one station in five outside the
// triangle: (300, -100) for the first case, P3 itself for the second.
TEST_F(ThreePointResection, StationsOutsideTheTriangleTakeTheRightBranch) {
    // The third case is a control with the station inside the triangle: 130 + 120 is less than
    // 300, the sum on the long side.
    const struct {
        std::array<Pnt, 3> known;
        Pnt station;
    } cases[] = {
        {{Pnt(100, 100, 0), Pnt(200, 100, 0), Pnt(100, 200, 0)}, Pnt(0, 0, 0)},
        {{Pnt(100, 100, 0), Pnt(100, 200, 0), Pnt(200, 0, 0)}, Pnt(0, 0, 0)},
        {{Pnt(100, 100, 0), Pnt(200, 100, 0), Pnt(100, 200, 0)}, Pnt(130, 120, 0)},
        {{Pnt(100, 100, 0), Pnt(200, 100, 0), Pnt(100, 200, 0)}, Pnt(400, 380, 0)},
        {{Pnt(100, 100, 0), Pnt(100, 200, 0), Pnt(200, 0, 0)}, Pnt(-150, 320, 0)},
    };
    for (const auto& c : cases) {
        for (const bool face2 : {false, true}) {
            Pnt found;
            ASSERT_EQ(resect(shotsFrom(c.station, c.known, 12.5, 0, face2), c.known, &found), 1)
                << c.station.east << "," << c.station.north;
            EXPECT_NEAR(found.east, c.station.east, 1e-6) << c.station.east << "," << c.station.north;
            EXPECT_NEAR(found.north, c.station.north, 1e-6) << c.station.east << "," << c.station.north;
        }
    }
    // The readings as a surveyor would type them.
    std::array<Shot, 6> typed;
    // These are the azimuths from (0, 0) to the first case's points, for example atan(200 / 100) =
    // 63.434949. They are rounded to six decimals, hence the wider tolerance below.
    const double readings[] = {45, 63.434949, 26.565051};
    for (int i = 0; i < 3; ++i) {
        typed[i].InitShot(readings[i], 90, 100, 0);
        typed[5 - i].InitShot(readings[i] + 180, 90, 100, 0);
    }
    Pnt found;
    ASSERT_EQ(resect(typed, cases[0].known, &found), 1);
    EXPECT_NEAR(found.east, 0, 1e-3);
    EXPECT_NEAR(found.north, 0, 1e-3);
    EXPECT_TRUE(boxes_.empty());
}

// Random stations inside and outside random triangles, away from the circle through the points:
// every answer is the true station, or no solution.
TEST_F(ThreePointResection, RandomStationsAreFoundOrRefusedNeverWrong) {
    // The fixed seed makes a failure repeatable with the same toolchain; the standard does not fix
    // the numbers a distribution draws, so another library may test other triangles.
    std::mt19937 random(22);
    std::uniform_real_distribution<double> coordinate(-300, 500), circle(0, 360);
    int found = 0;
    // n advances only for an accepted configuration, so 1000 are really solved however many are
    // skipped.
    for (int n = 0; n < 1000;) {
        const std::array<Pnt, 3> known = {Pnt(coordinate(random), coordinate(random), 0),
                                          Pnt(coordinate(random), coordinate(random), 0),
                                          Pnt(coordinate(random), coordinate(random), 0)};
        const Pnt station(coordinate(random), coordinate(random), 0);
        const double ax = known[0].east, ay = known[0].north, bx = known[1].east, by = known[1].north,
                     cx = known[2].east, cy = known[2].north;
        // This is four times the signed area of the triangle and also the divisor for the centre
        // of its circle, so the test for small values must come before the divisions.
        const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
        if (std::fabs(d) < 1000) continue; // nearly collinear points
        const double ux = ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) +
                           (cx * cx + cy * cy) * (ay - by)) /
                          d;
        const double uy = ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) +
                           (cx * cx + cy * cy) * (bx - ax)) /
                          d;
        const double radius = std::hypot(ax - ux, ay - uy);
        // From every point on the circle through the known points the angles between them fit
        // equally well, so near it the station is poorly determined. With a radius of 200,
        // stations between 180 and 220 from the centre are skipped.
        if (std::fabs(std::hypot(station.east - ux, station.north - uy) - radius) < 0.1 * radius) continue;
        if (std::any_of(known.begin(), known.end(),
                        [&](const Pnt& p) { return dist(&p, &station, kUnscaled) < 5; }))
            continue;
        ++n;
        Pnt result;
        // Emptied for each configuration, so that a refusal can be checked for exactly one box of
        // its own.
        boxes_.clear();
        if (!resect(shotsFrom(station, known, circle(random), 0, n % 2 == 0), known, &result)) {
            EXPECT_EQ(boxes_.size(), 1u);
            continue;
        }
        ++found;
        EXPECT_LT(std::hypot(result.east - station.east, result.north - station.north), 1e-3)
            << "station " << station.east << "," << station.north;
    }
    // At most nine refusals are accepted; without this limit a solver that refused everything
    // would pass.
    EXPECT_GT(found, 990);
}

TEST_F(ThreePointResection, NoSolutionBoxes) {
    // In the first case all four points are 100 from the origin, so they share a circle. In the
    // second the first two points lie on one line of sight from the station, so the angle between
    // them is zero.
    const struct {
        std::array<Pnt, 3> known;
        Pnt station;
        const wchar_t* box;
    } cases[] = {
        {{Pnt(100, 0, 0), Pnt(0, 100, 0), Pnt(-100, 0, 0)},
         Pnt(0, -100, 0),
         L"No Solution\nPoints Lie on\nOne Circle"},
        {{Pnt(0, 100, 0), Pnt(0, 200, 0), Pnt(80, 80, 0)}, Pnt(0, 0, 0), L"No Solution\nBad Sequence\n"},
    };
    for (const auto& c : cases) {
        boxes_.clear();
        // Recognisable values show that a refused solution leaves the caller's point alone.
        Pnt station(1, 2, 3);
        EXPECT_EQ(resect(shotsFrom(c.station, c.known, 0, 0, false), c.known, &station), 0);
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0], CString(c.box));
        EXPECT_EQ(station.east, 1) << "left as it was";
    }
}

} // namespace
