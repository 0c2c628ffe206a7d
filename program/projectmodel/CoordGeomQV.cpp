/*
 * Turns figure vertices and points into the lines and arcs of an alignment, and the elements back
 * into project points and a figure. BuildFromFigure walks a vertex chain and hands each piece to
 * the AddLine and AddArc methods, which append to GeomList(); ToFigure, CopyFrom and DrawElements
 * work through such a list in order. CopyFrom makes elements of the project classes, the kind
 * DrawElements looks for. A line's station comes from the list as it stands, so elements must be
 * added in the order they run.
 */
#include "program/projectmodel/CoordGeomQV.h"

#include "program/projectmodel/CDesignFigureServices.h"
#include "program/projectmodel/ChainQV.h"
#include "program/projectmodel/CurveQV.h"
#include "program/projectmodel/GridDistances.h"
#include "program/projectmodel/LineQV.h"
#include "program/projectmodel/SpiralQV.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/c3ptc.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/model/Alignment.h"
#include "shared-library/model/ObjectCollection.h"
#include "shared-library/model/SegmentPnt.h"

#include <cmath>
#include <memory>

namespace {
constexpr int kClockwise = 1;
constexpr int kCounterClockwise = 2;
constexpr double kSamePoint = 1e-5;
} // namespace

// Goes up two levels, collection then alignment, and checks the type at each, so a list held
// anywhere else gives null.
Alignment* CoordGeomQV::GetAlignmentFromParent() const {
    Object* collection = getParent();
    if (!collection || collection->getType() != kCoordgeomCollection) return nullptr;
    Object* owner = collection->getParent();
    return owner && owner->getType() == kAlignment ? dynamic_cast<Alignment*>(owner) : nullptr;
}

double CoordGeomQV::NextLineStation() const {
    const int count = GeomList().GetCount();
    if (count == 0) return 0.0;
    // The new line starts where the elements present end.
    return GetAlignmentFromParent() ? getLength() : 0.0;
}

void CoordGeomQV::AddLine(const Pnt& start, const Pnt& end) {
    auto* line = new LineQV(this);
    line->SetPoints(start, end);
    // Must come before AddTail, because the station is the length of the elements already in the
    // list.
    line->setStaStart(NextLineStation());
    GeomList().AddTail(line);
}

void CoordGeomQV::AddArcByCentre(const Pnt& start, const Pnt& centre, const Pnt& end, int major) {
    // Shifting the azimuth difference by 180 lets the shorter way round decide the turn. Start at
    // 0 and end at 90 give t = 270, clockwise; start at 0 and end at 270 give 450, brought back to
    // 90, counter-clockwise. A half circle gives 0, counter-clockwise.
    double t = azm(&centre, &end) - azm(&centre, &start) + 180.0;
    if (t >= 360.0) t -= 360.0;
    if (t < 0.0) t += 360.0;
    bool clockwise = t >= 180.0;
    if (major) clockwise = !clockwise;
    auto* curve = new CurveQV(this);
    curve->Init(&start, &centre, &end, clockwise ? kClockwise : kCounterClockwise);
    GeomList().AddTail(curve);
}

void CoordGeomQV::AddArcThroughPoint(const Pnt& start, const Pnt& onArc, const Pnt& end) {
    Pnt centre;
    if (!tsc3ptc_calc3PntCurve(0, &start, &onArc, &end, &centre)) return;
    // Each comparison votes on the turn, but the jump from 360 to 0 at north can spoil one. North
    // lies inside at most one angle of the triangle, so the majority holds. South, west, north on
    // a circle runs clockwise: 315 > 0 gives one false vote, the other two give none, and the
    // result stays clockwise.
    const int votes = (azm(&start, &onArc) > azm(&start, &end) ? 1 : 0) +
                      (azm(&end, &onArc) < azm(&end, &start) ? 1 : 0) +
                      (azm(&onArc, &start) < azm(&onArc, &end) ? 1 : 0);
    auto* curve = new CurveQV(this);
    curve->Init(&start, &centre, &end, votes < 2 ? kClockwise : kCounterClockwise);
    GeomList().AddTail(curve);
}

