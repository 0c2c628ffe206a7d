/*
 * Finds the station from observed distances and directions to points of known position, by
 * weighted least squares in easting and northing. Compute gathers the used observations into
 * equations, gets one or more approximate stations and runs Gauss-Newton from them in turn until
 * one converges; elevation and residuals then follow from the accepted station. The angles refer
 * to the first used observation, so the order of AddObservation calls matters. GetFirst and
 * GetNext share one cursor with GetFirstPoint and GetNextPoint, so the two traversals cannot be
 * interleaved.
 */
#include "program/totalstation/tools/CResection.h"

#include "program/points/CStorePointServices.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/SmallMatrix.h"
#include "shared-library/computation/resect.h"
#include "shared-library/model/CgPoint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Standard deviations of the observations: a distance in metres, an angle of one minute.
constexpr double kDistanceSigmaMetres = 0.03;
constexpr double kAngleSigmaRadians = 0.00029088820866572223;
constexpr double kConverged = 0.0001;
constexpr double kPrecisionFactor = 2.45;
constexpr int kMetres = 1;
constexpr int kProjectUnit = 0;

CSurveyUtility& units() {
    return CStorePointServices::Current().Utility();
}

double scale() {
    return units().GetScale(0);
}

// Brings a value into [0, 360): -10 becomes 350 and 370 becomes 10.
double normalise(double azimuth) {
    while (azimuth < 0)
        azimuth += 360.0;
    while (azimuth >= 360.0)
        azimuth -= 360.0;
    return azimuth;
}

// From direction b to direction a, in (-360, 0].
double angleBetween(double a, double b) {
    // Toward 10 from 350 this gives -340, and toward 350 from 10 it gives -20. Observed and
    // computed angles both pass through here, so their difference is free of the convention apart
    // from full circles.
    a = normalise(a);
    b = normalise(b);
    if (a > b) a -= 360.0;
    return a - b;
}

// A difference of two such angles brought into (-180, 180], so that a pair on either side of 0
// does not differ by a full circle.
double signedDifference(double degrees) {
    // An observed -0.01 against a computed -359.99 differs by 359.98, which becomes -0.02.
    return CSurveyUtility::NormalizeAngleSigned(degrees, 6);
}

// A zenith angle above 180 marks a face two reading, which is turned by half a circle. The result
// can pass 360, as with 200 giving 380; angleBetween normalises it to 20.
double faceOneReading(const Shot& shot) {
    return shot.zenith > 180.0 ? normalise(shot.hzCircle) + 180.0 : shot.hzCircle;
}

// The sine is negative for a face two zenith angle such as 270, hence the absolute value.
// verticalDistance needs none, as the cosine of 280 equals that of 80.
double horizontalDistance(const Shot& shot) {
    return std::fabs(shot.slopeDist * scale() * std::sin(shot.zenith * angles::kSurveyRadiansPerDegree));
}

double verticalDistance(const Shot& shot) {
    return shot.slopeDist * scale() * std::cos(shot.zenith * angles::kSurveyRadiansPerDegree);
}

double planeDistance(double e1, double n1, double e2, double n2) {
    return std::sqrt((e2 - e1) * (e2 - e1) + (n2 - n1) * (n2 - n1));
}

// Easting comes first in atan2 so that the result runs clockwise from north. It lies between -180
// and 180 and is normalised in angleBetween.
double azimuthTo(double e, double n, const structResectionObs& o) {
    return std::atan2(o.m_easting - e, o.m_northing - n) * angles::kSurveyDegreesPerRadian;
}

double observedAngle(const structResectionObs& o, const structResectionObs& reference) {
    return angleBetween(faceOneReading(o.m_shot), faceOneReading(reference.m_shot));
}

double computedAngle(double e, double n, const structResectionObs& o, const structResectionObs& reference) {
    return angleBetween(azimuthTo(e, n, o), azimuthTo(e, n, reference));
}

