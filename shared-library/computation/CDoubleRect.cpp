/*
 * Keeps a rectangle's sides in order and cuts a line at its border. The four-side constructor and
 * SetRect go through Normalize; the sides are public, so code that changes them directly must call
 * it again. SnapLineToEdge takes the corners from GetCornerPnts, intersects the line with the four
 * border lines, keeps the crossings that PtInRect accepts and has ComputeElev give their height
 * above the start.
 */
#include "shared-library/computation/CDoubleRect.h"

#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/computation/intersect.h"

#include <cmath>
#include <utility>

namespace {

constexpr double kTolerance = 1e-12;
// Looser than kTolerance, because a computed crossing carries rounding error and must still count
// as lying on the border.
constexpr double kInsideTolerance = 0.0001;

bool within(double a, double b) {
    return std::fabs(a - b) <= kTolerance;
}

bool clearlyLess(double a, double b) {
    return a - b < -kTolerance;
}

} // namespace

CDoubleRect::CDoubleRect()
    : left(UNDEFINED_VALUE), top(UNDEFINED_VALUE), right(UNDEFINED_VALUE), bottom(UNDEFINED_VALUE) {}

CDoubleRect::CDoubleRect(double l, double t, double r, double b) : left(l), top(t), right(r), bottom(b) {
    Normalize();
}

int CDoubleRect::Normalize() {
    if (clearlyLess(right, left)) std::swap(left, right);
    if (clearlyLess(top, bottom)) std::swap(top, bottom);
    return IsValid();
}

int CDoubleRect::IsValid() const {
    if (within(right, left) || within(top, bottom)) return 0;
    // The isfinite test is needed beside the comparisons: a NaN side makes them all false and
    // would otherwise pass as valid.
    for (double side : {right, left, bottom, top})
        if (within(side, UNDEFINED_VALUE) || !std::isfinite(side)) return 0;
    return 1;
}

int CDoubleRect::SetRect(double l, double t, double r, double b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
    return Normalize();
}

int CDoubleRect::GetCornerPnts(Pnt* topLeft, Pnt* topRight, Pnt* bottomRight, Pnt* bottomLeft) const {
    if (!IsValid()) return 0;
    if (topLeft) topLeft->SetCoords(left, top, 0.0);
    if (topRight) topRight->SetCoords(right, top, 0.0);
    if (bottomRight) bottomRight->SetCoords(right, bottom, 0.0);
    if (bottomLeft) bottomLeft->SetCoords(left, bottom, 0.0);
    return 1;
}

int CDoubleRect::PtInRect(const Pnt* p) const {
    if (!p) return 0;
    if (p->north - top > kInsideTolerance || bottom - p->north > kInsideTolerance) return 0;
    if (left - p->east > kInsideTolerance || p->east - right > kInsideTolerance) return 0;
    return 1;
}

int CDoubleRect::SnapLineToEdge(const Pnt* p1, const Pnt* p2, Pnt* first, Pnt* second) const {
    Pnt topLeft, topRight, bottomRight, bottomLeft;
    if (!p1 || !p2 || !first || !second) return 0;
    if (!GetCornerPnts(&topLeft, &topRight, &bottomRight, &bottomLeft)) return 0;
    if (p1->CompareCoords(*p2, kTolerance)) return 0;

    // The western point becomes the start whatever the order of the arguments; with equal eastings
    // p1 stays the start.
    const bool p1West = !(p1->east - p2->east > kTolerance);
    const Pnt* start = p1West ? p1 : p2;
    const Pnt* end = p1West ? p2 : p1;
    const double lineAz = azm(p1, p2);

    struct Border {
        const Pnt* through;
        double azimuth;
    };
    // The borders are tried in the order west, north, east, south, and this order decides which
    // crossing is returned as first.
    const Border borders[] = {{&bottomLeft, 0.0}, {&topLeft, 90.0}, {&bottomRight, 0.0}, {&bottomLeft, 90.0}};
    int accepted = 0;
    for (const Border& border : borders) {
        Pnt crossing, unused;
        if (intersect(start, border.through, 1, &crossing, &unused, lineAz, border.azimuth,
                      cogo_scaleFactor()) == 0)
            continue;
        // The extended borders are also met outside the rectangle. In a square from 0 to 10, the
        // line north = east - 5 meets west at (0, -5) and north at (15, 10), both dropped, then
        // east at (10, 5) and south at (5, 0), both kept.
        if (!PtInRect(&crossing)) continue;
        Pnt* out = accepted == 0 ? first : second;
        *out = crossing;
        // Both line ends are read here after an output has been written, so first and second must
        // not be the same objects as p1 or p2.
        out->elev = start->elev + ComputeElev(&crossing, start, end);
        if (++accepted == 2) return 1;
    }
    return 0;
}

double CDoubleRect::ComputeElev(const Pnt* a, const Pnt* start, const Pnt* end) const {
    const double length = dist(start, end, cogo_scaleFactor());
    if (!(length > 0.0)) return 0.0;
    // With start (0, 0, 10), end (10, 0, 20) and scale factor 1, a point at east 15 gets 15. One
    // at east -5 gets 5, which has to be negated below because a distance carries no sign.
    const double rise = dist(start, a, cogo_scaleFactor()) * (end->elev - start->elev) / length;
    // Behind the start when the point lies against the line's direction; this also holds for a
    // line of constant easting.
    const double along = (a->east - start->east) * (end->east - start->east) +
                         (a->north - start->north) * (end->north - start->north);
    return along < -kTolerance ? -rise : rise;
}
