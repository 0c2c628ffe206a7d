/*
 * Evaluates and draws a profile whose elements are grade breaks and parabolic, unsymmetrical or
 * circular curves. An elevation query finds the pair of elements around a distance, measures the
 * circular curves of that pair, then applies the formula of the curve that covers the distance, or
 * else the grade line. The high and low walk, the conflict check and both drawings build on the
 * same grades and curve lengths. Circle lengths are stored in the curve elements, so circLengths
 * has to run before code that reads them. Drawing passes the last pair found from sample to sample
 * as a search hint, and the high and low walk keeps its place in the element cursor.
 */
#include "program/projectmodel/ProfAlignQV.h"

#include "outside/plgraphics/Graphics.h"
#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCModel.h"
#include "program/projectmodel/AlignmentQV.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CircCurve.h"
#include "shared-library/model/CoordGeomType.h"
#include "shared-library/model/ParaCurve.h"
#include "shared-library/model/UnsymParaCurve.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr unsigned kTextVerticalAlignment = 28024;
// A distance this close to a pair's ends belongs to the pair.
constexpr double kSegmentSlack = 0.01;
// Despite the name this limits a run, not a grade: GetGrade answers kUndefined for two elements
// whose stations are closer than this.
constexpr double kGradeTol = 1e-5;
// Shorter stretches are not drawn. This drops the empty curve stretch of a plain PVI, whose curve
// start and curve end are the same station.
constexpr double kViewMinStretch = 0.0001;
constexpr double k3DMinStretch = 0.001;
// Number of chords a curve is drawn with in the profile view; straight grades are drawn with one.
constexpr int kViewSteps = 48;
constexpr int kDefaultResolution = 10;
constexpr int kMaxResolution = 96;

const ParaCurve* para(const Object* o) {
    return o && o->getType() == kParaCurve ? static_cast<const ParaCurve*>(o) : nullptr;
}
const UnsymParaCurve* unsym(const Object* o) {
    return o && o->getType() == kUnsymParaCurve ? static_cast<const UnsymParaCurve*>(o) : nullptr;
}
CircCurve* circ(Object* o) {
    return o && o->getType() == kCircCurve ? static_cast<CircCurve*>(o) : nullptr;
}
// Station and elevation of an element by its kind, without a run-time cast per sample.
const VerticalElement* vertical(const Object* o) {
    // The range test relies on the order of the enum: a type placed between kPVI and kCircCurve
    // must derive from VerticalElement, or the static cast is invalid.
    const LandXMLElemType type = o ? o->getType() : kNoElemType;
    return type >= kPVI && type <= kCircCurve ? static_cast<const VerticalElement*>(o) : nullptr;
}
double stationOf(const Object* o) {
    // Null and elements of other kinds give kUndefined, so two of them in a row have a run of 0
    // and therefore no grade.
    const VerticalElement* v = vertical(o);
    return v ? v->getStation() : ProfAlignQV::kUndefined;
}
double elevOf(const Object* o) {
    const VerticalElement* v = vertical(o);
    return v ? v->getElevation() : ProfAlignQV::kUndefined;
}

// The in- and out-parabolas of an unsymmetrical curve: where each starts, its elevation and
// grade there and its grade change.
struct UnsymParts {
    double gc;
    double inStart, inElev;
    double outStart, outElev;
};
// gc is the grade where the two parabolas meet at P: the slope of the line joining the tangents'
// points at P - Li/2 and P + Lo/2. With P 100, E 50, Li 20, Lo 40, g1 0.03 and g2 -0.03 those
// points are at 49.7 and 49.4, so gc is -0.3 / 30 = -0.01. The in-parabola starts at station 80
// with 49.4, and the out-parabola starts at P with 49.4 + 0.2 = 49.6.
UnsymParts unsymParts(double P, double E, double Li, double Lo, double g1, double g2) {
    const double gc = ((E + g2 * Lo / 2) - (E - g1 * Li / 2)) / (Li / 2 + Lo / 2);
    return {gc, P - Li, E - g1 * Li, P, E + g2 * Lo / 2 - gc * Lo / 2};
}
// The grade runs linearly from startGrade to startGrade + change over the length; xb is measured
// from the start of the parabola.
double parabola(double startElev, double startGrade, double change, double length, double xb) {
    return startElev + startGrade * xb + change / (2 * length) * xb * xb;
}
} // namespace

