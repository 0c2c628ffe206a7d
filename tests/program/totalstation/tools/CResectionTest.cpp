// The least-squares resection against an adjustment written here independently (numeric
// derivatives, Cramer's rule): the equation counts, the approximations and their refusals, use
// flags, faces, residuals, precision and the station elevation.
#include "program/totalstation/tools/CResection.h"

#include "TraverseToolsTestSupport.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"

#include <cmath>
#include <vector>

namespace {

// Builds error-free shots from a known station, spoils some of them on purpose and checks that the
// resection finds the station again or refuses with the right message. Where noise makes the true
// station the wrong answer, a second adjustment written here supplies the expected one. The
// fixture's add feeds both solvers the same shots, while tests that need no comparison call the
// resection directly. Elevations and residuals are read from the resection after Compute, through
// the observation objects it hands out.
constexpr double kDeg = M_PI / 180;
constexpr double kOrientation = 37.5; // circle reading of north
// Instrument and target heights differ, so swapping them or dropping one shifts the elevation and
// shows up.
constexpr double kInstrument = 1.5;
constexpr double kTarget = 1.8;

struct Station {
    double east, north, elevation;
};
constexpr Station kTrue{1080, 1050, 101};

// Clockwise from north with east as the first argument of atan2, in the range -180 to 180: a point
// due east gives 90, one due west -90.
double azimuth(double e, double n, const CgPoint& p) {
    return std::atan2(p.getEasting() - e, p.getNorthing() - n) / kDeg;
}

// Brings a difference of directions into the range above -180 up to and including 180, so 350
// becomes -10 and -180 becomes 180.
double wrap(double degrees) {
    while (degrees > 180)
        degrees -= 360;
    while (degrees <= -180)
        degrees += 360;
    return degrees;
}

// The error-free observation of the point from the station.
Shot observe(const CgPoint& p, const Station& s = kTrue, bool distance = true) {
    const double de = p.getEasting() - s.east, dn = p.getNorthing() - s.north;
    // Height from the instrument's axis to the target, not from ground to ground: for A it is 100
    // + 1.8 - (101 + 1.5) = -0.7, so the zenith angle is a little over 90 degrees.
    const double dz = p.getElevation() + kTarget - (s.elevation + kInstrument);
    const double horizontal = std::hypot(de, dn);
    Shot shot;
    // The azimuth from the true station to A is about -122.0, which gives -84.5 with the
    // orientation and 275.5 after one full turn is added.
    double hz = azimuth(s.east, s.north, p) + kOrientation;
    if (hz >= 360) hz -= 360;
    if (hz < 0) hz += 360;
    shot.InitShot(hz, std::atan2(horizontal, dz) / kDeg,
                  distance ? std::hypot(horizontal, dz) : UNDEFINED_VALUE, kTarget);
    return shot;
}

// The weighted least-squares station from the observations, by Gauss-Newton with numeric
// derivatives; angles against the first observation, weights 1/0.03 m and 1/1'.
struct Independent {
    // The first entry is the reference for all angles, so the list must not be empty when
    // residuals are computed. Shots are taken as face one: a zenith angle above 180 would turn the
    // horizontal distance negative.
    struct Obs {
        const CgPoint* point;
        Shot shot;
    };
    std::vector<Obs> obs;

