// The report of one figure segment that the line command bar shows.
#include "program/points/CFigures.h"
#include "shared-library/computation/AngleConstants.h"

#include "program/points/CFigureServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Tolerance.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/computation/stacalc.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

#include <cmath>
#include <numbers>

namespace {

constexpr UINT kTextCircle = 16255;
constexpr UINT kTextLine = 22271;
constexpr UINT kTextNotAvailable = 22275;

constexpr const wchar_t* kCrLf = L"\r\n";
constexpr int kDrawingLayerFigure = 6;
constexpr int kCircleCentre = 7;
constexpr int kMetres = 2;
// One over 43560, the number of square feet in an acre.
constexpr double kAcresPerSquareFoot = 0.00002295684113865932;

// The texts of an arc report: turning right or left, the ids line (without and with ids), the
// length, radius and height difference captions.
struct ArcTexts {
    UINT turnsLeft, turnsRight, noIds, ids, length, radius, height;
};
constexpr ArcTexts kCentreArcTexts{22261, 22262, 22263, 22264, 22265, 22266, 22267};
constexpr ArcTexts kPointArcTexts{22254, 22255, 22256, 22257, 22258, 22259, 22260};

// The arguments go on to Format as they are, so their number, order and types must fit the
// placeholders of the text with this id. Strings are therefore passed as GetString() pointers, not
// as CString objects.
CString formatted(UINT id, auto... args) {
    CString text;
    text.Format(CLoadStr(id), args...);
    return text;
}

const wchar_t* idOf(const SegmentPnt* v) {
    return v->pnt.idTxt.GetString();
}

// Describes the line from v to n. The length is read from the stacalc state, so InitSegmentCalc
// must have run for this segment first, as GetSegmentInfo does; the direction and the height part
// are worked out from the two points.
void lineReport(CString& t, const FigInfo* figure, const SegmentPnt* v, const SegmentPnt* n) {
    CFigureServices& s = CFigureServices::Current();
    t = figure->figType == kDrawingLayerFigure ? CString(CLoadStr(kTextLine))
                                               : formatted(22272, idOf(v), idOf(n));
    t += formatted(22273, s.FormatLength(stacalc_getTotallen()).GetString(),
                   s.FormatAngle(azm(&v->pnt, &n->pnt)).GetString());
    t += kCrLf;
    // Slope length, grade and height difference need both elevations; if one is undefined, the
    // report ends after the length and direction.
    if (!defined(v->pnt.elev) || !defined(n->pnt.elev)) return;
    const double d = dist(&v->pnt, &n->pnt, cogo_scaleFactor());
    const double dz = n->pnt.elev - v->pnt.elev;
    CString grade;
    // Guards the division when the points lie almost above each other. With d = 50 and dz = 2 the
    // grade is 4.0% and the slope length about 50.04.
    if (d > 0.001)
        grade.Format(L"%.1lf%%", dz / d * 100.0);
    else
        grade = CLoadStr(kTextNotAvailable);
    t += formatted(22276, s.FormatLength(std::sqrt(dz * dz + d * d)).GetString(), grade.GetString(),
                   s.FormatLength(dz).GetString());
    t += kCrLf;
}

// Describes the arc that starts at v and ends at m, with n as the node between them. Direction,
// length and radius come from the stacalc state and so need InitSegmentCalc first; the height
// difference runs from v to m and leaves n out.
void arcReport(CString& t, const FigInfo* figure, const SegmentPnt* v, const SegmentPnt* n,
               const SegmentPnt* m, const ArcTexts& texts) {
    CFigureServices& s = CFigureServices::Current();
    t = CLoadStr(stacalc_getDir() == -1 ? texts.turnsLeft : texts.turnsRight);
    t += figure->figType == kDrawingLayerFigure ? CString(CLoadStr(texts.noIds))
                                                : formatted(texts.ids, idOf(v), idOf(n), idOf(m));
    t += kCrLf;
    t += CLoadStr(texts.length) + s.FormatLength(stacalc_getArclen());
    t += CLoadStr(texts.radius) + s.FormatLength(stacalc_getRadius());
    t += CLoadStr(texts.height) + s.FormatLength(m->pnt.elev - v->pnt.elev);
    t += kCrLf;
}

// Gives the area in the small and the large unit, then the perimeter. In metric units 20000
// becomes 2 through the factor 0.0001; otherwise 43560 becomes 1. From 1000000000 upwards the
// small unit is dropped and the large one stands alone.
CString areaTail(double area, double perimeter) {
    const bool metric = CFigureServices::Current().GetDistanceUnits() == kMetres;
    const double factor = metric ? 0.0001 : kAcresPerSquareFoot;
    CString q;
    if (area < 1000000000.0)
        q = formatted(metric ? 22277 : 22281, area) + formatted(metric ? 22278 : 22282, area * factor);
    else
        q = formatted(metric ? 22279 : 22283, area * factor);
    return q + formatted(metric ? 22280 : 22284, perimeter);
}

// The circle is kept as its centre v and a point on it, v->next, which must exist. A next point 3
// east and 4 north of the centre gives r = 5, whatever the elevations.
CString circleTail(const SegmentPnt* v) {
    CFigureServices& s = CFigureServices::Current();
    const double r = std::hypot(v->next->pnt.east - v->pnt.east, v->next->pnt.north - v->pnt.north);
    const std::pair<UINT, double> lines[] = {{16256, v->pnt.east},           {16257, v->pnt.north},
                                             {16258, v->pnt.elev},           {16259, r},
                                             {16261, 2.0 * angles::kPi * r}, {16260, angles::kPi * r * r}};
    CString t = CLoadStr(kTextCircle);
    for (const auto& [id, value] : lines)
        t += formatted(id, s.FormatLength(value).GetString()) + kCrLf;
    return t;
}

// Names the figure's first and last node with its horizontal and slope length. A length that is
// not above zero loses its line, so the result may be empty. The figure must have a first node.
CString lengthTail(const FigInfo* figure) {
    CFigureServices& s = CFigureServices::Current();
    const SegmentPnt* first = figure->firstNode;
    const SegmentPnt* last = first;
    while (last->next)
        last = last->next;
    CString t;
    const double horizontal = CFigures::GetFigureLength(figure, 1);
    const double slope = CFigures::GetFigureLength(figure, 0);
    if (horizontal > 0.0)
        t += formatted(22285, idOf(first), idOf(last), s.FormatLength(horizontal).GetString());
    if (slope > 0.0) t += formatted(22286, idOf(first), idOf(last), s.FormatLength(slope).GetString());
    return t;
}

} // namespace