// The alignment's elements with the distances where they end, so that the samples of a long line
// find their element by a cursor instead of each walking the whole alignment.
class ProfAlignQV::PlanPath {
public:
    // Adds up the element lengths until GetElement answers null. Lengths of 100 and 50 give the
    // ends 100 and 150.
    explicit PlanPath(AlignmentQV& alignment) : origin(alignment.getStaStart()) {
        double end = 0.0;
        for (int i = 0; CoordGeomType* element = alignment.GetElement(i); ++i) {
            end += element->getLength();
            elements_.push_back(element);
            ends_.push_back(end);
        }
    }
    double Length() const { return ends_.empty() ? 0.0 : ends_.back(); }
    // The alignment's start station, and the profile pair of the last sample.
    const double origin;
    Segment pair;
    // As the alignment's point at that distance and offset 0: the first element reaching it.
    int PointAt(double d, Pnt* point) {
        // Refusing distances off the alignment also guarantees that the search below finds an
        // element, since d is then at most the last end.
        if (ends_.empty() || d < 0 || d > Length()) return 0;
        // Neighbouring samples mostly stay in one element, so the binary search runs only when the
        // cursor's element does not hold d. With ends 100 and 150, d = 120 is taken as 20 into the
        // second element.
        if (!holds(cursor_, d))
            cursor_ = std::size_t(std::lower_bound(ends_.begin(), ends_.end(), d) - ends_.begin());
        const double start = cursor_ == 0 ? 0.0 : ends_[cursor_ - 1];
        return elements_[cursor_]->getPntAtDistanceOffset(point, d - start, 0.0);
    }

private:
    // An element owns its end but not its start, except the first, which also owns 0. This matches
    // lower_bound, so a distance on a joint gives the same element with or without the cursor.
    bool holds(std::size_t i, double d) const {
        return i < ends_.size() && d <= ends_[i] && (i == 0 || ends_[i - 1] < d);
    }

    // Borrowed from the alignment: a path must not outlive these elements or be kept while they
    // change.
    std::vector<CoordGeomType*> elements_;
    std::vector<double> ends_;
    std::size_t cursor_ = 0;
};

ProfAlignQV::ProfAlignQV(Object* parent) : ProfAlign(parent) {}

AlignmentQV* ProfAlignQV::GetAlignment() const {
    for (Object* up = getParent(); up; up = up->getParent())
        if (auto* alignment = dynamic_cast<AlignmentQV*>(up)) return alignment;
    return nullptr;
}

double ProfAlignQV::origin() const {
    AlignmentQV* alignment = GetAlignment();
    return alignment ? alignment->getStaStart() : 0.0;
}

double ProfAlignQV::StationToDistance(double station) const {
    // With a start station of 1000, station 1250 is distance 250.
    return station - origin();
}

double ProfAlignQV::dist(int index, double origin) const {
    return stationOf(at(index)) - origin;
}

double ProfAlignQV::elev(int index) const {
    return elevOf(at(index));
}

double ProfAlignQV::GetGrade(const Object* a, const Object* b) const {
    // The start station cancels out of the run.
    const double run = stationOf(b) - stationOf(a);
    // Guards the division below; the formulas test for kUndefined and answer 0 instead of
    // computing with it.
    if (std::fabs(run) < kGradeTol) return kUndefined;
    return (elevOf(b) - elevOf(a)) / run;
}

double ProfAlignQV::gradeAt(int a, int b) const {
    // An index of -1 stands for a missing neighbour, so the grade before the first element is
    // undefined.
    if (a < 0 || b < 0) return kUndefined;
    return GetGrade(at(a), at(b));
}

int ProfAlignQV::FindSegment(double x, Segment& s) const {
    // The hint -1 skips the hinted search and goes straight to the scan from the first pair.
    return findSegment(x, origin(), -1, s);
}

