/*
 * Draws a circular curve as an arc through three points. The model holds start, end, centre and
 * rotation, so MiddlePoint works out the third point and CreateSegment passes all three to the map
 * model. Redraw runs CreateSegment again through ElementSegment.
 */
#include "program/projectmodel/CurveQV.h"

#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCModel.h"
#include "program/projectmodel/ElementSegment.h"
#include "program/projectmodel/GridDistances.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/PointUnits.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/model/Center.h"
#include "shared-library/model/End.h"
#include "shared-library/model/Start.h"

#include <cmath>

namespace {
constexpr unsigned kTextCurveInfo = 27732;
constexpr int kClockwise = 1;
constexpr int kCounterClockwise = 2;
} // namespace

int CurveQV::MiddlePoint(Pnt* middle) const {
    const Pnt s = pntOf(getStart()), t = pntOf(getEnd()), c = pntOf(getCenter());
    if (!crds_xyDefined(&s) || !crds_xyDefined(&t) || !crds_xyDefined(&c)) return 0;
    if (t.east == c.east && t.north == c.north) return 0;
    GridDistances grid;
    // The line from start to the arc's middle leaves the chord by a quarter of the sweep and is
    // half the chord over the cosine of that angle long. A clockwise quarter circle of radius 100
    // has a chord of 141.42, so the middle lies 22.5 degrees off it at 70.71 / cos 22.5 = 76.54.
    const double chord = dist(&s, &t, kUnscaled), z = azm(&s, &t);
    double sweep = 0.0, azimuth = 0.0;
    if (getRot() == kClockwise) {
        sweep = normang(difazm(azm(&c, &s), azm(&c, &t)));
        azimuth = z - sweep / 4;
    } else if (getRot() == kCounterClockwise) {
        sweep = normang(difazm(azm(&c, &t), azm(&c, &s)));
        azimuth = z + sweep / 4;
    }
    Pnt m;
    // The sweep is in degrees; times pi / 720 it is a quarter of itself in radians.
    dcalc_trav(&s, azimuth, chord / 2 / std::cos(sweep * angles::kPi / 720.0), &m, kUnscaled);
    // Start and end at one point give a chord of 0, which puts the middle on the start and leaves
    // no arc to draw.
    if (m.east == s.east && m.north == s.north) return 0;
    *middle = m;
    return 1;
}

long CurveQV::CreateSegment() {
    NDCModel* model = CMapServices::Current().GetMapModel();
    Pnt middle;
    if (!model || !MiddlePoint(&middle)) return 0;
    const Pnt s = pntOf(getStart()), t = pntOf(getEnd());
    return model->InsertArcThroughPnts(&s, &middle, &t);
}

void CurveQV::Redraw() {
    ElementSegment::Rebuild(*this, [this] { CreateSegment(); });
}

void CurveQV::FinishElement() {
    ElementSegment::Finish(*this);
}

void CurveQV::getHUDInfo(CString& text) const {
    if (getParent()) getParent()->getHUDInfo(text);
    text += CString(CLoadStr(kTextCurveInfo));
}
