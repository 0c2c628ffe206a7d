/*
 * Checks the station and offset computations for a line, an arc and a spiral-curve-spiral.
 * stacalc_initWithPnts loads one element into state that the other element calls share, so a
 * set-up comes first and the next one replaces it. stacalc_xy then turns station and offset into a
 * point, and stacalc_staoff turns a point back. Points are east, north, elevation; offsets are
 * positive to the right of travel; calls answer 1 for success and 0 for refusal. Spiral points
 * come from two builders, one using the series in SpiralSetup and one using an exact clothoid.
 */
#include "shared-library/computation/stacalc.h"

#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/SpiralSetup.h"
#include "shared-library/computation/stacalcLine.h"

#include "ExactClothoid.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr double kDegToRad = 0.01745329251994;

// Compares the plan position only; a test concerned with height checks elev itself.
void expectAt(const Pnt& p, double e, double n, double tolerance = 1e-6) {
    EXPECT_NEAR(p.east, e, tolerance);
    EXPECT_NEAR(p.north, n, tolerance);
}

// These two functions take the line's ends with the call and need no element loaded. The line runs
// north from the origin, so the distance along equals a point's north and the offset its east.
TEST(LineStationOffset, AlongAndOffsetWithoutSetUp) {
    const Pnt from(0, 0, 12), to(0, 10, 0), point(3, 4, 0);
    double along = 0, offset = 0;
    stacalc_lineDistOff(&from, &to, &point, &along, &offset);
    EXPECT_NEAR(along, 4, 1e-9);
    EXPECT_NEAR(offset, 3, 1e-9);

    Pnt out;
    stacalc_lineXYZ(4, 3, &from, &to, &out);
    expectAt(out, 3, 4);
    // The start's elevation is carried over as it is; interpolating from 12 to 0 at 4 of 10 would
    // give 7.2.
    EXPECT_EQ(out.elev, 12);
    stacalc_lineXYZ(0, 0, &from, &to, &out);
    expectAt(out, 0, 0);
    stacalc_lineXYZ(-4, 3, &from, &to, &out);
    expectAt(out, 3, -4);
    stacalc_lineXYZ(0, -2, &from, &to, &out);
    expectAt(out, -2, 0);
}