int ProfAlignQV::FindNeighbours(double distance, Object** first, Object** second, Object** after) const {
    *first = *second = *after = nullptr;
    Segment s;
    if (!FindSegment(distance, s)) return 0;
    *first = at(s.start);
    *second = at(s.end);
    // findSegment sets next equal to end when the pair is the last one; then there is no element
    // after it.
    if (s.next > s.end) *after = at(s.next);
    return 1;
}

bool ProfAlignQV::pairHolds(int i, double x, double origin) const {
    return dist(i, origin) - kSegmentSlack <= x && x <= dist(i + 1, origin) + kSegmentSlack;
}

// Gives the first pair holding x, with or without a hint. With distances 0, 100 and 200, x =
// 100.005 lies within the slack of both pairs: the scan takes pair 0, and a hint of 1 is refused
// because x is not beyond 100.01, so the scan decides again.
int ProfAlignQV::findSegment(double x, double origin, int hint, Segment& s) const {
    const int n = PVIElements().GetCount();
    if (n < 2) return 0;
    int found = -1;
    // The pair of the last sample, when the pair before it (stations rise along the profile)
    // does not also hold the distance.
    // Samples that walk forward pass into the next pair.
    for (int h = hint; h >= 0 && h <= hint + 1 && found < 0; ++h)
        if (h + 1 < n && pairHolds(h, x, origin) && (h == 0 || x > dist(h, origin) + kSegmentSlack))
            found = h;
    for (int i = 0; i + 1 < n && found < 0; ++i)
        if (pairHolds(i, x, origin)) found = i;
    // Before the first element the first grade is carried backwards, after the last the last one
    // forwards.
    if (found < 0) found = x < dist(0, origin) ? 0 : n - 2;
    s.prev = found - 1;
    s.start = found;
    s.end = found + 1;
    // At the end of the profile next repeats end. The run between them is 0, so the grade after
    // the last element is undefined and a curve formula there fails instead of reading past the
    // list.
    s.next = found + 2 < n ? found + 2 : found + 1;
    return 1;
}

// Writes the lengths into the curve element itself, which is why elevation queries are not const.
// Other element kinds are left as they are.
void ProfAlignQV::circLengths(int index, int before, int after) {
    CircCurve* curve = circ(at(index));
    if (curve && before >= 0 && after >= 0)
        curve->CalcLengthInAndLengthOut(gradeAt(before, index), gradeAt(index, after));
}

int ProfAlignQV::GetElevationAtStation(double* elevation, double distance) {
    Segment s;
    return elevationAt(distance, origin(), s, elevation);
}

int ProfAlignQV::elevationAt(double x, double origin, Segment& s, double* elevation) {
    // s.start goes in by value as the hint, so s can be overwritten with the result in the same
    // call.
    if (!findSegment(x, origin, s.start, s)) return 0;
    // Both ends of the pair are measured first, because elevationIn compares x with the circles'
    // in- and out-lengths.
    circLengths(s.start, s.prev, s.end);
    circLengths(s.end, s.start, s.next);
    return elevationIn(s, x, origin, elevation);
}

// Tests whether x lies in the incoming half of the end element's curve or the outgoing half of the
// start element's curve. Take parabolas of length 40 at distance 100 and 60 at 200: x = 110 is 10
// < 20 from the start and uses its curve, x = 175 is 25 < 30 from the end and uses that one, and x
// = 150 is on the grade line.
int ProfAlignQV::elevationIn(const Segment& s, double x, double origin, double* elevation) {
    Object* start = at(s.start);
    Object* end = at(s.end);
    const double ds = dist(s.start, origin), de = dist(s.end, origin);
    if (const ParaCurve* c = para(end); c && de - x < c->getLength() / 2)
        return ParabolaElevation(elevation, x, de, elev(s.end), c->getLength(), gradeAt(s.start, s.end),
                                 gradeAt(s.end, s.next));
    // A curve on the first element has no grade leading into it, so a distance within its outgoing
    // half gets no elevation.
    if (const ParaCurve* c = para(start); c && x - ds < c->getLength() / 2)
        return s.prev >= 0 && ParabolaElevation(elevation, x, ds, elev(s.start), c->getLength(),
                                                gradeAt(s.prev, s.start), gradeAt(s.start, s.end));
    if (CircCurve* c = circ(end); c && de - x < c->getLengthIn())
        return CircularElevation(elevation, x, de, elev(s.end), c->getRadius(), gradeAt(s.start, s.end),
                                 gradeAt(s.end, s.next));
    if (CircCurve* c = circ(start); c && x - ds < c->getLengthOut())
        return s.prev >= 0 && CircularElevation(elevation, x, ds, elev(s.start), c->getRadius(),
                                                gradeAt(s.prev, s.start), gradeAt(s.start, s.end));
    if (const UnsymParaCurve* c = unsym(end); c && de - x < c->getLengthIn())
        return UnsymParabolaElevation(elevation, x, de, elev(s.end), c->getLengthIn(), c->getLengthOut(),
                                      gradeAt(s.start, s.end), gradeAt(s.end, s.next));
    if (const UnsymParaCurve* c = unsym(start); c && x - ds < c->getLengthOut())
        return s.prev >= 0 &&
               UnsymParabolaElevation(elevation, x, ds, elev(s.start), c->getLengthIn(), c->getLengthOut(),
                                      gradeAt(s.prev, s.start), gradeAt(s.start, s.end));
    return TangentElevation(elevation, x, ds, elev(s.start), gradeAt(s.start, s.end));
}

