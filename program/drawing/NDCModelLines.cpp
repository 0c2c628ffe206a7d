// Linework of the map model: ink, styled lines and arcs with arrows, circles, the construction layer
// and the primitives of the drawing and surface readers.
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCModelWorkArea.h"
#include "program/drawing/NDCRegistry.h"
#include "shared-library/computation/AngleConstants.h"

#include "outside/plsurface/SurfaceLibrary.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/stacalc.h"
#include "shared-library/model/CgPoint.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Largest difference per coordinate at which InkPoint still takes a point as a repeat of the
// previous one.
constexpr double kSameInk = 0.001;
// Smallest change of azimuth, in degrees, between the two legs of an arc for it to be drawn as a
// curve. Below this the arc's circle is so large that straight ink replaces it.
constexpr double kCollinearDegrees = 0.001;

// The undefined marker is an ordinary number to the graphics calls, so it has to become 0 before
// it is used as a height or averaged.
double orZero(double v) {
    return v == NDCModel::kUndefined ? 0.0 : v;
}

// Types other than 1 and 2 fall through to the solid pattern. Type 8 of the construction layer is
// one of them and differs by its weight only.
const char* patternOfType(int type) {
    if (type == 1) return "- -";
    if (type == 2) return "....";
    return "----";
}

// Whether three points span a circle in the plane of the two coordinates picked.
bool spansCircle(double ax, double ay, double bx, double by, double cx, double cy) {
    // The cross product is twice the signed area of the triangle. (0,0), (1,0), (0,1) give 1 and
    // span a circle; (0,0), (1,1), (2,2) give 1*2 - 1*2 = 0 and lie in line, as do points that
    // coincide.
    const double cross = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    return std::fabs(cross) > 1e-12;
}

} // namespace

// Adds one point to the running polyline and returns its key. A result of 0 is no failure: it also
// stands for a point that went to the breakline list or was dropped as a repeat.
NDCModel::Key NDCModel::InkPoint(double easting, double northing, double elevation, int shift) {
    // In breakline mode nothing is drawn. The point goes to the breakline list with its
    // coordinates and elevation as given, and newBreakline_ tells the list whether this point
    // begins a new line.
    if (breaklineMode_ == 1) {
        newBreakline_ =
            qsAddBrkListPnt_multiple(newBreakline_ == 1 ? 1 : 0, easting, northing, elevation, 1000);
        return 0;
    }
    double e = easting, n = northing, z = elevation;
    if (shift == 1)
        ToLocal(e, n, z);
    else
        z = orZero(z);
    // The coordinates are compared as given, before the shift and the rounding to float. After
    // easting 100.0000 a point at 100.0005 with equal northing and elevation is dropped, while a
    // change of elevation alone by more than the tolerance keeps it.
    const bool repeated = inkValid_ && std::fabs(easting - inkE_) <= kSameInk &&
                          std::fabs(northing - inkN_) <= kSameInk && std::fabs(elevation - inkZ_) <= kSameInk;
    inkValid_ = true;
    inkE_ = easting, inkN_ = northing, inkZ_ = elevation;
    if (repeated) return 0;
    inkKey_ = plg::InsertInkPoint({float(e), float(n), float(z)});
    return inkKey_;
}

// Ends the running polyline and forgets its last point. Without clearing inkValid_, a new line
// that begins where the last one ended would lose its first point as a repeat.
void NDCModel::RestartInk() {
    plg::RestartInk();
    inkValid_ = false;
    inkKey_ = 0;
}

// Draws a separate two-point line. The start is forced in both modes: newBreakline_ makes the next
// point open a new breakline, RestartInk opens a new polyline. The key of the first point is
// returned, which is 0 in breakline mode.
NDCModel::Key NDCModel::InkSegment(double e1, double n1, double z1, double e2, double n2, double z2,
                                   int shift) {
    if (breaklineMode_ == 1)
        newBreakline_ = 1;
    else
        RestartInk();
    // Undefined elevations become 0 here, before InkPoint, so this also holds for the breakline
    // list, which InkPoint itself feeds unchanged values.
    const Key first = InkPoint(e1, n1, orZero(z1), shift);
    InkPoint(e2, n2, orZero(z2), shift);
    return first;
}

