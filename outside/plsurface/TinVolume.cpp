#include "outside/plsurface/TinVolume.h"

#include "outside/plsurface/TinBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// How much of a region's area the pieces found by a walk may lack, as a share of it, and still be
// taken as all of it: far above rounding, far below any piece a missed face would leave.
constexpr double kCoverTolerance = 1e-9;

struct Vertex {
    double x, y;
};
using Polygon = std::vector<Vertex>;

// Coordinates are taken relative to the base surface's first point, so products of large
// grid coordinates keep their precision.
struct Frame {
    double x0, y0;
    Vertex local(const TinPoint& p) const { return {p.x - x0, p.y - y0}; }
};

// z = a*x + b*y + c over one triangle, in frame coordinates.
struct PlaneFn {
    double a = 0, b = 0, c = 0;
    double operator()(const Vertex& v) const { return a * v.x + b * v.y + c; }
};

PlaneFn planeOf(const Vertex& p, double zp, const Vertex& q, double zq, const Vertex& r, double zr) {
    const double det = (q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y);
    PlaneFn f;
    f.a = ((zq - zp) * (r.y - p.y) - (zr - zp) * (q.y - p.y)) / det;
    f.b = ((q.x - p.x) * (zr - zp) - (r.x - p.x) * (zq - zp)) / det;
    f.c = zp - f.a * p.x - f.b * p.y;
    return f;
}

// Keeps the part of a convex polygon where the linear function is not negative, in out. Each
// corner's value is taken once; on a million triangles the pieces are many and small, so the
// polygons live in buffers the caller reuses.
template <class Value> void clip(const Polygon& in, const Value& value, Polygon& out) {
    out.clear();
    if (in.empty()) return;
    const double first = value(in[0]);
    double va = first;
    for (std::size_t k = 0; k < in.size(); ++k) {
        const Vertex& a = in[k];
        const Vertex& b = in[k + 1 < in.size() ? k + 1 : 0];
        const double vb = k + 1 < in.size() ? value(b) : first;
        if (va >= 0) out.push_back(a);
        if ((va >= 0) != (vb >= 0)) {
            const double t = va / (va - vb);
            out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
        }
        va = vb;
    }
    if (out.size() < 3) out.clear();
}

struct Scratch {
    Polygon region, piece, spare, kept;
    // Where the last walk over the reference ended, and the faces it reached.
    Tin::Hint hint;
    std::vector<const Tin::Face*> seen;
};

// The part of the polygon inside the triangle, in out (which must not be poly).
void clipToTriangle(const Polygon& poly, const std::array<Vertex, 3>& t, Polygon& out, Polygon& spare) {
    const double orientation = (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y);
    const double sign = orientation < 0 ? -1 : 1;
    const Polygon* from = &poly;
    Polygon* buffers[2] = {&out, &spare};
    for (int k = 0; k < 3; ++k) {
        // The first and the last side write into out.
        Polygon& to = *buffers[k % 2];
        const Vertex a = t[k], b = t[(k + 1) % 3];
        clip(
            *from,
            [&](const Vertex& v) { return sign * ((b.x - a.x) * (v.y - a.y) - (b.y - a.y) * (v.x - a.x)); },
            to);
        from = &to;
        if (to.empty()) break;
    }
    if (from != &out) out = *from;
}