int ProfAlignQV::TangentElevation(double* elevation, double x, double P, double E, double g) {
    if (!defined(g)) return 0;
    // A null output pointer is allowed here and in the curve formulas; the call then only tells
    // whether an elevation exists.
    if (elevation) *elevation = E + (x - P) * g;
    return 1;
}

int ProfAlignQV::ParabolaElevation(double* elevation, double x, double P, double E, double L, double g1,
                                   double g2) {
    if (!defined(g1) || !defined(g2) || L == 0) return 0;
    // xb counts from the start of the curve, half its length before P. With P 100, E 50, L 40 and
    // grades 0.02 and -0.02, x = 100 gives xb = 20 and 49.6 + 0.4 - 0.2 = 49.8.
    const double xb = x - (P - L / 2);
    if (elevation) *elevation = parabola(E - g1 * L / 2, g1, g2 - g1, L, xb);
    return 1;
}

int ProfAlignQV::UnsymParabolaElevation(double* elevation, double x, double P, double E, double Li, double Lo,
                                        double g1, double g2) {
    if (!defined(g1) || !defined(g2) || Li == 0 || Lo == 0) return 0;
    const UnsymParts u = unsymParts(P, E, Li, Lo, g1, g2);
    // At P both parabolas have the same elevation and the grade gc, so the switch between them
    // leaves no step or kink.
    const double value = x < P ? parabola(u.inElev, g1, u.gc - g1, Li, x - u.inStart)
                               : parabola(u.outElev, u.gc, g2 - u.gc, Lo, x - u.outStart);
    if (elevation) *elevation = value;
    return 1;
}

int ProfAlignQV::CircularElevation(double* elevation, double x, double P, double E, double R, double g1,
                                   double g2) {
    // Checked before the equal-grade case, because two undefined grades are equal as well.
    if (!defined(g1) || !defined(g2) || R == 0) return 0;
    // Between equal grades there is no circle: the grade line holds.
    if (g1 == g2) return TangentElevation(elevation, x, P, E, g1);
    const double s1 = std::sqrt(1 + g1 * g1), s2 = std::sqrt(1 + g2 * g2);
    const bool crest = g1 > g2;
    // V is the horizontal distance from the start of the curve to P, the tangent length R *
    // tan(half the turning angle) divided by s1. For R 1000, g1 0.75 and g2 0, s1 is 1.25 and s2
    // is 1, so V = 1000 * 0.75 / 2.25 / 1.25 = 266.67.
    const double V =
        crest ? R * (g1 * s2 - g2 * s1) / (s1 + s2) / s1 : R * (g2 * s1 - g1 * s2) / (s1 + s2) / s1;
    const double bvc = P - V, yBvc = E - V * g1;
    // The centre lies square to the incoming grade at the start of the curve, below it for a crest
    // and above it for a sag. In the example above that is 600 further on and 800 below.
    const double xc = crest ? bvc + R * g1 / s1 : bvc - R * g1 / s1;
    const double yc = crest ? yBvc - R / s1 : yBvc + R / s1;
    // The absolute value keeps the root real when rounding puts x slightly more than R from the
    // centre. A crest then uses the upper half of the circle, a sag the lower.
    const double root = std::sqrt(std::fabs(R * R - (x - xc) * (x - xc)));
    if (elevation) *elevation = crest ? yc + root : yc - root;
    return 1;
}

