// Figure linework of the map model: arcs about a centre node, arcs through a node, smooth runs and
// arcs inked by stations. In breakline mode the same pieces go to the surface library as points.
#include "program/drawing/NDCModel.h"

#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/computation/spline.h"
#include "shared-library/computation/stacalc.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

#include <cmath>

namespace {

constexpr double kShortestArc = 0.001;
constexpr double kCollinearDegrees = 0.001;

double orZero(double v) {
    return v == NDCModel::kUndefined ? 0.0 : v;
}

// The point `through` mirrored through `at`, in ground distance.
Pnt reflect(const Pnt& through, const Pnt& at) {
    // Travelling on from `at` by the same azimuth and distance mirrors (0, 0) through (10, 0) to
    // (20, 0). Both calls use the same scale factor, so it cancels out.
    Pnt out = at;
    dcalc_trav(&at, azm(&through, &at), dist(&through, &at, cogo_scaleFactor()), &out, cogo_scaleFactor());
    return out;
}

bool isClosed(const SegmentPnt* node) {
    return node->owner && node->owner->closed && node->owner->firstNode;
}

const SegmentPnt* lastNode(const FigInfo* figure) {
    const SegmentPnt* node = figure->firstNode;
    while (node && node->next)
        node = node->next;
    return node;
}

} // namespace

NDCModel::Key NDCModel::InsertFigureArc(const SegmentPnt* start, int* direction) {
    const SegmentPnt* centre = start ? start->next : nullptr;
    const SegmentPnt* end = centre ? centre->next : nullptr;
    if (!end) return 0;
    // The nodes are read as start, centre, end; the centre's node type selects the long way round.
    const int longArc = centre->nodeType == SegmentPnt::kArcCentreLong ? 1 : 0;
    // This loads the arc as the current station element, which the stacalc calls below and
    // InsertArcByStations read. It must succeed before any of them runs.
    if (!stacalc_initWithPnts(1, longArc, 0.0, &start->pnt, nullptr, &centre->pnt, nullptr, &end->pnt))
        return 0;
    const double endStation = stacalc_getEndStation();
    // In this mode the arc is inked by stations and direction stays as the caller set it.
    if (breaklineMode_ == 1) {
        newBreakline_ = 1;
        return InsertArcByStations(0.0, endStation);
    }
    Pnt middle;
    stacalc_xy(endStation / 2.0, 0.0, &middle);
    // An undefined elevation would otherwise drag the middle far below the ends.
    middle.elev = (orZero(start->pnt.elev) + orZero(end->pnt.elev)) / 2.0;
    if (direction) *direction = GetArcDirection(&start->pnt, &end->pnt, &middle);
    return InsertArcThroughPnts(&start->pnt, &middle, &end->pnt);
}

NDCModel::Key NDCModel::InsertFigureCurve(const SegmentPnt* start, int* direction) {
    const SegmentPnt* onArc = start ? start->next : nullptr;
    const SegmentPnt* end = onArc ? onArc->next : nullptr;
    if (!end) return 0;
    const Pnt& a = start->pnt;
    const Pnt& b = onArc->pnt;
    const Pnt& c = end->pnt;
    if (breaklineMode_ == 1) {
        newBreakline_ = 1;
        if (!stacalc_initWithPnts(2, 0, 0.0, &a, nullptr, &b, nullptr, &c)) return 0;
        return InsertArcByStations(0.0, stacalc_getEndStation());
    }
    // Collinear points turn to neither side, so direction is left untouched: bearings of 45 and
    // 45.0005 count as straight. Callers need to give it a value beforehand.
    const bool straight = std::fabs(azm(&b, &c) - azm(&a, &b)) < kCollinearDegrees;
    if (direction && !straight) *direction = GetArcDirection(&a, &c, &b);
    return InsertArcThroughPnts(&a, &b, &c);
}

NDCModel::Key NDCModel::InsertFigureSpline(const SegmentPnt* start) {
    const SegmentPnt* n1 = start ? start->next : nullptr;
    if (!n1) return 0;
    const SegmentPnt* n2 = n1->next;
    if (!n2) return InsertLine(&start->pnt, &n1->pnt, 1);
    if (breaklineMode_ == 1)
        newBreakline_ = 1;
    else
        RestartInk();

    const bool closed = isClosed(start);
    // A piece joins p[1] to p[2], while p[0] and p[3] are the neighbours that shape its ends. The
    // window moves on one node per piece: A, B, C, D with C smooth draws A to B, B to C and C to
    // D.
    Pnt p[4];
    p[1] = start->pnt;
    p[2] = n1->pnt;
    p[3] = n2->pnt;
    const SegmentPnt* last = closed ? lastNode(start->owner) : nullptr;
    // The first piece has no node before it. A closed figure takes the one before its last node;
    // an open one mirrors the second node through the first.
    p[0] = last && last->prev ? last->prev->pnt : reflect(p[2], p[1]);
    Key key = InsertSplinePiece(p[0], p[1], p[2], p[3], 1);

    auto shiftWindow = [&p] {
        p[0] = p[1];
        p[1] = p[2];
        p[2] = p[3];
    };
    const SegmentPnt* node = n2;
    while (node->next && node->nodeType == SegmentPnt::kSmooth) {
        shiftWindow();
        p[3] = node->next->pnt;
        // The previous piece already inked this starting node, hence the 0.
        key = InsertSplinePiece(p[0], p[1], p[2], p[3], 0);
        node = node->next;
    }
    // After this shift p[1] and p[2] are the run's last two nodes. The neighbour beyond them is
    // the closed figure's second node, or else p[1] mirrored through p[2].
    shiftWindow();
    const SegmentPnt* second = closed ? start->owner->firstNode->next : nullptr;
    p[3] = second ? second->pnt : reflect(p[1], p[2]);
    key = InsertSplinePiece(p[0], p[1], p[2], p[3], 0);
    if (breaklineMode_ != 1) SetVisibility("edges=on,markers=on");
    return key;
}

NDCModel::Key NDCModel::InsertSplinePiece(const Pnt& before, const Pnt& from, const Pnt& to, const Pnt& after,
                                          int first) {
    if (first == 1) InkPnt(&from, 1);
    spline_init(&before, &from, &to, &after, double(curveResolution_));
    double e = 0, n = 0, z = 0;
    while (spline_getNextXY(&e, &n, &z))
        InkPoint(e, n, z, 1);
    // The node itself is inked last, so the piece ends exactly on it whatever the final spline
    // step gave.
    return InkPnt(&to, 1);
}

NDCModel::Key NDCModel::InsertArcByStations(double startStation, double endStation) {
    // Works on the element loaded by the latest stacalc_initWithPnts, so callers must do that
    // first. The division below cannot meet zero, because SetCurveResolution replaces values under
    // 1 by 10.
    if (std::fabs(endStation - startStation) < kShortestArc) return 0;
    const double step = (endStation - startStation) / curveResolution_;
    if (breaklineMode_ == 1)
        newBreakline_ = 1;
    else
        RestartInk();
    // Stations by index, so that rounding adds no extra step before the end.
    for (int i = 0; i < curveResolution_; ++i) {
        Pnt at;
        at.elev = 0.0;
        stacalc_xy(startStation + i * step, 0.0, &at);
        InkPnt(&at, 1);
    }
    Pnt end;
    end.elev = 0.0;
    stacalc_xy(endStation, 0.0, &end);
    return InkPnt(&end, 1);
}