void CoordGeomQV::BuildFromFigure(const SegmentPnt* first) {
    const SegmentPnt* v = first;
    while (v) {
        const SegmentPnt* w = v->next;
        // A piece can start only at a straight or smooth vertex that has a successor; others are
        // stepped over.
        if ((v->nodeType != SegmentPnt::kStraight && v->nodeType != SegmentPnt::kSmooth) || !w) {
            v = w;
            continue;
        }
        const SegmentPnt* u = w->next;
        switch (w->nodeType) {
        case SegmentPnt::kSmooth:
            // A spline run gives no elements; the walk goes on after it.
            if (u) {
                while (w && w->nodeType == SegmentPnt::kSmooth)
                    w = w->next;
                // The walk resumes at the first vertex past the run, so the stretch leading up to
                // it gives no line either.
                v = w;
                continue;
            }
            break;
        case SegmentPnt::kStraight:
            AddLine(v->pnt, w->pnt);
            break;
        case SegmentPnt::kArcCentreShort:
        case SegmentPnt::kArcCentreLong:
            if (!u) {
                AddLine(v->pnt, w->pnt);
                break;
            }
            AddArcByCentre(v->pnt, w->pnt, u->pnt, w->nodeType == SegmentPnt::kArcCentreLong);
            // The arc used three vertices; its end is also the start of the next piece.
            v = u;
            continue;
        case SegmentPnt::kPointOnArc:
            if (!u) {
                AddLine(v->pnt, w->pnt);
                break;
            }
            AddArcThroughPoint(v->pnt, w->pnt, u->pnt);
            v = u;
            continue;
        default:
            break;
        }
        v = w;
    }
}

FigInfo* CoordGeomQV::ToFigure(int withoutFigure) {
    CDesignFigureServices& store = CDesignFigureServices::Current();
    FigInfo* figure = nullptr;
    Pnt last;
    bool haveLast = false;
    ObjectCollection& list = GeomList();
    for (int i = 0; i < list.GetCount(); ++i) {
        Object* element = list.GetAt(i);
        SegmentPnt* vertices = nullptr;
        if (auto* curve = dynamic_cast<Curve*>(element)) vertices = curve->getSegment(nullptr);
        if (auto* line = dynamic_cast<LineQV*>(element)) vertices = line->GetSegment();
        int index = 0;
        for (SegmentPnt* v = vertices; v; ++index) {
            // The vertex chain is owned here: each node is freed at the end of its pass, also on
            // continue, so the next pointer is read first.
            std::unique_ptr<SegmentPnt> node(v);
            v = v->next;
            const bool repeated = haveLast && std::fabs(node->pnt.east - last.east) <= kSamePoint &&
                                  std::fabs(node->pnt.north - last.north) <= kSamePoint;
            // Neighbouring elements share a joint, which is stored once: lines A-B and B-C give A,
            // B, C. The index still advances, so an arc's centre stays at index 1.
            if (index == 0 && repeated) continue;
            Pnt point = node->pnt;
            if (!store.StoreAtPosition(point, CString())) continue;
            last = point;
            haveLast = true;
            if (withoutFigure) continue;
            const bool centre = index == 1 && node->nodeType != SegmentPnt::kStraight;
            figure = store.AddPoint(
                point, centre ? CDesignFigureServices::kCentreArc : CDesignFigureServices::kStraight, figure);
        }
    }
    if (figure) store.SaveFigure(figure, 0);
    return figure;
}

void CoordGeomQV::CopyFrom(const CoordGeom& other) {
    if (other.hasValue_Desc()) setDesc(other.getDesc());
    if (other.hasValue_Name()) setName(other.getName());
    if (other.hasValue_State()) setState(other.getState());
    ObjectCollection& list = GeomList();
    // The old elements are freed before the other list is read, so other must not be this same
    // list.
    list.DeleteContents();
    const ObjectCollection& from = other.GeomList();
    for (int i = 0; i < from.GetCount(); ++i) {
        const Object* element = from.GetAt(i);
        Object* copy = nullptr;
        if (auto* chain = dynamic_cast<const Chain*>(element))
            copy = new ChainQV(*chain);
        else if (auto* spiral = dynamic_cast<const Spiral*>(element))
            copy = new SpiralQV(*spiral);
        else if (auto* curve = dynamic_cast<const Curve*>(element))
            copy = new CurveQV(*curve);
        else if (auto* line = dynamic_cast<const Line*>(element))
            copy = new LineQV(*line);
        if (!copy) continue;
        copy->setParent(this);
        list.AddTail(copy);
    }
}

void CoordGeomQV::DrawElements() {
    ObjectCollection& list = GeomList();
    for (int i = 0; i < list.GetCount(); ++i) {
        Object* element = list.GetAt(i);
        if (auto* spiral = dynamic_cast<SpiralQV*>(element))
            spiral->CreateSegment();
        else if (auto* curve = dynamic_cast<CurveQV*>(element))
            curve->CreateSegment();
        else if (auto* line = dynamic_cast<LineQV*>(element))
            line->CreateSegment();
    }
}