int ProfAlignQV::ResetHighLowPoints() {
    // The walk's place is the profile's shared element cursor, so two walks cannot be interleaved
    // and other uses of that cursor disturb one.
    SetElementCursor(0);
    return PVIElements().GetCount() >= 1 ? 1 : 0;
}

int ProfAlignQV::NextHighLowPoint(double* station, double* elevation, int* high) {
    const int n = PVIElements().GetCount();
    if (n < 2) return 0;
    for (int i = GetElementCursor(); i < n; i = GetElementCursor()) {
        // Advanced before the element is examined, so that both a skipped and a reported element
        // are left behind at the next step.
        SetElementCursor(i + 1);
        const double e = elev(i);
        int isHigh = 0;
        // The two ends are reported whatever their grades, which is what gives ComputeExtents the
        // full station range. An end level with its neighbour counts as low.
        if (i == 0 || i == n - 1) {
            isHigh = e > elev(i == 0 ? 1 : n - 2) ? 1 : 0;
            *station = stationOf(at(i));
            *elevation = e;
            *high = isHigh;
            return 1;
        }
        const double before = elev(i - 1), after = elev(i + 1);
        if (e == before || e == after) continue;
        isHigh = e > before ? 1 : 0;
        double s = 0, z = 0;
        if (!extremeOf(i, &s, &z)) continue;
        *station = s;
        *elevation = z;
        *high = isHigh;
        return 1;
    }
    return 0;
}

int ProfAlignQV::extremeOf(int i, double* station, double* elevation) {
    Object* cur = at(i);
    const double P = stationOf(cur), E = elev(i);
    const double g1 = gradeAt(i - 1, i), g2 = gradeAt(i, i + 1);
    if (cur->getType() == kPVI) {
        *station = P;
        *elevation = E;
        return 1;
    }
    if (!defined(g1) || !defined(g2)) return 0;
    if (const ParaCurve* c = para(cur)) {
        const double L = c->getLength();
        if (L == 0 || g1 == g2) return 0;
        // xv is where the grade reaches zero, measured from the start of the curve. With g1 0.03,
        // g2 -0.01 and L 80, r is -0.00025 and xv is 60, so the point lies at P + 20 with
        // elevation E - 1.2 + 1.8 - 0.9 = E - 0.3.
        const double r = (g2 - g1) / (2 * L), xv = -g1 / (2 * r);
        *station = P - L / 2 + xv;
        *elevation = E - g1 * L / 2 + g1 * xv + r * xv * xv;
        return 1;
    }
    if (const UnsymParaCurve* c = unsym(cur)) {
        const double Li = c->getLengthIn(), Lo = c->getLengthOut();
        if (Li == 0 || Lo == 0) return 0;
        const UnsymParts u = unsymParts(P, E, Li, Lo, g1, g2);
        const double r1 = (u.gc - g1) / (2 * Li), r2 = (g2 - u.gc) / (2 * Lo);
        // Each half offers its own turning point, held back to P when it would fall on the other
        // side. With Li 20, Lo 40, g1 0.03, gc -0.01 and g2 -0.03, x1 is 15 and x2 would be -20,
        // so it becomes 0.
        const double x1 = r1 == 0 ? Li : std::min(-g1 / (2 * r1), Li);
        const double x2 = r2 == 0 ? 0.0 : std::max(-u.gc / (2 * r2), 0.0);
        const double z1 = u.inElev + g1 * x1 + r1 * x1 * x1;
        const double z2 = u.outElev + u.gc * x2 + r2 * x2 * x2;
        // A crest takes the higher candidate, a sag the lower one. In the example above, with E
        // 50, these are 49.625 and 49.6, so the point lies 5 before P.
        const bool first = g1 > g2 ? z1 > z2 : z1 < z2;
        *station = first ? P - Li + x1 : P + x2;
        *elevation = first ? z1 : z2;
        return 1;
    }
    CircCurve* c = circ(cur);
    if (!c) return 0;
    // The walk may reach this circle before an elevation query has measured it, so its lengths are
    // made here.
    c->CalcLengthInAndLengthOut(g1, g2);
    const double Li = c->getLengthIn(), R = c->getRadius();
    if (Li == 0) return 0;
    const double s1 = std::sqrt(1 + g1 * g1);
    const double bvc = P - Li, yBvc = E - g1 * Li;
    // On a crest entered uphill the point is the top of the circle, straight above its centre; the
    // next case is its mirror image, the bottom of a sag entered downhill.
    if (g1 > 0 && g1 > g2) {
        *station = bvc + R * g1 / s1;
        *elevation = yBvc - R / s1 + R;
        return 1;
    }
    if (g1 <= 0 && g1 <= g2) {
        *station = bvc - R * g1 / s1;
        *elevation = yBvc + R / s1 - R;
        return 1;
    }
    // What remains are curves that climb or fall from start to end without turning, so their
    // highest or lowest point is the end of the curve.
    const double evc = P + c->getLengthOut();
    double z = 0;
    if (!CircularElevation(&z, evc, P, E, R, g1, g2)) return 0;
    *station = evc;
    *elevation = z;
    return 1;
}