    // All distances come first, in the order observed, followed by the angles from the second
    // observation on. Callers that index the result depend on this: with three distances, entry 3
    // is the angle of the second observation. Both kinds are computed minus observed, in metres
    // and in radians.
    std::vector<std::pair<double, double>> residuals(double e, double n) const {
        std::vector<std::pair<double, double>> r; // value, weight
        const Obs& ref = obs[0];
        for (const Obs& o : obs)
            if (defined(o.shot.slopeDist)) {
                const double hd = o.shot.slopeDist * std::sin(o.shot.zenith * kDeg);
                r.push_back({std::hypot(o.point->getEasting() - e, o.point->getNorthing() - n) - hd,
                             1 / (0.03 * 0.03)});
            }
        const double sigma = 1.0 / 60 * kDeg;
        for (size_t i = 1; i < obs.size(); ++i) {
            const double observed = obs[i].shot.hzCircle - ref.shot.hzCircle;
            const double computed = azimuth(e, n, *obs[i].point) - azimuth(e, n, *ref.point);
            // Without the wrap, two equal directions on either side of the full circle would
            // differ by 360 degrees: computed -10 against observed 350 gives -360, which becomes
            // 0.
            r.push_back({wrap(computed - observed) * kDeg, 1 / (sigma * sigma)});
        }
        return r;
    }
    // Starts from the given position and adds corrections until both are below 1e-10 m, or for 50
    // rounds at most. Only the position is estimated; the elevation returned is a plain 0.
    Station solve(double e, double n) const {
        for (int it = 0; it < 50; ++it) {
            const double h = 1e-6;
            const auto r0 = residuals(e, n), re = residuals(e + h, n), rn = residuals(e, n + h);
            // The two-by-two normal equations: the weighted products of the derivatives on the
            // left and the negated products with the residuals on the right, solved by
            // determinants below.
            double a11 = 0, a12 = 0, a22 = 0, b1 = 0, b2 = 0;
            for (size_t i = 0; i < r0.size(); ++i) {
                const double je = (re[i].first - r0[i].first) / h, jn = (rn[i].first - r0[i].first) / h;
                const double w = r0[i].second;
                a11 += w * je * je, a12 += w * je * jn, a22 += w * jn * jn;
                b1 -= w * je * r0[i].first, b2 -= w * jn * r0[i].first;
            }
            const double det = a11 * a22 - a12 * a12;
            const double de = (b1 * a22 - a12 * b2) / det, dn = (a11 * b2 - a12 * b1) / det;
            e += de, n += dn;
            if (std::fabs(de) < 1e-10 && std::fabs(dn) < 1e-10) break;
        }
        return {e, n, 0};
    }
};

} // namespace

class ResectionTest : public TraverseToolsTest {
protected:
    void SetUp() override {
        TraverseToolsTest::SetUp();
        a = &replay.addPoint(L"A", 1000, 1000, 100);
        b = &replay.addPoint(L"B", 1000, 1200, 105);
        c = &replay.addPoint(L"C", 1200, 1100, 98);
        d = &replay.addPoint(L"D", 900, 1150, 102);
        resection.m_instrumentHeight = kInstrument;
    }
    // Both solvers must see the same shots in the same order, because the first one is the angle
    // reference in each.
    void add(CgPoint* p, const Shot& shot) {
        resection.AddObservation(p, shot);
        independent.obs.push_back({p, shot});
    }
    // A failed assertion in a helper leaves only the helper, so the calling test goes on after it.
    void expectStation(const Station& s, double tolerance = 1e-6) {
        ASSERT_EQ(resection.Compute(), 1) << resection.GetMessage().utf8();
        EXPECT_NEAR(resection.m_easting, s.east, tolerance);
        EXPECT_NEAR(resection.m_northing, s.north, tolerance);
    }
    // The walk position is kept in the resection itself, so the list is collected in one go. The
    // pointers lead to the live observations, and tests change flags and elevations through them
    // before the next Compute.
    std::vector<structResectionObs*> all() {
        std::vector<structResectionObs*> list;
        for (auto* o = resection.GetFirst(); o; o = resection.GetNext())
            list.push_back(o);
        return list;
    }
    CString text(UINT id) { return CString(CLoadStr(id)); }

    CgPoint *a, *b, *c, *d;
    CResection resection;
    Independent independent;
};

TEST_F(ResectionTest, ThreeAngleOnlyPointsAreTooFewAndAFourthSolves) {
    for (CgPoint* p : {a, b, c})
        add(p, observe(*p, kTrue, false));
    // Three directions make only two angles against the reference, which is refused; the fourth
    // point adds the third equation.
    EXPECT_EQ(resection.Compute(), 0);
    EXPECT_EQ(resection.GetMessage(), text(CResection::kTextTooFewEquations));
    add(d, observe(*d, kTrue, false));
    expectStation(kTrue);
    EXPECT_EQ(resection.m_elevation, UNDEFINED_VALUE) << "no distance, no elevation";
    // Only the first nine characters are compared, and they must stand at the very start of the
    // message.
    EXPECT_EQ(resection.GetMessage().Find(text(CResection::kTextSolved).Left(9)), 0);
}

TEST_F(ResectionTest, TwoDistancesGiveThreeEquationsAndErrorFreeResidualsAreZero) {
    add(a, observe(*a));
    add(b, observe(*b));
    // Two distances and one angle are three equations for the two unknowns, the same number as
    // four directions without distances.
    expectStation(kTrue);
    EXPECT_NEAR(resection.m_elevation, kTrue.elevation, 1e-9);
    EXPECT_NEAR(resection.m_precisionEasting, 0, 1e-6);
    EXPECT_NEAR(resection.m_precisionNorthing, 0, 1e-6);
    const auto list = all();
    EXPECT_EQ(list[0]->m_angleResidual, UNDEFINED_VALUE) << "the reference";
    EXPECT_NEAR(list[1]->m_angleResidual, 0, 1e-9);
    for (auto* o : list) {
        EXPECT_NEAR(o->m_distanceResidual, 0, 1e-6);
        EXPECT_NEAR(o->m_heightResidual, 0, 1e-6);
    }
}