// Non-finite values count as zero, so a caller that tests a divisor here rejects them as well. The
// tolerance grows with size but does not drop below 1e-12.
bool nearZero(double value, double size) {
    return !std::isfinite(value) || std::fabs(value) <= 1e-12 * std::max(1.0, size);
}

// The matrices of one adjustment, freed with it.
struct Matrices {
    explicit Matrices(unsigned n)
        : n(n), a(dalloc2d(n, 2)), p(dalloc2d(n, n)), atp(dalloc2d(2, n)), normal(dalloc2d(2, 2)),
          l(dalloc1d(n)), atpl(dalloc1d(2)) {}
    ~Matrices() {
        dfree2d(a);
        dfree2d(p);
        dfree2d(atp);
        dfree2d(normal);
        dfree1d(l);
        dfree1d(atpl);
    }
    Matrices(const Matrices&) = delete;
    Matrices& operator=(const Matrices&) = delete;
    bool Allocated() const { return a && p && atp && normal && l && atpl; }

    unsigned n;
    dmatrix a, p, atp, normal;
    dvector l, atpl;
};

// Starts tried, best-conditioned first, before the adjustment is given up.
constexpr size_t kMaxStarts = 10;

// The tangent of the angle from P1's reading to P2's.
double tangentBetween(const structResectionObs& p1, const structResectionObs& p2) {
    // The face needs no correction here, because the tangent repeats every 180 degrees.
    return std::tan((p2.m_shot.hzCircle - p1.m_shot.hzCircle) * angles::kSurveyRadiansPerDegree);
}

// The three-point resection on P1, P2 and P3 in that order, t1 and t2 the tangents from P1 to
// the others. Readings 0 or 180 degrees apart and a station on the circle through the points
// give no approximation.
int threePoint(const structResectionObs& p1, const structResectionObs& p2, const structResectionObs& p3,
               double t1, double t2, double& east, double& north) {
    if (nearZero(t1, 1.0) || nearZero(t2, 1.0)) return 0;
    const double de2 = p2.m_easting - p1.m_easting, dn2 = p2.m_northing - p1.m_northing;
    const double de3 = p3.m_easting - p1.m_easting, dn3 = p3.m_northing - p1.m_northing;
    // With x and y the station's easting and northing from P1, the first angle puts it on the
    // circle x*x + y*y = h*x + g*y, and the second on x*x + y*y = -m*x - f*y. Subtracting the two
    // leaves the line x = -k*y through P1, and putting that into the first circle gives y = w / (1
    // + k*k).
    const double g = dn2 - de2 / t1;
    const double h = dn2 / t1 + de2;
    const double f = de3 / t2 - dn3;
    const double m = -dn3 / t2 - de3;
    if (nearZero(m + h, std::fabs(m) + std::fabs(h))) return 0;
    // P1 (0, 100), P2 (100, 100) and P3 (-100, 100), written as easting and northing, with t1 = 1
    // and t2 = -1 give g = -100 and h = f = m = 100, so k = 0, w = -100 and the station is (0, 0).
    const double k = (f + g) / (m + h);
    const double w = g - k * h;
    east = p1.m_easting - w * k / (1 + k * k);
    north = p1.m_northing + w / (1 + k * k);
    return std::isfinite(east) && std::isfinite(north) ? 1 : 0;
}

// How well the two angles of P1, P2 and P3 fix a station at (e, n): the sine of the angle between
// their gradients, 1 when they cross square, 0 on the circle through the points.
double conditioning(double e, double n, const structResectionObs& p1, const structResectionObs& p2,
                    const structResectionObs& p3) {
    // The gradient of the azimuth to a point with respect to the station. Subtracting P1's
    // gradient from those of P2 and P3 gives the gradients of the two angles.
    auto gradient = [&](const structResectionObs& p, double& ge, double& gn) {
        const double de = p.m_easting - e, dn = p.m_northing - n, d2 = de * de + dn * dn;
        ge = -dn / d2;
        gn = de / d2;
    };
    double e1, n1, e2, n2, e3, n3;
    gradient(p1, e1, n1);
    gradient(p2, e2, n2);
    gradient(p3, e3, n3);
    const double ae = e2 - e1, an = n2 - n1, be = e3 - e1, bn = n3 - n1;
    const double sine = std::fabs(ae * bn - an * be) / std::sqrt((ae * ae + an * an) * (be * be + bn * bn));
    // A station falling on one of the points divides by zero above; it ranks at the bottom with 0,
    // and BestStarts compares only finite numbers.
    return std::isfinite(sine) ? sine : 0.0;
}