// Looks at three neighbours at a time and names the middle one; with fewer than three elements the
// answer is null.
Object* ProfAlignQV::FindConflictingElement() {
    const int n = PVIElements().GetCount();
    auto outHalf = [&](int i) {
        const Object* o = at(i);
        if (const ParaCurve* c = para(o)) return c->getLength() / 2;
        if (const UnsymParaCurve* c = unsym(o)) return c->getLengthOut();
        if (CircCurve* c = circ(at(i))) return c->getLengthOut();
        return 0.0;
    };
    auto inHalf = [&](int i) {
        const Object* o = at(i);
        if (const ParaCurve* c = para(o)) return c->getLength() / 2;
        if (const UnsymParaCurve* c = unsym(o)) return c->getLengthIn();
        if (CircCurve* c = circ(at(i))) return c->getLengthIn();
        return 0.0;
    };
    for (int b = 1; b + 1 < n; ++b) {
        const int a = b - 1, c = b + 1;
        const double sa = stationOf(at(a)), sb = stationOf(at(b)), sc = stationOf(at(c));
        if (sa >= sb || sb >= sc) return at(b);
        // Must precede the halves of b below. When the loop moves on, b becomes a with its lengths
        // already made.
        circLengths(b, a, c);
        // The third element's circle is measured at the next step; only its parabolas count here.
        const double inC = circ(at(c)) ? 0.0 : inHalf(c);
        // Curves may touch but not overlap. Parabolas of length 120 at station 100 and 100 at
        // station 200 reach 160 and 150, so they conflict; with lengths of 100 each they meet at
        // 150 and pass.
        if (sa + outHalf(a) > sb - inHalf(b) || sb + outHalf(b) > sc - inC) return at(b);
    }
    return nullptr;
}

void ProfAlignQV::UpdateExtents(double value, Extent which) {
    const bool greatest = which == kGreatestElevation || which == kGreatestStation;
    if (greatest ? value > extents_[which] : value < extents_[which]) extents_[which] = value;
}

void ProfAlignQV::ComputeExtents() {
    // The bounds start the wrong way round so that the first point replaces them. A profile with
    // fewer than two elements keeps these start values.
    extents_[kLeastElevation] = extents_[kLeastStation] = 99999999.0;
    extents_[kGreatestElevation] = extents_[kGreatestStation] = -99999999.0;
    // This restarts the element cursor, so calling ComputeExtents during a high and low walk loses
    // that walk's place.
    if (!ResetHighLowPoints()) return;
    double station = 0, elevation = 0;
    int high = 0;
    while (NextHighLowPoint(&station, &elevation, &high)) {
        UpdateExtents(elevation, kLeastElevation);
        UpdateExtents(elevation, kGreatestElevation);
        UpdateExtents(station, kLeastStation);
        UpdateExtents(station, kGreatestStation);
    }
}