NDCModel::Key NDCModel::InkPnt(const Pnt* pnt, int shift) {
    return pnt ? InkPoint(pnt->east, pnt->north, pnt->elev, shift) : 0;
}

// A missing end returns before any ink is restarted, so a polyline in progress stays as it was.
NDCModel::Key NDCModel::InsertLine(const Pnt* a, const Pnt* b, int shift) {
    if (!a || !b) return 0;
    return InkSegment(a->east, a->north, a->elev, b->east, b->north, b->elev, shift);
}

// Leaves two segments open, the layer and the new unnamed one inside it, so each caller must close
// twice after adding its geometry. The layer key is not checked here; callers reject 0 first. A
// null pattern sets none on the segment.
NDCModel::Key NDCModel::styledSubSegment(Key layer, int colourIndex, const char* pattern, int weight) {
    plg::OpenSegmentByKey(layer);
    const Key key = plg::OpenSegment("");
    plg::SetColorByIndex("geometry", colourIndex);
    if (pattern) plg::SetLinePattern(pattern);
    plg::SetLineWeight(float(weight));
    return key;
}

// Makes the styled segment without geometry and returns its key, so that a caller can open it by
// key and draw into it later.
NDCModel::Key NDCModel::SetLineStyle(Key layer, int colourIndex, const char* pattern, int weight) {
    if (!layer) return 0;
    const Key key = styledSubSegment(layer, colourIndex, pattern, weight);
    plg::CloseSegment();
    plg::CloseSegment();
    return key;
}

// The key returned belongs to the styled segment and not to the line in it, so one key reaches the
// line together with its colour, pattern and arrow. The points are map coordinates, as the shift
// is fixed at 1.
NDCModel::Key NDCModel::InsertStyledLine(Key layer, const Pnt* a, const Pnt* b, int colourIndex,
                                         const char* pattern, int weight, int arrow) {
    if (!layer || !a || !b) return 0;
    const Key key = styledSubSegment(layer, colourIndex, pattern, weight);
    if (arrow == 1) plg::SetCallback("draw dc polyline = arrow_line");
    InsertLine(a, b, 1);
    plg::CloseSegment();
    plg::CloseSegment();
    return key;
}

// Draws the circle as a closed ring of 48 chords. For a radius of 10 the chords run at most about
// 0.02 inside the true circle.
NDCModel::Key NDCModel::InsertSketchCircle(Key layer, const Pnt* centre, double radius, int colourIndex,
                                           const char* pattern, int weight, int faceColourIndex, int filled) {
    constexpr int kSides = 48;
    // Writing the test as !(radius > 0) also turns away a radius that is not a number, which
    // radius <= 0 would let through.
    if (!layer || !centre || !(radius > 0) || centre->east == kUndefined || centre->north == kUndefined)
        return 0;
    std::vector<plg::Point> ring;
    // The loop includes kSides, giving 49 points, so the last one falls on the first and closes
    // the outline.
    for (int i = 0; i <= kSides; ++i) {
        const double a = 2.0 * angles::kPi * i / kSides;
        const double z = centre->elev == kUndefined ? 0.0 : centre->elev;
        // Angles run clockwise from north, hence sine for east and cosine for north. With centre
        // (100, 200) and radius 10, i = 0 gives (100, 210) and i = 12 gives (110, 200).
        ring.push_back(
            localPoint(Pnt(centre->east + radius * std::sin(a), centre->north + radius * std::cos(a), z), 1));
    }
    const Key key = styledSubSegment(layer, colourIndex, pattern, weight);
    plg::InsertPolyline(ring);
    if (filled == 1) {
        // The fill has a segment of its own below the outline, so its colour is set apart from
        // that of the outline.
        plg::OpenSegment("face");
        plg::SetColorByIndex("faces", faceColourIndex);
        plg::InsertPolygon(ring);
        plg::CloseSegment();
    }
    plg::CloseSegment();
    plg::CloseSegment();
    return key;
}