// The kMaxStarts best-conditioned starts offered, best first; of equals the one offered first.
class BestStarts {
public:
    struct Ranked {
        double east, north, conditioning;
    };
    void Offer(double east, double north, double conditioning) {
        auto at = list_.begin();
        while (at != list_.end() && at->conditioning >= conditioning)
            ++at;
        if (at - list_.begin() >= std::ptrdiff_t(kMaxStarts)) return;
        list_.insert(at, {east, north, conditioning});
        if (list_.size() > kMaxStarts) list_.pop_back();
    }
    const std::vector<Ranked>& List() const { return list_; }

private:
    std::vector<Ranked> list_;
};

// The equations of one computation, in equation order: the distances, then the angles from the
// reference.
struct Equations {
    // These point into the observations held by CResection, so they must not be used after the
    // observations are cleared.
    std::vector<const structResectionObs*> withDistance, angles;
    const structResectionObs* reference = nullptr;
};

// What one adjustment from a start came to; the precisions only when the normal matrix was
// inverted.
struct Adjusted {
    int result = 0;
    UINT failure = 0;
    double east = 0.0, north = 0.0;
    bool inverted = false;
    double precisionEasting = 0.0, precisionNorthing = 0.0;
};

// The design matrix and the misclosures at (e, n).
void linearise(const Equations& q, Matrices& m, double e, double n) {
    unsigned row = 0;
    for (const structResectionObs* o : q.withDistance) {
        const double dist = planeDistance(e, n, o->m_easting, o->m_northing);
        // Moving the station toward the point shortens the distance, hence the minus signs; l
        // holds observed minus computed.
        m.a[row][0] = -(o->m_easting - e) / dist;
        m.a[row][1] = -(o->m_northing - n) / dist;
        m.l[row++] = horizontalDistance(o->m_shot) - dist;
    }
    const structResectionObs& r = *q.reference;
    const double dr = planeDistance(e, n, r.m_easting, r.m_northing);
    for (const structResectionObs* o : q.angles) {
        const double di = planeDistance(e, n, o->m_easting, o->m_northing);
        // An angle row is the azimuth gradient of the point minus that of the reference. It is in
        // radians per length unit, which is why the misclosure is converted to radians too.
        m.a[row][0] = (r.m_northing - n) / (dr * dr) - (o->m_northing - n) / (di * di);
        m.a[row][1] = (o->m_easting - e) / (di * di) - (r.m_easting - e) / (dr * dr);
        m.l[row++] = signedDifference(observedAngle(*o, r) - computedAngle(e, n, *o, r)) *
                     angles::kSurveyRadiansPerDegree;
    }
}