TEST_F(ResectionTest, NoisyObservationsMatchTheIndependentAdjustment) {
    const double noise[4][2] = {{0.002, 0.004}, {-0.003, -0.006}, {0.0015, 0.003}, {-0.001, 0.005}};
    int i = 0;
    for (CgPoint* p : {a, b, c, d}) {
        Shot shot = observe(*p);
        shot.hzCircle += noise[i][0];
        shot.slopeDist += noise[i][1] * (i == 2 ? 0 : 1);
        // The third point keeps its direction but loses its distance, so the adjustment mixes both
        // kinds of observation.
        if (i == 2) shot.slopeDist = UNDEFINED_VALUE;
        add(p, shot);
        ++i;
    }
    // Started 5 m off in both axes, so the expected station comes from the iteration and not from
    // its starting point.
    const Station expected = independent.solve(kTrue.east + 5, kTrue.north - 5);
    expectStation(expected, 1e-4);
    EXPECT_GT(resection.m_precisionEasting, 0);
    EXPECT_GT(resection.m_precisionNorthing, 0);
    // The residuals agree with the independent ones in sign and size.
    const auto r = independent.residuals(resection.m_easting, resection.m_northing);
    const auto list = all();
    // A distance residual has the sign used here, computed minus observed, whereas the angle
    // residual below has the opposite sign and is in degrees.
    EXPECT_NEAR(list[0]->m_distanceResidual, r[0].first, 1e-4);
    EXPECT_NEAR(list[1]->m_angleResidual, -r[3].first / kDeg, 1e-5) << "observed minus computed";
}

TEST_F(ResectionTest, UseFlagsMoveTheReferenceButKeepResidualsAndElevation) {
    for (CgPoint* p : {a, b, c, d})
        add(p, observe(*p));
    auto list = all();
    list[0]->m_usePosition = 0;
    list[0]->m_elevation += 0.3; // only this point would move the mean
    expectStation(kTrue);
    // The raised elevation is one of four in the mean, so the station rises by 0.3 / 4 = 0.075,
    // and the height residual of this point is the remaining 0.225.
    EXPECT_NEAR(resection.m_elevation, kTrue.elevation + 0.3 / 4, 1e-9) << "elevation still taken";
    EXPECT_EQ(list[1]->m_angleResidual, UNDEFINED_VALUE) << "the new reference";
    EXPECT_NE(list[0]->m_angleResidual, UNDEFINED_VALUE) << "left out, still given residuals";
    EXPECT_NEAR(list[0]->m_heightResidual, 0.3 - 0.3 / 4, 1e-9);
    list[0]->m_useElevation = 0;
    ASSERT_EQ(resection.Compute(), 1);
    EXPECT_NEAR(resection.m_elevation, kTrue.elevation, 1e-9);
    EXPECT_EQ(resection.GetFirstPoint(), list[1]) << "a point with both flags off is not walked";
}

TEST_F(ResectionTest, FaceTwoAndRepeatedReadingsGiveTheFaceOneStation) {
    add(a, observe(*a, kTrue, false));
    Shot face2 = observe(*b, kTrue, false);
    // The other face reads the circle half a turn away and the zenith angle from the far side: B,
    // at about 150.1 and 88.1 degrees, becomes 330.1 and 271.9.
    face2.hzCircle = face2.hzCircle >= 180 ? face2.hzCircle - 180 : face2.hzCircle + 180;
    face2.zenith = 360 - face2.zenith;
    add(b, face2);
    add(c, observe(*c, kTrue, false));
    add(a, observe(*a, kTrue, false)); // the reference's own reading again: angle 0
    add(d, observe(*d, kTrue, false));
    expectStation(kTrue);
    const auto list = all();
    EXPECT_NEAR(list[1]->m_angleResidual, 0, 1e-9);
    EXPECT_NEAR(list[3]->m_angleResidual, 0, 1e-9) << "0, not a full circle";
    int points = 0;
    for (auto* o = resection.GetFirstPoint(); o; o = resection.GetNextPoint())
        ++points;
    EXPECT_EQ(points, 4) << "A observed twice is walked once";
}