NDCModel::Key NDCModel::InsertPointLine(Key layer, CgPoint* a, CgPoint* b, int colourIndex,
                                        const char* pattern, int weight, int arrow) {
    if (!a || !b) return 0;
    Pnt pa, pb;
    a->getPnt(&pa);
    b->getPnt(&pb);
    return InsertStyledLine(layer, &pa, &pb, colourIndex, pattern, weight, arrow);
}

// The points are handed on in the order start, end, centre, which InsertArc expects. The layer is
// checked there.
NDCModel::Key NDCModel::InsertPointArc(Key layer, CgPoint* start, CgPoint* end, CgPoint* centre,
                                       int direction, int colourIndex, const char* pattern, int weight,
                                       int arrow) {
    if (!start || !end || !centre) return 0;
    Pnt p[3];
    start->getPnt(&p[0]);
    end->getPnt(&p[1]);
    centre->getPnt(&p[2]);
    return InsertArc(layer, &p[0], &p[1], &p[2], direction, colourIndex, pattern, weight, arrow);
}

// Here the point on the arc comes last, whereas InsertArcThroughPnts takes it between the two
// ends.
NDCModel::Key NDCModel::InsertPointArcThrough(Key layer, CgPoint* start, CgPoint* end, CgPoint* onArc,
                                              int colourIndex, const char* pattern, int weight, int arrow) {
    if (!start || !end || !onArc) return 0;
    Pnt p[3];
    start->getPnt(&p[0]);
    end->getPnt(&p[1]);
    onArc->getPnt(&p[2]);
    return InsertStyledArcThrough(layer, &p[0], &p[1], &p[2], colourIndex, pattern, weight, arrow);
}

// Finds the point halfway along an arc, so that centre and direction can be turned into the three
// points the drawing call needs. The radius comes from the start alone. A direction other than 0
// or 1 leaves half at 0 and gives the point at the start azimuth.
Pnt NDCModel::ArcMiddle(const Pnt& start, const Pnt& end, const Pnt& centre, int direction) {
    const double radius = std::hypot(start.east - centre.east, start.north - centre.north);
    const double a1 = azm(&centre, &start);
    const double a2 = azm(&centre, &end);
    double half = 0;
    if (direction == 0) {
        const double sweep = a2 - a1;
        // Clockwise means growing azimuth, and a sweep across north comes out negative. From 350
        // to 20 degrees it is -330, corrected to 30, so the middle lies 15 degrees on, at 365,
        // which is 5.
        half = (sweep < 0 ? sweep + 360.0 : sweep) * 0.5;
    } else if (direction == 1) {
        const double sweep = a1 - a2;
        // Counterclockwise the roles are swapped and the half is negative. From 20 to 350 degrees
        // the sweep is again 30 and the middle 20 - 15 = 5.
        half = (sweep < 0 ? sweep + 360.0 : sweep) * -0.5;
    }
    const double az = (a1 + half) * angles::kRadiansPerDegree;
    return Pnt(centre.east + radius * std::sin(az), centre.north + radius * std::cos(az),
               (orZero(start.elev) + orZero(end.elev)) / 2.0);
}

NDCModel::Key NDCModel::InsertArc(Key layer, const Pnt* start, const Pnt* end, const Pnt* centre,
                                  int direction, int colourIndex, const char* pattern, int weight,
                                  int arrow) {
    if (!layer || !start || !end || !centre) return 0;
    const Key key = styledSubSegment(layer, colourIndex, pattern, weight);
    if (arrow == 1)
        plg::SetCallback(direction == 0 ? "draw dc polyline = arrow_cw" : "draw dc polyline = arrow_ccw");
    // The middle is worked out in map coordinates because InsertArcThroughPnts shifts all three
    // points itself; shifted input would be moved twice.
    const Pnt middle = ArcMiddle(*start, *end, *centre, direction);
    InsertArcThroughPnts(start, &middle, end);
    plg::CloseSegment();
    plg::CloseSegment();
    return key;
}