double ProfAlignQV::curveLength(int i) const {
    const Object* o = at(i);
    if (const ParaCurve* c = para(o)) return c->getLength();
    if (const UnsymParaCurve* c = unsym(o)) return c->getLengthIn();
    if (o && o->getType() == kCircCurve) return static_cast<const CircCurve*>(o)->getLength();
    return 0.0;
}

void ProfAlignQV::DrawRange(double from, double to) {
    Segment hint;
    drawRange(from, to, hint, kViewSteps);
}

// Takes stations and turns them into distances per sample; a sample without an elevation is left
// out. Elevations are multiplied by the stored vertical scale, so that has to be set beforehand.
void ProfAlignQV::drawRange(double from, double to, Segment& hint, int steps) {
    NDCModel* model = CMapServices::Current().GetMapModel();
    if (!model || std::fabs(to - from) < kViewMinStretch) return;
    const double step = (to - from) / steps;
    const double scale = GetVerticalScale();
    // The alignment is found by walking up the parents; once per range is enough.
    const double start = origin();
    model->RestartInk();
    auto add = [&](double station) {
        double z = 0;
        if (elevationAt(station - start, start, hint, &z)) model->InkPoint(station, z * scale, 0, 0);
    };
    for (int i = 0; from + i * step < to; ++i)
        add(from + i * step);
    // The loop stops short of the end, which is added exactly here, so that rounding in the steps
    // cannot open a gap to the next stretch.
    add(to);
}

void ProfAlignQV::DrawProfileView(double exaggeration) {
    // Done before drawing, as the axes at the end are placed by these extents.
    ComputeExtents();
    SetVerticalScale(exaggeration);
    const int n = PVIElements().GetCount();
    if (n < 2) return;
    auto curveStart = [&](int i) {
        const double s = stationOf(at(i));
        if (const ParaCurve* c = para(at(i))) return s - c->getLength() / 2;
        if (const UnsymParaCurve* c = unsym(at(i))) return s - c->getLengthIn();
        if (CircCurve* c = circ(at(i))) return s - c->getLengthIn();
        return s;
    };
    auto curveEnd = [&](int i) {
        const double s = stationOf(at(i));
        if (const ParaCurve* c = para(at(i))) return s + c->getLength() / 2;
        if (const UnsymParaCurve* c = unsym(at(i))) return s + c->getLengthOut();
        if (CircCurve* c = circ(at(i))) return s + c->getLengthOut();
        return s;
    };
    // A circle's lengths follow from both of its grades: each element's lengths are made before
    // the grade line that leads to it is drawn. The stretches follow each other, so each search
    // starts from the pair the last sample found.
    Segment hint;
    for (int i = 0; i + 1 < n; ++i) {
        // curveEnd(i) and curveStart(i + 1) below read the lengths of both elements, so both are
        // measured now. The first and last elements lack a grade on one side and are not measured.
        if (i > 0) circLengths(i, i - 1, i + 1);
        if (i + 2 < n) circLengths(i + 1, i, i + 2);
        if (i > 0) drawRange(curveStart(i), curveEnd(i), hint, kViewSteps);
        // Between the curves the grade is straight: its two ends draw it.
        drawRange(curveEnd(i), curveStart(i + 1), hint, 1);
    }
    NDCModel* model = CMapServices::Current().GetMapModel();
    if (!model) return;
    const double s0 = extents_[kLeastStation], s1 = extents_[kGreatestStation];
    // Scaled like the drawn elevations, so that the axes meet the profile: one runs along the
    // least elevation, the other up from the least station.
    const double z0 = extents_[kLeastElevation] * exaggeration,
                 z1 = extents_[kGreatestElevation] * exaggeration;
    plg::OpenSegment("axis");
    plg::SetColorByIndex("lines", model->ForegroundIndex());
    plg::InsertLine({float(s0), float(z0), 0}, {float(s1), float(z0), 0});
    plg::InsertLine({float(s0), float(z0), 0}, {float(s0), float(z1), 0});
    plg::CloseSegment();
}