double twiceSignedArea(const Vertex& a, const Vertex& b, const Vertex& c) {
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

double polygonArea(const Polygon& poly) {
    double twice = 0;
    for (std::size_t k = 0; k < poly.size(); ++k) {
        const Vertex& a = poly[k];
        const Vertex& b = poly[(k + 1) % poly.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

// The integral of a linear function over a convex polygon: each fan triangle's area times the
// mean of its corners' values.
template <class Value> double integrate(const Polygon& poly, const Value& value) {
    double sum = 0;
    for (std::size_t k = 1; k + 1 < poly.size(); ++k)
        sum += std::fabs(twiceSignedArea(poly[0], poly[k], poly[k + 1])) / 2 *
               (value(poly[0]) + value(poly[k]) + value(poly[k + 1])) / 3;
    return sum;
}

struct Accumulator {
    VolumeResult result;
    template <class Height> void add(const Polygon& piece, const Height& height, Polygon& kept) {
        if (piece.empty()) return;
        result.area += polygonArea(piece);
        // Most pieces lie wholly above or below: all theirs is cut or fill, without a clip.
        const auto [low, high] =
            std::minmax_element(piece.begin(), piece.end(),
                                [&](const Vertex& a, const Vertex& b) { return height(a) < height(b); });
        if (height(*low) > 0) {
            result.cut += integrate(piece, height);
            return;
        }
        const auto depth = [&](const Vertex& v) { return -height(v); };
        if (height(*high) < 0) {
            result.fill += integrate(piece, depth);
            return;
        }
        clip(piece, height, kept);
        result.cut += integrate(kept, height);
        clip(piece, depth, kept);
        result.fill += integrate(kept, depth);
    }
};

struct Box {
    double minX, minY, maxX, maxY;
    template <class Corners> static Box of(const Corners& corners) {
        Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
        for (const auto& v : corners) {
            box.minX = std::min(box.minX, v.x), box.maxX = std::max(box.maxX, v.x);
            box.minY = std::min(box.minY, v.y), box.maxY = std::max(box.maxY, v.y);
        }
        return box;
    }
    bool misses(const Box& other) const {
        return other.maxX < minX || other.minX > maxX || other.maxY < minY || other.minY > maxY;
    }
};

std::array<Vertex, 3> corners(const Tin& tin, const TinTriangle& t, const Frame& frame) {
    return {frame.local(tin.Points()[t[0]]), frame.local(tin.Points()[t[1]]),
            frame.local(tin.Points()[t[2]])};
}

PlaneFn planeOf(const Tin& tin, const TinTriangle& t, const Frame& frame) {
    const auto c = corners(tin, t, frame);
    const auto& p = tin.Points();
    return planeOf(c[0], p[t[0]].z, c[1], p[t[1]].z, c[2], p[t[2]].z);
}

// A face's corners and plane: read from the grid, where the faces near each other lie together,
// rather than from the points of each triangle, which lie anywhere.
std::array<Vertex, 3> corners(const Tin::Face& f, const Frame& frame) {
    return {Vertex{f.x[0] - frame.x0, f.y[0] - frame.y0}, Vertex{f.x[1] - frame.x0, f.y[1] - frame.y0},
            Vertex{f.x[2] - frame.x0, f.y[2] - frame.y0}};
}

PlaneFn planeOf(const Tin::Face& f, const Frame& frame) {
    PlaneFn plane;
    plane.a = f.slopeX;
    plane.b = f.slopeY;
    plane.c = f.z0 - f.slopeX * (f.x[0] - frame.x0) - f.slopeY * (f.y[0] - frame.y0);
    return plane;
}

// The piece of the region over one face of the reference, if any, with its height function.
bool addPiece(const PlaneFn& top, const Tin::Face& face, const Frame& frame, const Polygon& region,
              Accumulator& acc, Scratch& scratch) {
    clipToTriangle(region, corners(face, frame), scratch.piece, scratch.spare);
    if (scratch.piece.empty()) return false;
    const PlaneFn bottom = planeOf(face, frame);
    acc.add(
        scratch.piece, [&](const Vertex& v) { return top(v) - bottom(v); }, scratch.kept);
    return true;
}

// The reference's faces that meet the region, found by stepping from the face under the region's
// middle across the edges of each face that meets it: about as many clips as pieces, and no
// search. Where the region reaches over the reference's outline or a hole the steps may miss a
// piece: false, with nothing added, when the pieces found do not cover the region.
bool overlayByWalk(const PlaneFn& top, const Tin& other, const Frame& frame, const Polygon& region,
                   Accumulator& acc, Scratch& scratch) {
    Vertex middle{0, 0};
    for (const Vertex& v : region)
        middle.x += v.x / double(region.size()), middle.y += v.y / double(region.size());
    const Tin::Face* start = other.FaceAt(middle.x + frame.x0, middle.y + frame.y0, scratch.hint);
    if (!start) return false;
    const Box box = Box::of(region);
    Accumulator found;
    scratch.seen.assign(1, start);
    for (std::size_t next = 0; next < scratch.seen.size(); ++next) {
        const Tin::Face& face = *scratch.seen[next];
        if (box.misses(Box::of(corners(face, frame))) || !addPiece(top, face, frame, region, found, scratch))
            continue;
        for (int edge = 0; edge < 3; ++edge) {
            const Tin::Face* across = other.Across(face, edge);
            if (across && std::find(scratch.seen.begin(), scratch.seen.end(), across) == scratch.seen.end())
                scratch.seen.push_back(across);
        }
    }
    if (found.result.area < polygonArea(region) * (1 - kCoverTolerance)) return false;
    acc.result.area += found.result.area;
    acc.result.cut += found.result.cut;
    acc.result.fill += found.result.fill;
    return true;
}

// The pieces of a region of one base triangle, whose plane is top, where the reference is
// defined, each with its height function.
void overlayRegion(const PlaneFn& top, const Tin* other, double elevation, const Frame& frame,
                   const Polygon& region, Accumulator& acc, std::vector<const Tin::Face*>& candidates,
                   Scratch& scratch) {
    if (!other) {
        acc.add(
            region, [&](const Vertex& v) { return top(v) - elevation; }, scratch.kept);
        return;
    }
    if (overlayByWalk(top, *other, frame, region, acc, scratch)) return;
    const Box box = Box::of(region);
    other->FacesNear(box.minX + frame.x0, box.minY + frame.y0, box.maxX + frame.x0, box.maxY + frame.y0,
                     candidates);
    for (const Tin::Face* face : candidates)
        if (!box.misses(Box::of(corners(*face, frame)))) addPiece(top, *face, frame, region, acc, scratch);
}

// The volume above and below the plane of one triangle whose corners stand h0, h1, h2 above it,
// in closed form: where the plane crosses the triangle, the corner alone on its side cuts off a
// smaller triangle whose volume is area * h^3 / ((h - h1) (h - h2)) / 3.
void addPlanePrism(double area, double h0, double h1, double h2, VolumeResult& result) {
    const double h[3] = {h0, h1, h2};
    const int above = (h0 > 0) + (h1 > 0) + (h2 > 0);
    const double whole = area * (h0 + h1 + h2) / 3;
    if (above == 0 || above == 3) {
        (whole > 0 ? result.cut : result.fill) += std::fabs(whole);
        return;
    }
    const bool loneAbove = above == 1;
    int lone = 0;
    while ((h[lone] > 0) != loneAbove)
        ++lone;
    const double a = h[lone], b = h[(lone + 1) % 3], c = h[(lone + 2) % 3];
    const double tip = area * a * a * a / (3 * (a - b) * (a - c));
    if (loneAbove) {
        result.cut += tip;
        result.fill += tip - whole;
    } else {
        result.fill -= tip;
        result.cut += whole - tip;
    }
}

// The whole base surface against the plane, triangle by triangle in closed form.
VolumeResult planeVolume(const Tin& base, double elevation) {
    VolumeResult result;
    const auto& p = base.Points();
    const Frame frame{p[0].x, p[0].y};
    for (const auto& t : base.Triangles()) {
        const auto c = corners(base, t, frame);
        const double area =
            std::fabs((c[1].x - c[0].x) * (c[2].y - c[0].y) - (c[2].x - c[0].x) * (c[1].y - c[0].y)) / 2;
        result.area += area;
        addPlanePrism(area, p[t[0]].z - elevation, p[t[1]].z - elevation, p[t[2]].z - elevation, result);
    }
    return result;
}

double perimeter(const std::vector<TinPoint>& polygon) {
    double length = 0;
    for (std::size_t k = 0; k < polygon.size(); ++k) {
        const TinPoint& a = polygon[k];
        const TinPoint& b = polygon[(k + 1) % polygon.size()];
        length += std::hypot(b.x - a.x, b.y - a.y);
    }
    return length;
}

} // namespace

bool ComputeVolume(const Tin& base, const Tin* other, double elevation, const std::vector<TinPoint>* area,
                   VolumeResult& result, double baseOutline) {
    result = {};
    if (base.IsEmpty() || (other && other->IsEmpty()) || !std::isfinite(elevation)) return false;
    if (area && area->size() < 3) return false;
    const Frame frame{base.Points()[0].x, base.Points()[0].y};
    std::vector<Polygon> areaPieces;
    if (area) {
        for (const auto& t : TriangulatePolygon(*area))
            areaPieces.push_back({frame.local(t[0]), frame.local(t[1]), frame.local(t[2])});
        if (areaPieces.empty()) return false;
    }
    Accumulator acc;
    Scratch scratch;
    std::vector<const Tin::Face*> candidates, near;
    if (!area && !other) {
        acc.result = planeVolume(base, elevation);
    } else if (!area) {
        for (const auto& t : base.Triangles()) {
            const auto c = corners(base, t, frame);
            scratch.region.assign(c.begin(), c.end());
            overlayRegion(planeOf(base, t, frame), other, elevation, frame, scratch.region, acc, candidates,
                          scratch);
        }
    } else {
        // Only the base triangles near each piece of the area can meet it.
        for (const auto& piece : areaPieces) {
            const Box box = Box::of(piece);
            base.FacesNear(box.minX + frame.x0, box.minY + frame.y0, box.maxX + frame.x0, box.maxY + frame.y0,
                           near);
            for (const Tin::Face* face : near) {
                clipToTriangle(piece, corners(*face, frame), scratch.region, scratch.spare);
                if (!scratch.region.empty())
                    overlayRegion(planeOf(*face, frame), other, elevation, frame, scratch.region, acc,
                                  candidates, scratch);
            }
        }
    }
    result = acc.result;
    if (!(result.area > 0)) return false;
    result.net = result.cut - result.fill;
    result.length = area ? perimeter(*area) : baseOutline >= 0 ? baseOutline : base.BoundaryLength();
    return true;
}