NDCModel::Key NDCModel::InsertStyledArcThrough(Key layer, const Pnt* start, const Pnt* end, const Pnt* onArc,
                                               int colourIndex, const char* pattern, int weight, int arrow) {
    if (!layer || !start || !end || !onArc) return 0;
    const Key key = styledSubSegment(layer, colourIndex, pattern, weight);
    // Zero means that the three points lie exactly in line in plan, or that some coincide. No
    // circle passes through them then, so a straight line with the straight arrow takes its place.
    const double twiceArea = 2.0 * ((end->north - onArc->north) * (onArc->east - start->east) -
                                    (end->east - onArc->east) * (onArc->north - start->north));
    if (twiceArea != 0.0) {
        InsertArcThroughPnts(start, onArc, end);
        if (arrow == 1)
            plg::SetCallback(GetArcDirection(start, end, onArc) == 0 ? "draw dc polyline = arrow_cw"
                                                                     : "draw dc polyline = arrow_ccw");
    } else {
        InsertLine(start, end, 1);
        if (arrow == 1) plg::SetCallback("draw dc polyline = arrow_line");
    }
    plg::CloseSegment();
    plg::CloseSegment();
    return key;
}

// Three points north, east and south of the centre fix the circle. For centre (100, 200) and
// radius 10 they are (100, 210), (110, 200) and (100, 190), and their common elevation keeps the
// circle level.
NDCModel::Key NDCModel::InsertStyledCircle(Key layer, const Pnt* centre, double radius, int colourIndex,
                                           const char* pattern, int weight, int filled, int faceColourIndex) {
    if (!layer || !centre || !(radius > 0)) return 0;
    const double z = orZero(centre->elev);
    const Pnt a(centre->east, centre->north + radius, z);
    const Pnt b(centre->east + radius, centre->north, z);
    const Pnt c(centre->east, centre->north - radius, z);
    const Key key = styledSubSegment(layer, colourIndex, pattern, weight);
    plg::SetColorByIndex("face", faceColourIndex);
    plg::SetVisibility(filled == 1 ? "faces=on" : "faces=off");
    InsertCircleThroughPnts(&a, &b, &c, 1);
    plg::CloseSegment();
    plg::CloseSegment();
    return key;
}

// Pattern and colour go to the segment that is already open. No sub-segment is made here, so the
// caller decides how far they reach by what it has opened.
NDCModel::Key NDCModel::InsertPatternLine(const Pnt* a, const Pnt* b, int colourIndex, int type, int shift) {
    plg::SetLinePattern(patternOfType(type));
    plg::SetColorByIndex("geometry", colourIndex);
    return InsertLine(a, b, shift);
}

NDCModel::Key NDCModel::InsertArcThroughPnts(const Pnt* start, const Pnt* onArc, const Pnt* end) {
    if (!start || !onArc || !end) return 0;
    // Copies are shifted, so the caller's points keep their map coordinates and can be used again.
    Pnt p[3] = {*start, *onArc, *end};
    for (Pnt& q : p) {
        q.elev = orZero(q.elev);
        ToLocalPnt(q);
    }
    // Compares the azimuth of the second leg with that of the first. Legs at 45.0000 and 45.0004
    // degrees differ by 0.0004 and are drawn as straight ink through all three points.
    if (std::fabs(azm(&p[1], &p[2]) - azm(&p[0], &p[1])) < kCollinearDegrees) {
        RestartInk();
        // The points bypass InkPoint, so neither breakline mode nor the repeat test applies to
        // them. inkValid_ stays false after RestartInk, and a later InkPoint is not compared with
        // this line.
        for (const Pnt& q : p)
            inkKey_ = plg::InsertInkPoint({float(q.east), float(q.north), float(q.elev)});
        return inkKey_;
    }
    auto f = [](const Pnt& q) { return plg::Point{float(q.east), float(q.north), float(q.elev)}; };
    return plg::InsertCircularArc(f(p[0]), f(p[1]), f(p[2]));
}