// The circle through A, B and C (east, north): centre (1100, 1075), radius 125; a station on it
// at 200 degrees from the centre, and E on it at 100 degrees.
struct DangerCircle {
    static constexpr double ux = 1100, uy = 1075, radius = 125;
    // Degrees run clockwise from north around the centre, so 200 degrees is about east 1057.25,
    // north 957.54.
    static Station at(double degrees) {
        return {ux + radius * std::sin(degrees * kDeg), uy + radius * std::cos(degrees * kDeg), 100};
    }
};

TEST_F(ResectionTest, EqualReadingsAndStationAndPointsOnOneCircleAreRefused) {
    // Two different points with one reading, and no other three points to start from.
    Shot same = observe(*b, kTrue, false);
    add(a, same);
    add(b, same);
    add(c, observe(*c, kTrue, false));
    add(c, observe(*c, kTrue, false));
    EXPECT_EQ(resection.Compute(), 0);
    EXPECT_EQ(resection.GetMessage(), text(CResection::kTextNoApproximation));

    // Every three of the points lie on one circle with the station.
    resection.Clear();
    // From anywhere on one arc of a circle, its points are seen under the same angles, so
    // directions alone cannot tell one station from another.
    const Station onCircle = DangerCircle::at(200), placeOfE = DangerCircle::at(100);
    CgPoint* e = &replay.addPoint(L"E", placeOfE.north, placeOfE.east, 100);
    for (CgPoint* p : {a, b, c, e})
        resection.AddObservation(p, observe(*p, onCircle, false));
    EXPECT_EQ(resection.Compute(), 0);
    EXPECT_EQ(resection.GetMessage(), text(CResection::kTextNoApproximation));
}

// The station on the circle through the first three points, the fourth point off it: solved
// whichever point is listed first.
TEST_F(ResectionTest, AFourthPointOffTheCircleOfTheFirstThreeSolves) {
    const Station onCircle = DangerCircle::at(200);
    for (const auto& order : {std::vector<CgPoint*>{a, b, c, d}, std::vector<CgPoint*>{d, a, b, c}}) {
        resection.Clear();
        for (CgPoint* p : order)
            resection.AddObservation(p, observe(*p, onCircle, false));
        expectStation(onCircle);
        EXPECT_NEAR(resection.m_precisionEasting, 0, 1e-6);
        EXPECT_NEAR(resection.m_precisionNorthing, 0, 1e-6);
    }

    // Half a metre off the circle with readings off by up to 11": the independent adjustment's
    // station.
    resection.Clear();
    // The station lies 125.5 m from the centre of a circle with radius 125, so the first three
    // points say little about it and the fourth has to fix it.
    const Station near{DangerCircle::ux + 125.5 * std::sin(200 * kDeg),
                       DangerCircle::uy + 125.5 * std::cos(200 * kDeg), 100};
    const double noise[4] = {0.002, -0.003, 0.001, 0.0025};
    int i = 0;
    for (CgPoint* p : {a, b, c, d}) {
        Shot shot = observe(*p, near, false);
        shot.hzCircle += noise[i++];
        // The loops above bypass add, so the independent solver holds exactly these four shots.
        add(p, shot);
    }
    expectStation(independent.solve(near.east, near.north), 1e-4);
    EXPECT_GT(resection.m_precisionEasting, 0);
}

TEST_F(ResectionTest, PointsWithoutElevationAreLeftOutOfTheMean) {
    for (CgPoint* p : {a, b, c})
        add(p, observe(*p));
    // Only the observation loses its elevation. The mean is then taken from the two others, and
    // this point gets no height residual.
    all()[1]->m_elevation = UNDEFINED_VALUE;
    expectStation(kTrue);
    EXPECT_NEAR(resection.m_elevation, kTrue.elevation, 1e-9);
    EXPECT_EQ(all()[1]->m_heightResidual, UNDEFINED_VALUE);
}

TEST_F(ResectionTest, NoConvergenceWithinTwentyIterationsKeepsTheStationWritten) {
    // Distances that contradict the angles pull the iteration back and forth.
    Shot shots[3] = {observe(*a), observe(*b), observe(*c)};
    shots[0].slopeDist *= 3;
    shots[1].slopeDist *= 0.2;
    shots[2].slopeDist *= 4;
    for (int i = 0; i < 3; ++i)
        resection.AddObservation(i == 0 ? a : i == 1 ? b : c, shots[i]);
    // An impossible start value, so that a change proves the failed run still wrote its last
    // position.
    resection.m_easting = resection.m_northing = -1;
    EXPECT_EQ(resection.Compute(), 0);
    EXPECT_EQ(resection.GetMessage(), text(CResection::kTextNoConvergence));
    EXPECT_EQ(resection.m_solved, 0);
    EXPECT_NE(resection.m_easting, -1) << "the station is written all the same";
}
