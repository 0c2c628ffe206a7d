/*
 * Computes a transition spiral as a polyline and inks it into the open graphics segment.
 * DrawnPoints works from the end with the infinite radius, where the curve is tangent, towards the
 * end with the finite one; CreateSegment inks its points, and Redraw runs that inside a rebuild of
 * the element's segment.
 */
#include "program/projectmodel/SpiralQV.h"

#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCModel.h"
#include "program/projectmodel/ElementSegment.h"
#include "program/projectmodel/GridDistances.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/PointUnits.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/model/End.h"
#include "shared-library/model/POI.h"
#include "shared-library/model/Start.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr unsigned kTextSpiralInfo = 27949;
constexpr int kClockwise = 1;
constexpr int kCounterClockwise = 2;
constexpr int kSeriesTerms = 8;
constexpr int kDefaultResolution = 10;
constexpr int kMaxResolution = 96;

int viewResolution() {
    NDCModel* model = CMapServices::Current().GetMapModel();
    // The lower bound of 1 keeps the step length in DrawnPoints from dividing by zero.
    return std::clamp(model ? model->GetCurveResolution() : kDefaultResolution, 1, kMaxResolution);
}
} // namespace

std::vector<Pnt> SpiralQV::DrawnPoints() const {
    auto& self = const_cast<SpiralQV&>(*this);
    const bool startInfinite = radiusStartIsInfinite(), endInfinite = radiusEndIsInfinite();
    const double length = self.getLength();
    // The finite radius must be usable: a radius of 0 would divide by zero below.
    const double R = startInfinite ? getRadiusEnd() : getRadiusStart();
    if (startInfinite == endInfinite || length == 0 || R == 0) return {};
    const Pnt start = pntOf(getStart()), end = pntOf(getEnd()), pi = pntOf(getPI());
    if (!crds_xyDefined(&start) || !crds_xyDefined(&end) || !crds_xyDefined(&pi)) return {};
    GridDistances grid;
    const Pnt& tangent = startInfinite ? start : end;
    const double base = azm(&tangent, &pi);
    const double step = length / viewResolution();
    std::vector<Pnt> points{tangent};
    // Stopping half a step short keeps rounding from adding a point on top of the exact end point.
    // Length 50 at resolution 10 gives s = 5 to 45, so 11 points with both ends.
    for (double s = step; s < length - step / 2; s += step) {
        // The radius shrinks in inverse proportion to the distance s from the tangent end. With R
        // = 100, length 50 and s = 25, r is 200 and theta, s / (2r) in degrees, about 3.58.
        const double r = R * length / s;
        const double theta = 90.0 * s / (angles::kPi * r);
        const double x = SpiralStationX(s, theta, kSeriesTerms), y = SpiralStationY(s, theta, kSeriesTerms);
        double phi = std::atan(y / x) * 180.0 / angles::kPi;
        // Walked backwards from the end, the curve bends to the other side.
        if (!startInfinite) phi = -phi;
        double azimuth = phi;
        if (getRot() == kClockwise) azimuth = base + phi;
        if (getRot() == kCounterClockwise) azimuth = base - phi;
        Pnt p;
        dcalc_trav(&tangent, azimuth, std::sqrt(x * x + y * y), &p, kUnscaled);
        points.push_back(p);
    }
    points.push_back(startInfinite ? end : start);
    return points;
}

long SpiralQV::CreateSegment() {
    NDCModel* model = CMapServices::Current().GetMapModel();
    const std::vector<Pnt> points = DrawnPoints();
    if (!model || points.empty()) return 0;
    model->RestartInk();
    long key = 0;
    // Points are inked singly, and the last nonzero key is the one returned.
    for (const Pnt& p : points)
        if (const long k = model->InkPnt(&p, 1)) key = k;
    return key;
}

void SpiralQV::Redraw() {
    // With any of the three points absent, the existing segment is left as it is.
    if (!getStart() || !getEnd() || !getPI()) return;
    ElementSegment::Rebuild(*this, [this] { CreateSegment(); });
}

void SpiralQV::FinishElement() {
    ElementSegment::Finish(*this);
}

void SpiralQV::getHUDInfo(CString& text) const {
    if (getParent()) getParent()->getHUDInfo(text);
    text += CString(CLoadStr(kTextSpiralInfo));
}