NDCModel::Key NDCModel::InsertCircleThroughPnts(const Pnt* a, const Pnt* b, const Pnt* c, int shift) {
    if (!a || !b || !c) return 0;
    Pnt p[3] = {*a, *b, *c};
    plg::Point f[3];
    for (int i = 0; i < 3; ++i) {
        p[i].elev = orZero(p[i].elev);
        if (shift == 1) ToLocalPnt(p[i]);
        f[i] = {float(p[i].east), float(p[i].north), float(p[i].elev)};
    }
    return InsertCircleThrough(f[0], f[1], f[2]);
}

// The three tests look at the points in plan and in both vertical planes. An upright circle is a
// mere line in plan: (0,0,0), (1,0,1), (2,0,0) give 0 there but -2 in x and z, so it is still
// drawn. When all three fail the points lie in line and 0 is returned.
NDCModel::Key NDCModel::InsertCircleThrough(plg::Point a, plg::Point b, plg::Point c) {
    const bool circle = spansCircle(a.x, a.y, b.x, b.y, c.x, c.y) ||
                        spansCircle(a.x, a.z, b.x, b.z, c.x, c.z) ||
                        spansCircle(a.y, a.z, b.y, b.z, c.y, c.z);
    return circle ? plg::InsertCircle(a, b, c) : 0;
}

// Returns 0 for clockwise and 1 for counterclockwise, the convention of ArcMiddle. From (0,0) to
// (10,0) over (5,5) the azimuths are 90 and 45; the difference of 45 is positive, so the arc runs
// clockwise.
int NDCModel::GetArcDirection(const Pnt* start, const Pnt* end, const Pnt* onArc) {
    double d = azm(start, end) - azm(start, onArc);
    // Brings the difference back into -180 to 180 when the azimuths lie on both sides of north. An
    // end at 10 and an arc point at 350 degrees give -340, which becomes 20.
    if (d < -180.0) d += 360.0;
    if (d > 180.0) d -= 360.0;
    return d < 0 ? 1 : 0;
}

NDCModel::Key NDCModel::DrawConstructionLine(const Pnt* a, const Pnt* b, int colourIndex, int type,
                                             int sublayer) {
    // The destructor of area closes the segments on each return below, the early one included.
    // Sublayer 0 draws into the layer itself, while 3 draws into "constructionlines/3".
    NDCModelWorkArea area(*this,
                          sublayer ? "constructionlines/" + std::to_string(sublayer) : "constructionlines");
    if (!a || !b) return 0;
    plg::SetLinePattern(patternOfType(type));
    // The weight is written in both cases because the setting belongs to the layer segment: a
    // plain line after one of type 8 has to bring it back to 1.
    plg::SetLineWeight(type == 8 ? 2.0f : 1.0f);
    plg::SetColorByIndex("geometry", colourIndex);
    return InsertLine(a, b, 1);
}

// Type 1 takes the third point as the centre, type 2 as a point on the arc. Either way the station
// calculator works out the middle, and the arc is drawn through start, middle and end.
NDCModel::Key NDCModel::constructionArc(int type, const Pnt* start, const Pnt* third, const Pnt* end,
                                        int longArc, int colourIndex, int lineType, int sublayer) {
    NDCModelWorkArea area(*this,
                          sublayer ? "constructionlines/" + std::to_string(sublayer) : "constructionlines");
    if (!start || !third || !end) return 0;
    plg::SetLinePattern(patternOfType(lineType));
    if (lineType == 8) plg::SetLineWeight(2.0f);
    plg::SetColorByIndex("geometry", colourIndex);
    // The calculator has to accept the arc before it is asked for stations. If it refuses, 0 is
    // returned with nothing inserted.
    if (!stacalc_initWithPnts(type, longArc, 0.0, start, nullptr, third, nullptr, end)) return 0;
    Pnt middle;
    // Half the end station at offset 0 is the middle of the arc; with an end station of 50 this
    // asks for station 25.
    if (!stacalc_xy(stacalc_getEndStation() / 2.0, 0.0, &middle)) return 0;
    middle.elev = (orZero(start->elev) + orZero(end->elev)) / 2.0;
    return InsertArcThroughPnts(start, &middle, end);
}