// At most kMaxIterations Gauss-Newton steps from (e, n), the weights already in m.p.
Adjusted adjustFrom(const Equations& q, Matrices& m, double e, double n) {
    Adjusted out;
    out.result = 1;
    for (int iteration = 1;; ++iteration) {
        linearise(q, m, e, n);
        dmult2d(m.a, m.n, 2, m.p, m.n, m.n, m.atp, 1);
        dmult2d(m.atp, 2, m.n, m.a, m.n, 2, m.normal, 0);
        // The inversion works in place, so m.normal afterwards holds the inverse that gives the
        // corrections and, after the loop, the precisions.
        if (dinvert2d(m.normal, 2) != 0) {
            out.result = 0;
            out.failure = CResection::kTextSingular;
            break;
        }
        out.inverted = true;
        dmult2d1d(m.atp, 2, m.n, m.l, m.n, m.atpl);
        const double de = m.normal[0][0] * m.atpl[0] + m.normal[0][1] * m.atpl[1];
        const double dn = m.normal[1][0] * m.atpl[0] + m.normal[1][1] * m.atpl[1];
        e += de;
        n += dn;
        // Convergence is tested before the iteration limit, so the last permitted step may still
        // succeed. NaN fails this comparison and is caught by the next test.
        if (std::fabs(de) < kConverged && std::fabs(dn) < kConverged) break;
        if (iteration == CResection::kMaxIterations || !std::isfinite(e) || !std::isfinite(n)) {
            out.result = 0;
            out.failure = CResection::kTextNoConvergence;
            break;
        }
    }
    // The residuals v = -l at the final station, and the variance factor v'Pv / (n - 2).
    linearise(q, m, e, n);
    double vpv = 0;
    for (unsigned i = 0; i < m.n; ++i)
        vpv += m.l[i] * m.l[i] * m.p[i][i];
    // Compute admits no fewer than three equations, so the divisor is at least 1; five equations
    // give 3.
    const double variance = vpv / double(m.n - 2);
    out.east = e;
    out.north = n;
    if (out.inverted) {
        out.precisionEasting = std::sqrt(m.normal[0][0] * variance) * kPrecisionFactor;
        out.precisionNorthing = std::sqrt(m.normal[1][1] * variance) * kPrecisionFactor;
    }
    return out;
}

} // namespace

// Position and elevation are copied now, so later changes to the point do not reach the
// computation. The first observation becomes the backsight; a null point is ignored.
void CResection::AddObservation(CgPoint* point, const Shot& shot) {
    if (!point) return;
    auto o = std::make_unique<structResectionObs>();
    o->m_point = point;
    o->m_pointId = point->getName();
    o->m_easting = point->getEasting();
    o->m_northing = point->getNorthing();
    o->m_elevation = point->getElevation();
    o->m_shot = shot;
    o->m_backsight = m_observations.empty() ? 1 : 0;
    m_observations.push_back(std::move(o));
}

void CResection::Clear() {
    m_observations.clear();
    m_cursor = m_observations.end();
}

structResectionObs* CResection::atCursor() {
    return m_cursor == m_observations.end() ? nullptr : m_cursor->get();
}

structResectionObs* CResection::GetFirst() {
    m_cursor = m_observations.begin();
    return atCursor();
}

structResectionObs* CResection::GetNext() {
    if (m_cursor != m_observations.end()) ++m_cursor;
    return atCursor();
}

// Searches from the cursor itself, so GetNextPoint has to step first. A point is reported at its
// first used observation: used observations of A, A and B give A and then B, and an unused earlier
// one does not hide a later used one.
structResectionObs* CResection::nextDistinctPoint() {
    auto used = [](const structResectionObs& o) { return o.m_usePosition == 1 || o.m_useElevation == 1; };
    for (; m_cursor != m_observations.end(); ++m_cursor) {
        const structResectionObs& o = **m_cursor;
        if (!used(o)) continue;
        bool earlier = false;
        for (auto it = m_observations.begin(); it != m_cursor && !earlier; ++it)
            earlier = used(**it) && (*it)->m_point == o.m_point;
        if (!earlier) return m_cursor->get();
    }
    return nullptr;
}

structResectionObs* CResection::GetFirstPoint() {
    m_cursor = m_observations.begin();
    return nextDistinctPoint();
}

structResectionObs* CResection::GetNextPoint() {
    if (m_cursor != m_observations.end()) ++m_cursor;
    return nextDistinctPoint();
}

structResectionObs* CResection::GetBacksightObservation() {
    for (auto& o : m_observations)
        if (o->m_backsight == 1) return o.get();
    return nullptr;
}

void CResection::GetStationPnt(Pnt& out) const {
    out = Pnt(m_easting, m_northing, m_elevation);
}

void CResection::ResetGridRows() {
    for (auto& o : m_observations)
        o->m_gridRow = -1;
}

void CResection::ClearBacksightFlags() {
    for (auto& o : m_observations)
        o->m_backsight = 0;
}