int ProfAlignQV::GetPointAtStation(Pnt* point, double distance) {
    AlignmentQV* alignment = GetAlignment();
    // The distance is checked first because elevations are carried on beyond the profile's ends,
    // while a plan position exists only along the alignment.
    if (!alignment || !point || distance < 0 || distance > alignment->GetLength()) return 0;
    if (!alignment->StationOffsetToPoint(alignment->DistanceToStation(distance), 0.0, point, 0)) return 0;
    return GetElevationAtStation(&point->elev, distance);
}

int ProfAlignQV::viewResolution() const {
    NDCModel* model = CMapServices::Current().GetMapModel();
    const int steps = model ? model->GetCurveResolution() : kDefaultResolution;
    // The lower limit of 1 keeps the step computations from dividing by zero; the upper one bounds
    // the work per stretch.
    return std::clamp(steps, 1, kMaxResolution);
}

// Works in distances, not stations. Samples off the alignment or without an elevation are skipped,
// and the result is the last nonzero key InkPoint gave, or 0 when nothing was drawn.
long ProfAlignQV::draw3D(PlanPath& path, double from, double to, int steps) {
    NDCModel* model = CMapServices::Current().GetMapModel();
    if (!model || std::fabs(to - from) < k3DMinStretch) return 0;
    const double step = (to - from) / steps;
    long key = 0;
    model->RestartInk();
    auto add = [&](double d) {
        Pnt p;
        if (!path.PointAt(d, &p) || !elevationAt(d, path.origin, path.pair, &p.elev)) return;
        if (const long k = model->InkPoint(p.east, p.north, p.elev, 1)) key = k;
    };
    for (int i = 0; from + i * step < to; ++i)
        add(from + i * step);
    add(to);
    return key;
}

long ProfAlignQV::Draw3DRange(double from, double to) {
    AlignmentQV* alignment = GetAlignment();
    if (!alignment) return 0;
    // The path walks the whole alignment when it is built, so a caller with many ranges does
    // better to share one, as CreateSegment does.
    PlanPath path(*alignment);
    return draw3D(path, from, to, viewResolution());
}

void ProfAlignQV::CreateSegment() {
    const int n = PVIElements().GetCount();
    AlignmentQV* alignment = GetAlignment();
    NDCModel* model = CMapServices::Current().GetMapModel();
    if (n < 2 || !alignment || !model) return;
    if (getNDCkey() == 0) CreateNDCSegment(getName());
    if (getNDCkey() == 0) return;
    PlanPath path(*alignment);
    const int steps = viewResolution();
    plg::OpenSegmentByKey(getNDCkey());
    // Empties the segment before drawing, so a repeated call replaces the line instead of adding a
    // second one.
    plg::FlushContents(".", "geometry");
    plg::SetSelectability("everything=off");
    for (int q = 0; q + 1 < n; ++q) {
        const int r = q + 1;
        double from = dist(q, path.origin);
        if (at(q)->getType() != kPVI) {
            const double half = curveLength(q) / 2;
            draw3D(path, from - half, from + half, steps);
            // The grade line starts where the curve just drawn ends.
            from += half;
        }
        double to = dist(r, path.origin) - (at(r)->getType() != kPVI ? curveLength(r) / 2 : 0.0);
        // A profile may run past its alignment. The last sample would then have no plan position
        // and the line would stop up to a step short; with an alignment of 500 and a profile to
        // 505 it is drawn to 500.
        to = std::min(to, path.Length());
        draw3D(path, from, to, steps);
        // Marks both ends of the grade line, which are the grade breaks or the places where curves
        // begin and end.
        for (double end : {from, to}) {
            Pnt p;
            if (path.PointAt(end, &p) && elevationAt(end, path.origin, path.pair, &p.elev))
                model->InsertMarker(p.east, p.north, p.elev, 1);
        }
    }
    plg::CloseSegment();
}

void ProfAlignQV::OnEndElement() {
    if (!loadNDC() || isLoadedNDC()) return;
    CreateSegment();
    // Runs even when CreateSegment returned early without drawing.
    setNDC();
}

void ProfAlignQV::getHUDInfo(CString& text) const {
    // The parent adds its text first, so the alignment's own label and name come last.
    if (getParent()) getParent()->getHUDInfo(text);
    text += CString(CLoadStr(kTextVerticalAlignment)) + getName();
}
