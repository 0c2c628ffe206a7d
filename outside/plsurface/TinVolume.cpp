#include "outside/plsurface/TinVolume.h"

#include "outside/plsurface/TinBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace {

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

// Keeps the part of a convex polygon where the linear function is not negative.
Polygon clip(const Polygon& in, const std::function<double(const Vertex&)>& value) {
    Polygon out;
    for (std::size_t k = 0; k < in.size(); ++k) {
        const Vertex& a = in[k];
        const Vertex& b = in[(k + 1) % in.size()];
        const double va = value(a), vb = value(b);
        if (va >= 0) out.push_back(a);
        if ((va >= 0) != (vb >= 0)) {
            const double t = va / (va - vb);
            out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
        }
    }
    return out.size() >= 3 ? out : Polygon{};
}

Polygon clipToTriangle(const Polygon& poly, const std::array<Vertex, 3>& t) {
    Polygon out = poly;
    const double orientation = (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y);
    const double sign = orientation < 0 ? -1 : 1;
    for (int k = 0; k < 3 && !out.empty(); ++k) {
        const Vertex a = t[k], b = t[(k + 1) % 3];
        out = clip(out, [&](const Vertex& v) {
            return sign * ((b.x - a.x) * (v.y - a.y) - (b.y - a.y) * (v.x - a.x));
        });
    }
    return out;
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
double integrate(const Polygon& poly, const std::function<double(const Vertex&)>& value) {
    double sum = 0;
    for (std::size_t k = 1; k + 1 < poly.size(); ++k) {
        const Polygon fan{poly[0], poly[k], poly[k + 1]};
        sum += polygonArea(fan) * (value(poly[0]) + value(poly[k]) + value(poly[k + 1])) / 3;
    }
    return sum;
}

struct Accumulator {
    VolumeResult result;
    void add(const Polygon& piece, const std::function<double(const Vertex&)>& height) {
        if (piece.empty()) return;
        result.area += polygonArea(piece);
        result.cut += integrate(clip(piece, height), height);
        const auto depth = [&](const Vertex& v) { return -height(v); };
        result.fill += integrate(clip(piece, depth), depth);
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

// The pieces of one base triangle where the reference is defined, each with its height function.
void overlayTriangle(const Tin& base, const TinTriangle& t, const Tin* other, double elevation,
                     const Frame& frame, const Polygon& region, Accumulator& acc,
                     std::vector<std::uint32_t>& candidates) {
    const PlaneFn top = planeOf(base, t, frame);
    if (!other) {
        acc.add(region, [&](const Vertex& v) { return top(v) - elevation; });
        return;
    }
    double minX = region[0].x, maxX = minX, minY = region[0].y, maxY = minY;
    for (const auto& v : region) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    }
    other->TrianglesNear(minX + frame.x0, minY + frame.y0, maxX + frame.x0, maxY + frame.y0, candidates);
    for (auto k : candidates) {
        const TinTriangle& u = other->Triangles()[k];
        const Polygon piece = clipToTriangle(region, corners(*other, u, frame));
        if (piece.empty()) continue;
        const PlaneFn bottom = planeOf(*other, u, frame);
        acc.add(piece, [&](const Vertex& v) { return top(v) - bottom(v); });
    }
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
    std::vector<std::uint32_t> candidates, near;
    if (!area && !other) {
        acc.result = planeVolume(base, elevation);
    } else if (!area) {
        for (const auto& t : base.Triangles()) {
            const auto c = corners(base, t, frame);
            overlayTriangle(base, t, other, elevation, frame, Polygon{c[0], c[1], c[2]}, acc, candidates);
        }
    } else {
        // Only the base triangles near each piece of the area can meet it.
        for (const auto& piece : areaPieces) {
            double minX = piece[0].x, maxX = minX, minY = piece[0].y, maxY = minY;
            for (const auto& v : piece) {
                minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
                minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
            }
            base.TrianglesNear(minX + frame.x0, minY + frame.y0, maxX + frame.x0, maxY + frame.y0, near);
            for (auto k : near) {
                const TinTriangle& t = base.Triangles()[k];
                const Polygon region = clipToTriangle(piece, corners(base, t, frame));
                if (!region.empty())
                    overlayTriangle(base, t, other, elevation, frame, region, acc, candidates);
            }
        }
    }
    result = acc.result;
    if (!(result.area > 0)) return false;
    result.net = result.cut - result.fill;
    result.length = area ? perimeter(*area) : baseOutline >= 0 ? baseOutline : base.BoundaryLength();
    return true;
}