int CResection::fail(UINT text) {
    if (text) m_message = CLoadStr(text);
    m_solved = 0;
    return 0;
}

std::vector<CResection::Start> CResection::approximations() const {
    // Two distances allow a direct two-point solution and hence a single start; with fewer, the
    // directions alone must supply the candidates.
    int distances = 0;
    for (const auto& o : m_observations)
        if (o->m_usePosition == 1 && o->HasDistance()) ++distances;
    if (distances < 2) return approximationsByAngles();
    Start start{};
    if (!approximateByDistances(start.east, start.north)) return {};
    return {start};
}

// The three-point resection on every three used observations of different points (the first
// observation of each point), best-conditioned at its own station first. Three points whose
// circle passes near the station give a start far off; another three then start it.
std::vector<CResection::Start> CResection::approximationsByAngles() const {
    std::vector<const structResectionObs*> taken;
    for (const auto& o : m_observations) {
        if (o->m_usePosition != 1) continue;
        bool same = false;
        for (const structResectionObs* t : taken)
            same = same || t->m_pointId == o->m_pointId;
        if (!same) taken.push_back(o.get());
    }
    BestStarts best;
    const size_t count = taken.size();
    // A pair's tangent can serve several triples, so it is computed once and kept at i * count + j
    // for i < j. Ten points need 45 tangents for 120 triples.
    std::vector<double> tangents(count * count);
    for (size_t i = 0; i < count; ++i)
        for (size_t j = i + 1; j < count; ++j)
            tangents[i * count + j] = tangentBetween(*taken[i], *taken[j]);
    for (size_t i = 0; i < count; ++i)
        for (size_t j = i + 1; j < count; ++j)
            for (size_t k = j + 1; k < count; ++k) {
                const structResectionObs &p1 = *taken[i], &p2 = *taken[j], &p3 = *taken[k];
                double e = 0, n = 0;
                if (threePoint(p1, p2, p3, tangents[i * count + j], tangents[i * count + k], e, n))
                    best.Offer(e, n, conditioning(e, n, p1, p2, p3));
            }
    std::vector<Start> starts;
    for (const BestStarts::Ranked& r : best.List())
        starts.push_back({r.east, r.north});
    return starts;
}

// The two-point resection on the first two used observations with distances of different points.
int CResection::approximateByDistances(double& east, double& north) const {
    std::vector<const structResectionObs*> taken;
    for (const auto& o : m_observations) {
        if (o->m_usePosition != 1 || !o->HasDistance() || taken.size() == 2) continue;
        if (taken.empty() || taken[0]->m_pointId != o->m_pointId) taken.push_back(o.get());
    }
    if (taken.size() < 2) return 0;
    Shot shots[2];
    Pnt known[2];
    for (int i = 0; i < 2; ++i) {
        const structResectionObs& o = *taken[size_t(i)];
        shots[i] = o.m_shot;
        shots[i].slopeDist *= scale();
        // Turns a face two circle reading by half a circle while staying within the circle: 200
        // becomes 20 and 30 becomes 210.
        if (shots[i].zenith >= 180.0) shots[i].hzCircle += shots[i].hzCircle < 180.0 ? 180.0 : -180.0;
        known[i] = Pnt(o.m_easting, o.m_northing, o.m_elevation);
    }
    Pnt station;
    resect_twoPnt(&station, nullptr, nullptr, nullptr, nullptr, &shots[0], &shots[1], &known[0], &known[1], 0,
                  0);
    if (!defined(station.east) || !defined(station.north)) return 0;
    east = station.east;
    north = station.north;
    return 1;
}

