/*
 * Works out positions on a straight element from its two ends, moves those ends, and hands the
 * line to the map. The measuring methods work on points taken from the ends through pntOf and
 * report failure as 0. SetPoints goes from the ends to length and direction, while SetStart and
 * UpdateEnd go the other way and derive the end from start, direction and length. Redraw reaches
 * the map through CreateSegment, which it hands to ElementSegment::Rebuild inside a callback.
 */
#include "program/projectmodel/LineQV.h"

#include "outside/plgraphics/Graphics.h"
#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCModel.h"
#include "program/projectmodel/ElementSegment.h"
#include "program/projectmodel/GridDistances.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/PointUnits.h"
#include "shared-library/computation/Tolerance.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/computation/intersect.h"
#include "shared-library/computation/stacalc.h"
#include "shared-library/computation/stacalcLine.h"
#include "shared-library/model/End.h"
#include "shared-library/model/SegmentPnt.h"
#include "shared-library/model/Start.h"

#include <cmath>

namespace {
constexpr unsigned kTextLineInfo = 27895;
constexpr double kWithinTol = 0.0001;
} // namespace

int LineQV::getPntAtDistanceOffset(Pnt* result, double distance, double offset) {
    const Pnt start = pntOf(getStart()), end = pntOf(getEnd());
    // A line of no length has no direction to measure along.
    if (!result || !crds_xyDefined(&start) || !crds_xyDefined(&end) || cogoCalc_samePnts(&start, &end))
        return 0;
    GridDistances grid;
    Pnt point;
    stacalc_lineXYZ(distance, offset, &start, &end, &point);
    const double length = dist(&start, &end, kUnscaled);
    double z = UNDEFINED_VALUE;
    // The elevation is graded by the share of the length covered: ends at 100 and 110 over a
    // length of 50 give 104 at distance 20. A distance past the end extrapolates at the same
    // grade, and the offset has no influence. Unless both ends have an elevation, z stays
    // undefined.
    if (defined(start.elev) && defined(end.elev))
        z = length > 0 ? start.elev + distance / length * (end.elev - start.elev) : start.elev;
    result->SetCoords(point.east, point.north, z);
    return 1;
}

int LineQV::getDistanceOffsetAtPnt(double* distance, double* offset, double easting, double northing) {
    const Pnt start = pntOf(getStart()), end = pntOf(getEnd());
    GridDistances grid;
    // stacalc_staoff is given no line, so it depends on this call having set one up first. When
    // this fails, distance and offset are not written.
    if (!stacalc_initWithPnts(0, 0, 0.0, &start, nullptr, nullptr, nullptr, &end)) return 0;
    const Pnt point(easting, northing, UNDEFINED_VALUE);
    return stacalc_staoff(&point, distance, offset);
}

int LineQV::IntersectWithBearing(const Pnt& from, double azimuth, Pnt* intersection, Pnt* second) {
    Pnt start = pntOf(getStart()), end = pntOf(getEnd());
    if (!intersection || !crds_xyDefined(&start) || !crds_xyDefined(&end)) return 0;
    GridDistances grid;
    Pnt other;
    if (!intersect(&start, &from, 1, intersection, second ? second : &other, azm(&start, &end), azimuth,
                   cogo_scaleFactor()))
        return 0;
    const double whole = dist(&start, &end, kUnscaled);
    // The crossing is found from bearings, so it can lie beyond the ends. It counts as within when
    // its distances to both ends add up to no more than the length: on a line of 10, 4 + 6 passes
    // but 12 + 2 does not. The point stays in intersection even when this test gives 0.
    return whole + kWithinTol >= dist(&start, intersection, kUnscaled) + dist(intersection, &end, kUnscaled)
               ? 1
               : 0;
}

double LineQV::SetPoints(const Pnt& start, const Pnt& end) {
    Start s;
    s.setEasting(start.east);
    s.setNorthing(start.north);
    s.setElevation(start.elev);
    End e;
    e.setEasting(end.east);
    e.setNorthing(end.north);
    e.setElevation(end.elev);
    setStart(&s);
    setEnd(&e);
    setStaStart(0.0);
    UpdateLengthAndDir();
    return getLength();
}

void LineQV::SetStart(const PointType* from, double direction, int setDirection) {
    Start* start = getStart();
    if (!start) return;
    if (from && !from->getPntRef().IsEmpty()) {
        start->setPntRef(from->getPntRef());
    } else if (from) {
        // An undefined coordinate leaves the start's present value in place, so a partly known
        // point moves the start only partly.
        if (defined(from->getEasting())) start->setEasting(from->getEasting());
        if (defined(from->getNorthing())) start->setNorthing(from->getNorthing());
        if (defined(from->getElevation())) start->setElevation(from->getElevation());
    }
    // UpdateEnd reads the direction back, so it has to be set first.
    if (setDirection == 1) setDir(direction);
    UpdateEnd();
}

void LineQV::UpdateEnd() {
    Start* start = getStart();
    End* end = getEnd();
    if (!start || !end || !hasValue_Length()) return;
    // The direction is in degrees clockwise from north, hence cosine for the northing and sine for
    // the easting: direction 90 and length 10 put the end 10 east of the start. The end's
    // elevation is not touched.
    const double a = getDir() * angles::kRadiansPerDegree, length = getLength();
    end->setNorthing(start->getNorthing() + std::cos(a) * length);
    end->setEasting(start->getEasting() + std::sin(a) * length);
}

SegmentPnt* LineQV::GetSegment() const {
    auto* first = new SegmentPnt();
    auto* second = new SegmentPnt();
    const Pnt a = pntOf(getStart()), b = pntOf(getEnd());
    first->pnt.SetCoords(a.east, a.north, a.elev);
    second->pnt.SetCoords(b.east, b.north, b.elev);
    first->nodeType = second->nodeType = SegmentPnt::kStraight;
    first->next = second;
    second->prev = first;
    return first;
}

long LineQV::CreateSegment() {
    const Pnt a = pntOf(getStart()), b = pntOf(getEnd());
    NDCModel* model = CMapServices::Current().GetMapModel();
    if (!model || !crds_xyDefined(&a) || !crds_xyDefined(&b) || cogoCalc_samePnts(&a, &b)) return 0;
    return model->InsertLine(&a, &b, 1);
}

void LineQV::Redraw() {
    if (!getStart() || !getEnd()) return;
    ElementSegment::Rebuild(*this, [this] {
        plg::SetTextAlignment("<^");
        CreateSegment();
    });
}

void LineQV::FinishElement() {
    ElementSegment::Finish(*this);
}

void LineQV::getHUDInfo(CString& text) const {
    if (getParent()) getParent()->getHUDInfo(text);
    CString own;
    own.Format(CString(CLoadStr(kTextLineInfo)).GetString(), const_cast<LineQV*>(this)->getLength());
    text += own;
}