TEST(Stationing, NothingSetUp) {
    const Pnt a(0, 0, 0);
    double station = 0;
    Pnt out;
    // A refused set-up leaves no element to answer.
    EXPECT_EQ(stacalc_initWithPnts(0, 0, 0, &a, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(stacalc_staoff(&a, &station, nullptr), 0);
    EXPECT_EQ(stacalc_xy(0, 0, &out), 0);
    // 7 is not an element kind, so the set-up is refused although both ends are given.
    EXPECT_EQ(stacalc_initWithPnts(7, 0, 0, &a, nullptr, nullptr, nullptr, &a), 0);
}

TEST(Stationing, Line) {
    const Pnt start(0, 0, 10), end(0, 100, 20);
    // Kind 0 is a straight line, and the third argument is the station of its start, which puts
    // the end at 1000 + 100.
    ASSERT_EQ(stacalc_initWithPnts(0, 0, 1000, &start, nullptr, nullptr, nullptr, &end), 1);
    EXPECT_NEAR(stacalc_getEndStation(), 1100, 1e-9);
    EXPECT_EQ(stacalc_getSpirallen(), 0);
    Pnt out;
    // Station 1050 is halfway, so the elevation is 10 + 0.5 * (20 - 10) = 15.
    ASSERT_EQ(stacalc_xy(1050, 5, &out), 1);
    expectAt(out, 5, 50);
    EXPECT_NEAR(out.elev, 15, 1e-9);
    // A station before the start is extrapolated backwards: 990 is 10 short of 1000, hence north
    // -10.
    stacalc_xy(990, -5, &out);
    expectAt(out, -5, -10);

    const Pnt point(5, 50, 0);
    double station = 0, offset = 0;
    ASSERT_EQ(stacalc_staoff(&point, &station, &offset), 1);
    EXPECT_NEAR(station, 1050, 1e-9);
    EXPECT_NEAR(offset, 5, 1e-9);
}

TEST(Stationing, ElevationWithOneEndUndefined) {
    const Pnt start(0, 0, 10), end(0, 100, UNDEFINED_VALUE);
    ASSERT_EQ(stacalc_initWithPnts(0, 0, 0, &start, nullptr, nullptr, nullptr, &end), 1);
    Pnt out;
    // At the start its own elevation is enough. Halfway, the end's is needed too, and the sentinel
    // must come out instead of a blend with it.
    stacalc_xy(0, 0, &out);
    EXPECT_EQ(out.elev, 10);
    stacalc_xy(50, 0, &out);
    EXPECT_EQ(out.elev, UNDEFINED_VALUE);
}

TEST(Stationing, ArcByCentre) {
    const Pnt start(0, 0, 0), centre(100, 0, 0), end(100, 100, 0);
    // Kind 1 takes the arc's centre. The start lies west of it and the end north of it, so the arc
    // turns right, direction 1, through 90 degrees: 100 * pi / 2 = 157.08.
    ASSERT_EQ(stacalc_initWithPnts(1, 0, 0, &start, nullptr, &centre, nullptr, &end), 1);
    EXPECT_NEAR(stacalc_getRadius(), 100, 1e-9);
    EXPECT_EQ(stacalc_getDir(), 1);
    EXPECT_NEAR(stacalc_getArclen(), 157.08, 0.005);
    EXPECT_NEAR(stacalc_getEndStation(), 157.08, 0.005);
    Pnt out;
    stacalc_xy(stacalc_getEndStation(), 0, &out);
    expectAt(out, 100, 100);
    // Right of travel is towards the centre on a right-hand arc, so offset 10 moves the start to
    // east 10.
    stacalc_xy(0, 10, &out);
    expectAt(out, 10, 0);

    // station begins at 1 so that the expected 0 has to be written by the call.
    double station = 1, offset = 0;
    const Pnt inside(50, 0, 0);
    stacalc_staoff(&inside, &station, &offset);
    EXPECT_NEAR(station, 0, 1e-9);
    EXPECT_NEAR(offset, 50, 1e-9);
    // At the centre the offset equals the radius. No station is checked, because the centre lies
    // on the radius through every point of the arc.
    stacalc_staoff(&centre, &station, &offset);
    EXPECT_NEAR(offset, 100, 1e-9);
    const Pnt mid(100 - 100 * std::cos(45 * kDegToRad), 100 * std::sin(45 * kDegToRad), 0);
    stacalc_staoff(&mid, &station, &offset);
    EXPECT_NEAR(station, 78.54, 0.005);
    EXPECT_NEAR(offset, 0, 1e-9);

    // With the second argument set, the same points describe the long way round: 270 degrees,
    // 471.24 long, turning left.
    ASSERT_EQ(stacalc_initWithPnts(1, 1, 0, &start, nullptr, &centre, nullptr, &end), 1);
    EXPECT_NEAR(stacalc_getArclen(), 471.24, 0.005);
    EXPECT_EQ(stacalc_getDir(), -1);
    EXPECT_EQ(stacalc_initWithPnts(1, 0, 0, &start, nullptr, nullptr, nullptr, &end), 0);
}

TEST(Stationing, LeftArcPointOnTheStartRadiusStaysAtTheStart) {
    const Pnt start(0, 0, 0), centre(-100, 0, 0), end(-100, 100, 0);
    ASSERT_EQ(stacalc_initWithPnts(1, 0, 0, &start, nullptr, &centre, nullptr, &end), 1);
    ASSERT_EQ(stacalc_getDir(), -1);
    // The point is 110 from the centre on a radius of 100, which leaves 10 outside. It lies in the
    // same direction as the start, where the angle could equally be read as a full turn, about 628
    // along; the station must be 0.
    const Pnt outside(10, 0, 0);
    double station = 1, offset = 0;
    stacalc_staoff(&outside, &station, &offset);
    EXPECT_NEAR(station, 0, 1e-9);
    EXPECT_NEAR(offset, 10, 1e-9) << "right of travel, away from the centre";
}

TEST(Stationing, ThreePoints) {
    const Pnt start(0, 0, 0), onArc(5, 5, 10), end(10, 0, 0);
    // Kind 2 takes a point on the arc in place of the centre. These three points fix a half circle
    // about (5, 0) with radius 5, travelled clockwise.
    ASSERT_EQ(stacalc_initWithPnts(2, 0, 0, &start, nullptr, &onArc, nullptr, &end), 1);
    EXPECT_NEAR(stacalc_getRadius(), 5, 1e-9);
    EXPECT_EQ(stacalc_getDir(), 1);
    Pnt out;
    stacalc_xy(stacalc_getArclen() / 2, 0, &out);
    expectAt(out, 5, 5);
    EXPECT_NEAR(out.elev, 10, 1e-9) << "elevation runs through the point on the arc";

    const Pnt onLine(5, 0, 0);
    // Points in a straight line have no finite radius: the radius is the sentinel, the direction
    // still 1 and the length the plain distance, 10.
    ASSERT_EQ(stacalc_initWithPnts(2, 0, 0, &start, nullptr, &onLine, nullptr, &end), 1);
    EXPECT_EQ(stacalc_getRadius(), UNDEFINED_VALUE);
    EXPECT_EQ(stacalc_getDir(), 1);
    EXPECT_NEAR(stacalc_getEndStation(), 10, 1e-9);
}

// A right-turning symmetric spiral-curve-spiral: TS at the origin heading north, Ls 100,
// D 10 (R 572.9578, spiral angle 5 degrees), total deflection 30 degrees.
class SpiralCurveSpiral : public ::testing::Test {
protected:
    void SetUp() override {
        const double R = 5729.578 / 10;
        double x = 0, y = 0;
        // x runs along the back tangent and y to its right. That tangent heads north, so x becomes
        // north and y becomes east.
        SpiralSetup::seriesXY(100, 5 * kDegToRad, &x, &y);
        sc = Pnt(y, x, 0);
        // The tangent at the SC has azimuth 5, and the centre lies 90 degrees to its right, at 95.
        centre = Pnt(sc.east + R * std::sin(95 * kDegToRad), sc.north + R * std::cos(95 * kDegToRad), 0);
        // The spirals leave 30 - 2 * 5 = 20 degrees for the arc. The centre sees the SC at 275 and
        // so the CS at 295.
        cs =
            Pnt(centre.east + R * std::sin(295 * kDegToRad), centre.north + R * std::cos(295 * kDegToRad), 0);
        // The exit spiral mirrors the entry one about the radius through the arc's middle.
        const double ue = std::sin(285 * kDegToRad), un = std::cos(285 * kDegToRad);
        const double ve = ts.east - centre.east, vn = ts.north - centre.north;
        // u points to the arc's middle at 285 and v from the centre to the TS; the mirror image of
        // v is 2 (v . u) u - v.
        const double along = ve * ue + vn * un;
        st = Pnt(centre.east + 2 * along * ue - ve, centre.north + 2 * along * un - vn, 0);
    }

    // Loads the points built by SetUp as kind 3. Tests call it themselves, which lets them choose
    // the start station or try a refused set-up instead.
    int setUp(double startStation) {
        return stacalc_initWithPnts(3, 0, startStation, &ts, &sc, &centre, &cs, &st);
    }

    Pnt ts{0, 0, 0}, sc, centre, cs, st;
};

// The set-up receives points and no lengths, so the lengths checked here are recovered from them.
// The nominal end is 1000 + 100 + 200 + 100 = 1400, while later steps use the end the element
// reports.
TEST_F(SpiralCurveSpiral, LengthsAndStationsRoundTrip) {
    ASSERT_EQ(setUp(1000), 1);
    EXPECT_NEAR(stacalc_getSpirallen(), 100, 0.05);
    EXPECT_NEAR(stacalc_getArclen(), 200, 0.1);
    EXPECT_NEAR(stacalc_getRadius(), 572.9578, 1e-3);
    EXPECT_EQ(stacalc_getDir(), 1);
    const double end = stacalc_getEndStation();
    EXPECT_NEAR(end, 1400, 0.2);

    Pnt out;
    stacalc_xy(1000, 0, &out);
    expectAt(out, 0, 0, 1e-6);
    stacalc_xy(end, 0, &out);
    expectAt(out, st.east, st.north, 1e-3);

    // The stations fall in both spirals and the arc, with 1099.9 and 1299 just short of the joints
    // near 1100 and 1300.
    const double stations[] = {1000, 1030, 1090, 1099.9, 1150, 1299, 1330, end - 1};
    for (double station : stations) {
        for (double offset : {-6.0, 0.0, 4.0}) {
            ASSERT_EQ(stacalc_xy(station, offset, &out), 1);
            double s = 0, o = 0;
            ASSERT_EQ(stacalc_staoff(&out, &s, &o), 1) << station;
            EXPECT_NEAR(s, station, 0.001) << station << " " << offset;
            EXPECT_NEAR(o, offset, 0.001) << station << " " << offset;
        }
    }

    // Points on the tangents before the TS and beyond the ST.
    const Pnt before(2, -10, 0);
    double s = 0, o = 0;
    ASSERT_EQ(stacalc_staoff(&before, &s, &o), 1);
    EXPECT_NEAR(s, 990, 0.001);
    EXPECT_NEAR(o, 2, 0.001);
    const Pnt beyond(st.east + 20 * std::sin(30 * kDegToRad), st.north + 20 * std::cos(30 * kDegToRad), 0);
    ASSERT_EQ(stacalc_staoff(&beyond, &s, &o), 1);
    EXPECT_NEAR(s, end + 20, 0.01);
    EXPECT_NEAR(o, 0, 0.01);
}

// A spiral-curve-spiral from an exact clothoid: radius 200, the arc 30 degrees between spirals of
// angle thetaS, turning `turn` (1 right, -1 left) from a back tangent of azimuth `heading`.
class ExactSpiralCurveSpiral {
public:
    // A clothoid ending at radius R has length 2 * thetaS * R, so 21 degrees gives 2 * 0.3665 *
    // 200 = 146.6. ahead_ looks back from the ST along the final tangent: for heading 30 and a
    // right turn, 30 + 72 + 180 = 282. The order in the body matters, because arc needs centre and
    // the ST is found from cs.
    ExactSpiralCurveSpiral(double thetaSDegrees, double heading, int turn)
        : thetaS_(thetaSDegrees * kDegToRad), ls_(2 * thetaS_ * kRadius), turn_(turn),
          delta_(2 * thetaS_ + 30 * kDegToRad), heading_(heading * kDegToRad),
          ahead_(heading_ + turn * delta_ + kPi) {
        sc = entry(ls_, 0);
        const double scTangent = heading_ + turn * thetaS_;
        centre = Pnt(sc.east + kRadius * std::sin(scTangent + turn * kPi / 2),
                     sc.north + kRadius * std::cos(scTangent + turn * kPi / 2), 0);
        cs = arc(arcLength(), 0);
        // The exit spiral run back from the ST reaches the CS.
        double x = 0, y = 0;
        // Solves moved(st, ahead_, x, -turn_ * y) = cs for st, which is why the signs are the
        // reverse of those in exit.
        ExactClothoid(ls_, ls_, thetaS_, x, y);
        st = Pnt(cs.east - x * std::sin(ahead_) + turn * y * std::cos(ahead_),
                 cs.north - x * std::cos(ahead_) - turn * y * std::sin(ahead_), 0);
    }

    double spiralLength() const { return ls_; }
    double arcLength() const { return kRadius * (delta_ - 2 * thetaS_); }
    double totalLength() const { return 2 * ls_ + arcLength(); }

    // The point at `station` from the TS with `offset` right of travel.
    Pnt at(double station, double offset) const {
        // A station on a joint goes to the later element. The exit spiral is measured back from
        // the ST.
        if (station < ls_) return entry(station, offset);
        if (station < ls_ + arcLength()) return arc(station - ls_, offset);
        return exit(totalLength() - station, offset);
    }

    Pnt ts{1000, 5000, 0}, sc, centre, cs, st;

private:
    static constexpr double kRadius = 200;
    static constexpr double kPi = 3.14159265358979323846;

    // From `from` by `along` on the azimuth `towards` and `across` to its right.
    static Pnt moved(const Pnt& from, double towards, double along, double across) {
        return Pnt(from.east + along * std::sin(towards) + across * std::cos(towards),
                   from.north + along * std::cos(towards) - across * std::sin(towards), 0);
    }
    Pnt entry(double s, double offset) const {
        double x = 0, y = 0;
        ExactClothoid(s, ls_, thetaS_, x, y);
        // The tangent of a clothoid turns with the square of the distance: halfway along it has
        // turned a quarter of thetaS.
        const double tangent = heading_ + turn_ * thetaS_ * (s / ls_) * (s / ls_);
        const Pnt on = moved(ts, heading_, x, turn_ * y);
        return moved(on, tangent, 0, offset);
    }
    Pnt arc(double a, double offset) const {
        const double tangent = heading_ + turn_ * (thetaS_ + a / kRadius);
        // From the centre, the curve point lies at right angles to the tangent, on the side
        // opposite the turn.
        const Pnt on = moved(centre, tangent - turn_ * kPi / 2, kRadius, 0);
        return moved(on, tangent, 0, offset);
    }
    // `s` back from the ST: travel runs against the backward tangent, so right of it is left.
    Pnt exit(double s, double offset) const {
        double x = 0, y = 0;
        ExactClothoid(s, ls_, thetaS_, x, y);
        // Looking back from the ST the curve bends to the other side, so the turn enters with a
        // minus sign here and in the point below.
        const double backward = ahead_ - turn_ * thetaS_ * (s / ls_) * (s / ls_);
        const Pnt on = moved(st, ahead_, x, -turn_ * y);
        return moved(on, backward, 0, -offset);
    }

    double thetaS_, ls_;
    int turn_;
    double delta_, heading_, ahead_;
};

// Both conversions are compared with the exact curve and not just with each other, so errors that
// cancel in a round trip still show.
TEST(ExactClothoidCurve, StationsAndOffsetsAgreeToAMillimetreAtAnySpiralAngle) {
    const struct {
        double thetaS, heading;
        int turn;
    } cases[] = {{5, 30, 1}, {21, 30, 1}, {21, 200, -1}, {35, 300, 1}, {45, 100, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.thetaS);
        const ExactSpiralCurveSpiral curve(c.thetaS, c.heading, c.turn);
        ASSERT_EQ(stacalc_initWithPnts(3, 0, 1000, &curve.ts, &curve.sc, &curve.centre, &curve.cs, &curve.st),
                  1);
        EXPECT_NEAR(stacalc_getSpirallen(), curve.spiralLength(), 0.001);
        EXPECT_NEAR(stacalc_getEndStation(), 1000 + curve.totalLength(), 0.001);
        const double ls = curve.spiralLength(), total = curve.totalLength();
        // Two distances in the entry spiral, the arc's middle, the same two mirrored in the exit
        // spiral, and the ST itself.
        for (double along : {ls / 3, 0.9 * ls, total / 2, total - 0.9 * ls, total - ls / 3, total}) {
            for (double offset : {-5.0, 0.0, 3.0}) {
                const Pnt exact = curve.at(along, offset);
                Pnt out;
                ASSERT_EQ(stacalc_xy(1000 + along, offset, &out), 1);
                expectAt(out, exact.east, exact.north, 0.001);
                double station = 0, across = 0;
                ASSERT_EQ(stacalc_staoff(&exact, &station, &across), 1);
                EXPECT_NEAR(station, 1000 + along, 0.001) << along << " " << offset;
                EXPECT_NEAR(across, offset, 0.001) << along << " " << offset;
            }
        }
    }
}

TEST_F(SpiralCurveSpiral, RefusedWithoutAllPoints) {
    EXPECT_EQ(stacalc_initWithPnts(3, 0, 0, &ts, &sc, nullptr, &cs, &st), 0);
    // The CS is passed as the centre too, so the distance between them is zero.
    EXPECT_EQ(stacalc_initWithPnts(3, 0, 0, &ts, &sc, &cs, &cs, &st), 0) << "no radius";
}

TEST_F(SpiralCurveSpiral, ChainOfLineSpiralCurveSpiralAndLine) {
    const Pnt back(0, -150, 0);
    const Pnt ahead(st.east + 200 * std::sin(30 * kDegToRad), st.north + 200 * std::cos(30 * kDegToRad), 0);
    struct Probe {
        double station, offset;
    };
    // The lines are 150 and 200 long and the curve about 400, so the probes fall in turn on the
    // first line, the entry spiral, the arc, the exit spiral and the last line.
    const Probe probes[] = {{20, 3}, {170, -2}, {300, 5}, {460, 1}, {600, -4}};
    for (const Probe& probe : probes) {
        // Walk the chain as the program does: each element starts at the last one's end.
        double start = 0;
        // The sentinels remain if no element's range takes the station, and the checks after the
        // loop then fail.
        double found = UNDEFINED_VALUE, across = UNDEFINED_VALUE;
        Pnt point;
        for (int element = 0; element < 3; ++element) {
            if (element == 0) stacalc_initWithPnts(0, 0, start, &back, nullptr, nullptr, nullptr, &ts);
            if (element == 1) setUp(start);
            if (element == 2) stacalc_initWithPnts(0, 0, start, &st, nullptr, nullptr, nullptr, &ahead);
            const double end = stacalc_getEndStation();
            // The range is half open, so a station on a joint is taken by the later element. Both
            // calls have to run before the next set-up replaces this element.
            if (probe.station >= start && probe.station < end) {
                stacalc_xy(probe.station, probe.offset, &point);
                stacalc_staoff(&point, &found, &across);
            }
            start = end;
        }
        EXPECT_NEAR(found, probe.station, 0.001) << probe.station;
        EXPECT_NEAR(across, probe.offset, 0.001) << probe.station;
    }
}

} // namespace