int CResection::Compute() {
    Equations q;
    for (const auto& o : m_observations) {
        if (o->m_usePosition != 1) continue;
        // The reference gives no angle but may still give a distance. Two points with distances
        // make 2 + 1 = 3 equations, the least accepted; three points with directions only make 2
        // and fail.
        if (o->HasDistance()) q.withDistance.push_back(o.get());
        if (q.reference)
            q.angles.push_back(o.get());
        else
            q.reference = o.get();
    }
    const unsigned d = unsigned(q.withDistance.size());
    const unsigned n = d + unsigned(q.angles.size());
    if (n < 3) return fail(kTextTooFewEquations);
    const std::vector<Start> starts = approximations();
    if (starts.empty()) return fail(kTextNoApproximation);

    Matrices m(n);
    if (!m.Allocated()) return fail(kTextSingular);
    const double distanceSigma = units().ConvertLength(kDistanceSigmaMetres, kMetres, kProjectUnit);
    dclear2d(m.p, n, n);
    // The diagonal starts as variances and the inversion turns it into weights, in metres 1 /
    // 0.0009 or about 1111 for a distance. The row order must match linearise, distances first.
    // One weight matrix serves all starts.
    for (unsigned i = 0; i < n; ++i)
        m.p[i][i] = i < d ? distanceSigma * distanceSigma : kAngleSigmaRadians * kAngleSigmaRadians;
    if (dinvert2d(m.p, n) != 0) return fail(kTextSingular);

    // The best start's outcome unless another one solves it.
    Adjusted kept;
    for (size_t i = 0; i < starts.size(); ++i) {
        const Adjusted a = adjustFrom(q, m, starts[i].east, starts[i].north);
        if (i == 0 || a.result == 1) kept = a;
        if (a.result == 1) break;
    }
    m_easting = kept.east;
    m_northing = kept.north;
    if (kept.inverted) {
        m_precisionEasting = kept.precisionEasting;
        m_precisionNorthing = kept.precisionNorthing;
    }
    if (kept.result != 1) return fail(kept.failure);
    // The height residuals need m_elevation, so the elevation comes first.
    computeElevation();
    computeResiduals();
    m_message =
        FormatText(CLoadStr(kTextSolved).GetString(), units().FormatUnitLen(m_precisionNorthing, 0, 0, 0, -1),
                   units().FormatUnitLen(m_precisionEasting, 0, 0, 0, -1));
    m_solved = 1;
    return 1;
}

// The mean over the observations with a distance whose point has an elevation.
void CResection::computeElevation() {
    double sum = 0;
    int count = 0;
    for (const auto& o : m_observations) {
        if (o->m_useElevation != 1 || !o->HasDistance() || !defined(o->m_elevation)) continue;
        // A point at 110 seen 8.5 higher, with a target height of 1.5 and an instrument height of
        // 1.6, gives 110 - 8.5 + 1.5 - 1.6 = 101.4.
        sum += o->m_elevation - verticalDistance(o->m_shot) + o->m_shot.targetHgt - m_instrumentHeight;
        ++count;
    }
    // With no usable height the elevation is undefined rather than 0, and computeResiduals then
    // leaves the height residuals undefined.
    m_elevation = count ? sum / count : UNDEFINED_VALUE;
}

void CResection::computeResiduals() {
    // This must pick the same reference as Compute, the first used observation. Residuals are
    // formed for unused observations as well, while the reference itself gets no angle residual.
    const structResectionObs* reference = nullptr;
    for (const auto& o : m_observations)
        if (!reference && o->m_usePosition == 1) reference = o.get();
    for (auto& o : m_observations) {
        o->m_angleResidual = UNDEFINED_VALUE;
        if (reference && o.get() != reference)
            o->m_angleResidual = signedDifference(observedAngle(*o, *reference) -
                                                  computedAngle(m_easting, m_northing, *o, *reference));
        o->m_distanceResidual = o->m_heightResidual = UNDEFINED_VALUE;
        if (!o->HasDistance()) continue;
        o->m_distanceResidual =
            planeDistance(m_easting, m_northing, o->m_easting, o->m_northing) - horizontalDistance(o->m_shot);
        if (defined(o->m_elevation) && defined(m_elevation))
            o->m_heightResidual = (o->m_elevation - m_elevation) -
                                  (verticalDistance(o->m_shot) - o->m_shot.targetHgt + m_instrumentHeight);
    }
}