// The node after start decides what kind of segment this is. The text is gathered in t and handed
// over at the end, so each early return leaves the report empty.
void CFigures::GetSegmentInfo(CString& report, const SegmentPnt* start) {
    report.Empty();
    const SegmentPnt* n = start ? start->next : nullptr;
    const FigInfo* figure = start ? start->owner : nullptr;
    if (!n || !figure) return;
    // Has to come before lineReport and arcReport, which read its results from the stacalc
    // functions.
    InitSegmentCalc(start);
    const SegmentPnt* m = n->next;
    CString t;
    if (n->nodeType == SegmentPnt::kStraight || n->nodeType == SegmentPnt::kSmooth) {
        lineReport(t, figure, start, n);
    } else if (n->nodeType == SegmentPnt::kArcCentreShort || n->nodeType == SegmentPnt::kArcCentreLong) {
        // An arc takes three nodes; without the third there is no report at all, not even the area
        // or length part.
        if (!m) return;
        arcReport(t, figure, start, n, m, kCentreArcTexts);
    } else if (n->nodeType == SegmentPnt::kPointOnArc) {
        if (!m) return;
        arcReport(t, figure, start, n, m, kPointArcTexts);
    }
    double area = 0.0, perimeter = 0.0;
    // If GetArea fails, a closed figure falls through to the circle or length text.
    if (figure->closed && GetArea(figure, area, perimeter))
        t += areaTail(area, perimeter);
    else if (start->segKind == kCircleCentre)
        t += circleTail(start);
    else
        t += lengthTail(figure);
    report = t;
}