NDCModel::Key NDCModel::DrawConstructionArc(const Pnt* start, const Pnt* centre, const Pnt* end, int longArc,
                                            int colourIndex, int type, int sublayer) {
    // Done before constructionArc opens its work area, since BringToFront opens and closes the
    // same segments for itself.
    NDCModelWorkArea::BringToFront(*this, "constructionlines");
    return constructionArc(1, start, centre, end, longArc, colourIndex, type, sublayer);
}

NDCModel::Key NDCModel::DrawConstructionArcThrough(const Pnt* start, const Pnt* onArc, const Pnt* end,
                                                   int longArc, int colourIndex, int type, int sublayer) {
    return constructionArc(2, start, onArc, end, longArc, colourIndex, type, sublayer);
}

// The array holds count triples of easting, northing and elevation. With shift 1 it is changed in
// place, so the caller gets local coordinates back and must not pass the same array for shifting
// again.
NDCModel::Key NDCModel::InsertPolyline(int count, double* points, int shift) {
    if (count <= 0 || !points) return 0;
    if (shift == 1)
        for (int i = 0; i < count; ++i)
            ToLocal(points[3 * i], points[3 * i + 1], points[3 * i + 2]);
    return hoops_insert_polyline(".", count, points);
}

// Like InsertPolyline, shifting overwrites the caller's points. faceListLength counts the integers
// of the face list, not the faces.
NDCModel::Key NDCModel::InsertShell(int count, float* points, int faceListLength, const int* faces,
                                    int shift) {
    if (count <= 0 || !points || faceListLength <= 0 || !faces) return 0;
    std::vector<plg::Point> p(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (shift == 1) ToLocalFloat(points[3 * i], points[3 * i + 1], points[3 * i + 2]);
        p[std::size_t(i)] = {points[3 * i], points[3 * i + 1], points[3 * i + 2]};
    }
    return plg::InsertShell(p, std::span<const int>(faces, std::size_t(faceListLength)));
}

NDCModel::Key NDCModel::InsertArcThroughTriples(const double* start, const double* onArc, const double* end,
                                                int shift) {
    if (!start || !onArc || !end) return 0;
    const double* given[3] = {start, onArc, end};
    double p[3][3];
    for (int i = 0; i < 3; ++i) {
        double e = given[i][0], n = given[i][1], z = orZero(given[i][2]);
        if (shift == 1) ToLocal(e, n, z);
        // The registry keeps the doubles; the graphics system its own single precision.
        p[i][0] = e, p[i][1] = n, p[i][2] = z;
    }
    // These points serve the azimuth test only; the registry is given the arrays in p.
    const Pnt a(p[0][0], p[0][1], p[0][2]), b(p[1][0], p[1][1], p[1][2]), c(p[2][0], p[2][1], p[2][2]);
    if (std::fabs(azm(&b, &c) - azm(&a, &b)) >= kCollinearDegrees)
        return hoops_insert_arc(".", p[0], p[1], p[2]);
    // In line within the tolerance, so the three points become a new ink line, and the key of the
    // last insertion is kept as the current ink key.
    RestartInk();
    for (const double* q : p)
        inkKey_ = hoops_insert_ink(".", q[0], q[1], q[2]);
    return inkKey_;
}

// Unshifted coordinates reach the registry as full doubles. Shifted ones are first rounded to
// single precision, the precision InsertMarker draws with.
NDCModel::Key NDCModel::InsertDoubleMarker(double easting, double northing, double elevation, int shift) {
    if (shift != 1) return hoops_insert_marker(".", easting, northing, elevation);
    ToLocal(easting, northing, elevation);
    return hoops_insert_marker(".", float(easting), float(northing), float(elevation));
}

NDCModel::Key NDCModel::InsertText(double easting, double northing, double elevation, const char* text,
                                   int shift) {
    if (!text) return 0;
    elevation = orZero(elevation);
    if (shift == 1) ToLocal(easting, northing, elevation);
    return plg::InsertText({float(easting), float(northing), float(elevation)}, text);
}
