#include "outside/plsurface/TinBuilder.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <numeric>
#include <utility>

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
// Vertex info: index of the kept point plus one. Vertices made where breaklines cross are found
// by their handle, since the triangulation leaves their info unset.
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<std::uint32_t, Kernel>;
// Face info: the index of the kept triangle, kNoTriangle for one dropped.
using FaceBase =
    CGAL::Triangulation_face_base_with_info_2<std::uint32_t, Kernel,
                                              CGAL::Constrained_triangulation_face_base_2<Kernel>>;
using Tds = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
// Exact predicates with rounded crossing points: robust, and fast enough for 10^6 points.
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Tds, CGAL::Exact_predicates_tag>;
using Point = Kernel::Point_2;

constexpr double kCoincident = 1e-9;
constexpr std::size_t kMaxGridNodes = 16'000'000;
constexpr std::uint32_t kNoIndex = std::numeric_limits<std::uint32_t>::max();

bool finitePoint(const TinPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Points kept once per plan position; index maps each input (points, then breakline vertices)
// to its kept point or kNoIndex.
struct KeptPoints {
    std::vector<TinPoint> points;
    std::vector<std::uint32_t> index;
};

KeptPoints keepPoints(const std::vector<TinPoint>& input, const TinSettings& settings,
                      TinBuildReport& report) {
    struct Key {
        long long qx, qy;
        std::uint32_t input;
    };
    std::vector<Key> keys;
    keys.reserve(input.size());
    for (std::uint32_t i = 0; i < input.size(); ++i) {
        const TinPoint& p = input[i];
        if (!finitePoint(p) || !settings.UsesElevation(p.z) || std::fabs(p.x) > 1e9 || std::fabs(p.y) > 1e9) {
            ++report.filtered;
            continue;
        }
        keys.push_back({std::llround(p.x / kCoincident), std::llround(p.y / kCoincident), i});
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return std::tie(a.qx, a.qy, a.input) < std::tie(b.qx, b.qy, b.input);
    });
    KeptPoints kept;
    kept.index.assign(input.size(), kNoIndex);
    // The first of each run of equal keys in input order is kept; kept points stay in input order.
    std::vector<std::uint32_t> firstOf(input.size(), kNoIndex);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const bool sameAsPrevious = k > 0 && keys[k].qx == keys[k - 1].qx && keys[k].qy == keys[k - 1].qy;
        firstOf[keys[k].input] = sameAsPrevious ? firstOf[keys[k - 1].input] : keys[k].input;
        if (sameAsPrevious) ++report.duplicates;
    }
    for (std::uint32_t i = 0; i < input.size(); ++i) {
        if (firstOf[i] != i) continue;
        kept.index[i] = std::uint32_t(kept.points.size());
        kept.points.push_back(input[i]);
    }
    for (std::uint32_t i = 0; i < input.size(); ++i)
        if (firstOf[i] != kNoIndex && firstOf[i] != i) kept.index[i] = kept.index[firstOf[i]];
    return kept;
}

using Vertex = Cdt::Vertex_handle;

// A crossing vertex lies on two breaklines: walk along one of them both ways to vertices with
// an elevation (info from 1 to points.size()) and interpolate by distance. For a crossing that no
// breakline's chain of edges reached.
double crossingElevation(const Cdt& cdt, Vertex v, const std::vector<TinPoint>& points) {
    const auto hasElevation = [&](Vertex u) { return u->info() != 0 && u->info() <= points.size(); };
    std::vector<Vertex> along;
    auto circulator = cdt.incident_edges(v), done = circulator;
    if (circulator == nullptr) return 0;
    do {
        if (!cdt.is_infinite(*circulator) && cdt.is_constrained(*circulator)) {
            const auto& [face, index] = *circulator;
            Vertex a = face->vertex(Cdt::cw(index)), b = face->vertex(Cdt::ccw(index));
            along.push_back(a == v ? b : a);
        }
    } while (++circulator != done);
    if (along.empty()) return 0;
    auto direction = [&](Vertex from, Vertex to) {
        const double dx = to->point().x() - from->point().x(), dy = to->point().y() - from->point().y();
        const double length = std::hypot(dx, dy);
        return std::pair{dx / length, dy / length};
    };
    // The neighbour most nearly opposite the first lies on the same breakline.
    const auto [ux, uy] = direction(v, along[0]);
    Vertex opposite = along[0];
    double best = 2;
    for (std::size_t k = 1; k < along.size(); ++k) {
        const auto [wx, wy] = direction(v, along[k]);
        if (ux * wx + uy * wy < best) best = ux * wx + uy * wy, opposite = along[k];
    }
    auto known = [&](Vertex start, double& distance) -> const TinPoint* {
        distance = std::hypot(start->point().x() - v->point().x(), start->point().y() - v->point().y());
        Vertex previous = v, current = start;
        for (int step = 0; step < 64 && !hasElevation(current); ++step) {
            const auto [dx, dy] = direction(previous, current);
            Vertex next = current;
            double straightest = -2;
            auto around = cdt.incident_edges(current), end = around;
            do {
                if (cdt.is_infinite(*around) || !cdt.is_constrained(*around)) continue;
                Vertex a = around->first->vertex(Cdt::cw(around->second));
                Vertex b = around->first->vertex(Cdt::ccw(around->second));
                Vertex other = a == current ? b : a;
                if (other == previous) continue;
                const auto [ex, ey] = direction(current, other);
                if (dx * ex + dy * ey > straightest) straightest = dx * ex + dy * ey, next = other;
            } while (++around != end);
            if (next == current) return nullptr;
            distance += std::hypot(next->point().x() - current->point().x(),
                                   next->point().y() - current->point().y());
            previous = current, current = next;
        }
        return hasElevation(current) ? &points[current->info() - 1] : nullptr;
    };
    double d1 = 0, d2 = 0;
    const TinPoint* p1 = known(along[0], d1);
    const TinPoint* p2 = opposite != along[0] ? known(opposite, d2) : nullptr;
    if (p1 && p2 && d1 + d2 > 0) return p1->z + (p2->z - p1->z) * d1 / (d1 + d2);
    if (p1) return p1->z;
    return p2 ? p2->z : 0;
}

// The vertices the triangulation made of the segment from one breakline vertex to the next:
// along its constrained edges, each step to the neighbour that moves on towards the far end and
// lies nearest the segment's line. Empty when the edges do not lead there.
std::vector<Vertex> segmentChain(const Cdt& cdt, Vertex from, Vertex to) {
    const double ax = from->point().x(), ay = from->point().y();
    const double dx = to->point().x() - ax, dy = to->point().y() - ay;
    const double total = dx * dx + dy * dy;
    const auto along = [&](Vertex v) { return (v->point().x() - ax) * dx + (v->point().y() - ay) * dy; };
    const auto off = [&](Vertex v) {
        return std::fabs((v->point().x() - ax) * dy - (v->point().y() - ay) * dx);
    };
    std::vector<Vertex> chain{from};
    // Each step moves on along the segment, so the walk ends.
    for (Vertex current = from; current != to;) {
        const double here = along(current);
        Vertex next;
        double nearest = std::numeric_limits<double>::infinity();
        auto around = cdt.incident_edges(current), end = around;
        do {
            if (cdt.is_infinite(*around) || !cdt.is_constrained(*around)) continue;
            const Vertex a = around->first->vertex(Cdt::cw(around->second));
            const Vertex b = around->first->vertex(Cdt::ccw(around->second));
            const Vertex other = a == current ? b : a;
            const double at = along(other);
            if (at <= here || at > total * (1 + 1e-9)) continue;
            if (off(other) < nearest) nearest = off(other), next = other;
        } while (++around != end);
        if (next == Vertex()) return {};
        chain.push_back(next);
        current = next;
    }
    return chain;
}

// Gives the crossings on a chain that have no elevation yet theirs by distance along the chain
// between the vertices with one on either side (info up to known; crossings after, z[info - known
// - 1], NaN until given).
void interpolateAlong(const std::vector<Vertex>& chain, const std::vector<TinPoint>& points,
                      std::size_t known, std::vector<double>& z) {
    std::vector<double> distance(chain.size(), 0);
    for (std::size_t k = 1; k < chain.size(); ++k)
        distance[k] = distance[k - 1] + std::hypot(chain[k]->point().x() - chain[k - 1]->point().x(),
                                                   chain[k]->point().y() - chain[k - 1]->point().y());
    std::size_t start = 0;
    for (std::size_t k = 1; k < chain.size(); ++k) {
        if (chain[k]->info() > known) continue;
        const double z0 = points[chain[start]->info() - 1].z, z1 = points[chain[k]->info() - 1].z;
        const double span = distance[k] - distance[start];
        for (std::size_t m = start + 1; m < k; ++m) {
            double& out = z[chain[m]->info() - known - 1];
            if (std::isnan(out))
                out = span > 0 ? z0 + (z1 - z0) * (distance[m] - distance[start]) / span : z0;
        }
        start = k;
    }
}

double longestSide(const Point& a, const Point& b, const Point& c) {
    return std::max({std::hypot(a.x() - b.x(), a.y() - b.y()), std::hypot(b.x() - c.x(), b.y() - c.y()),
                     std::hypot(c.x() - a.x(), c.y() - a.y())});
}

bool sampleGrid(const Tin& tin, double size, Tin& out) {
    if (!(size > 0)) return false;
    const auto e = tin.Extents();
    const double nxD = std::floor((e[3] - e[0]) / size) + 1, nyD = std::floor((e[4] - e[1]) / size) + 1;
    if (nxD * nyD > double(kMaxGridNodes)) return false;
    const std::size_t nx = std::size_t(nxD), ny = std::size_t(nyD);
    std::vector<TinPoint> points;
    std::vector<std::uint32_t> node(nx * ny, kNoIndex);
    Tin::Hint hint;
    for (std::size_t j = 0; j < ny; ++j)
        for (std::size_t i = 0; i < nx; ++i) {
            const double x = e[0] + double(i) * size, y = e[1] + double(j) * size;
            double z;
            if (!tin.ElevationAt(x, y, z, hint)) continue;
            node[j * nx + i] = std::uint32_t(points.size());
            points.push_back({x, y, z});
        }
    std::vector<TinTriangle> triangles;
    for (std::size_t j = 0; j + 1 < ny; ++j)
        for (std::size_t i = 0; i + 1 < nx; ++i) {
            const auto a = node[j * nx + i], b = node[j * nx + i + 1], c = node[(j + 1) * nx + i + 1],
                       d = node[(j + 1) * nx + i];
            if (a == kNoIndex || b == kNoIndex || c == kNoIndex || d == kNoIndex) continue;
            triangles.push_back({a, b, c});
            triangles.push_back({a, c, d});
        }
    if (triangles.empty()) return false;
    out = Tin(std::move(points), std::move(triangles), tin.Breaklines());
    return true;
}

// The constrained triangulation of the kept points with the breaklines' segments between their
// kept vertices (first breakline vertex at input index firstBreaklineInput): the points, those
// made where breaklines cross appended, and the triangles no longer than settings allow with
// their neighbours (none when the crossings outnumber the points).
bool triangulate(KeptPoints kept, const std::vector<TinBreakline>& breaklines,
                 std::size_t firstBreaklineInput, const TinSettings& settings,
                 std::vector<TinPoint>& outPoints, std::vector<TinTriangle>& triangles,
                 std::vector<TinNeighbours>& neighbours) {
    Cdt cdt;
    {
        std::vector<std::pair<Point, std::uint32_t>> located;
        located.reserve(kept.points.size());
        for (std::uint32_t i = 0; i < kept.points.size(); ++i)
            located.emplace_back(Point(kept.points[i].x, kept.points[i].y), i + 1);
        cdt.insert(located.begin(), located.end());
    }
    if (cdt.dimension() < 2) return false;

    std::vector<Vertex> handles(kept.points.size());
    for (auto v = cdt.finite_vertices_begin(); v != cdt.finite_vertices_end(); ++v)
        handles[v->info() - 1] = v;
    std::size_t next = firstBreaklineInput;
    for (const auto& line : breaklines) {
        for (std::size_t k = 0; k + 1 < line.size(); ++k) {
            const auto a = kept.index[next + k], b = kept.index[next + k + 1];
            if (a != kNoIndex && b != kNoIndex && a != b) cdt.insert_constraint(handles[a], handles[b]);
        }
        next += line.size();
    }

    // The crossings take their places after the kept points, in the order of the vertices; their
    // elevations come along the first breakline given through each. Walking from each crossing to
    // the vertices with an elevation instead cost as much again for every other crossing on the
    // way.
    const std::vector<TinPoint>& known = kept.points;
    std::size_t crossings = 0;
    for (auto v = cdt.finite_vertices_begin(); v != cdt.finite_vertices_end(); ++v) {
        const std::uint32_t info = v->info();
        if (info == 0 || info > handles.size() || handles[info - 1] != Vertex(v))
            v->info() = std::uint32_t(known.size() + ++crossings);
    }
    std::vector<double> crossingZ(crossings, std::numeric_limits<double>::quiet_NaN());
    if (crossings > 0) {
        next = firstBreaklineInput;
        for (const auto& line : breaklines) {
            for (std::size_t k = 0; k + 1 < line.size(); ++k) {
                const auto a = kept.index[next + k], b = kept.index[next + k + 1];
                if (a != kNoIndex && b != kNoIndex && a != b)
                    interpolateAlong(segmentChain(cdt, handles[a], handles[b]), known, known.size(),
                                     crossingZ);
            }
            next += line.size();
        }
        for (auto v = cdt.finite_vertices_begin(); v != cdt.finite_vertices_end(); ++v) {
            if (v->info() <= known.size()) continue;
            double& z = crossingZ[v->info() - known.size() - 1];
            if (std::isnan(z)) z = crossingElevation(cdt, v, known);
        }
    }
    std::vector<Vertex>().swap(handles);
    std::vector<std::uint32_t>().swap(kept.index);

    triangles.reserve(cdt.number_of_faces());
    for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) {
        const TinTriangle t{f->vertex(0)->info() - 1, f->vertex(1)->info() - 1, f->vertex(2)->info() - 1};
        f->info() = kNoTriangle;
        if (settings.maxSide > 0 && longestSide(f->vertex(0)->point(), f->vertex(1)->point(),
                                                f->vertex(2)->point()) > settings.maxSide)
            continue;
        f->info() = std::uint32_t(triangles.size());
        triangles.push_back(t);
    }
    // When the crossings outnumber the points the neighbours are found from the shared edges once
    // the triangulation is gone (by the caller): beside it they would add a third to its peak.
    if (crossings <= known.size()) {
        // A triangle's edge k runs from its corner k to the next, opposite its corner k + 2.
        neighbours.resize(triangles.size());
        for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) {
            if (f->info() == kNoTriangle) continue;
            for (int k = 0; k < 3; ++k) {
                const auto across = f->neighbor(Cdt::cw(k));
                neighbours[f->info()][std::size_t(k)] =
                    cdt.is_infinite(across) ? kNoTriangle : across->info();
            }
        }
    }
    // The faces, most of the triangulation, are let go before the points are listed: only the
    // vertices are read from here on, and the points beside the faces and the triangles would add
    // to the peak.
    cdt.tds().faces().clear();
    outPoints = std::move(kept.points);
    const std::size_t first = outPoints.size();
    outPoints.reserve(first + crossings);
    outPoints.resize(first + crossings);
    for (auto v = cdt.finite_vertices_begin(); v != cdt.finite_vertices_end(); ++v)
        if (v->info() > first)
            outPoints[v->info() - 1] = {v->point().x(), v->point().y(), crossingZ[v->info() - first - 1]};
    return !triangles.empty();
}

} // namespace

bool BuildTin(const std::vector<TinPoint>& points, const std::vector<TinBreakline>& breaklines,
              const TinSettings& settings, Tin& out, TinBuildReport* reportOut) {
    TinBuildReport report;
    KeptPoints kept;
    {
        std::vector<TinPoint> input = points;
        for (const auto& line : breaklines)
            input.insert(input.end(), line.begin(), line.end());
        kept = keepPoints(input, settings, report);
    }
    if (reportOut) *reportOut = report;
    if (kept.points.size() < 3) return false;
    // The triangulation is gone before the surface is made: the two never take memory together.
    std::vector<TinPoint> outPoints;
    std::vector<TinTriangle> triangles;
    std::vector<TinNeighbours> neighbours;
    if (!triangulate(std::move(kept), breaklines, points.size(), settings, outPoints, triangles, neighbours))
        return false;
    if (neighbours.empty()) neighbours = Tin::NeighboursOf(triangles);
    Tin tin(std::move(outPoints), std::move(triangles), breaklines, std::move(neighbours));
    if (settings.tinOrGrid == 1) return sampleGrid(tin, settings.gridSize, out);
    out = std::move(tin);
    return true;
}

namespace {

using ParityFace =
    CGAL::Triangulation_face_base_with_info_2<int, Kernel,
                                              CGAL::Constrained_triangulation_face_base_2<Kernel>>;
using ParityTds = CGAL::Triangulation_data_structure_2<CGAL::Triangulation_vertex_base_2<Kernel>, ParityFace>;
using ParityCdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, ParityTds, CGAL::Exact_predicates_tag>;

// Each face gets the number of polygon sides crossed to reach it from outside.
void markNesting(ParityCdt& cdt) {
    for (auto f = cdt.all_faces_begin(); f != cdt.all_faces_end(); ++f)
        f->info() = -1;
    std::deque<std::pair<ParityCdt::Face_handle, int>> queue{{cdt.infinite_face(), 0}};
    while (!queue.empty()) {
        auto [face, level] = queue.front();
        queue.pop_front();
        if (face->info() != -1) continue;
        face->info() = level;
        for (int i = 0; i < 3; ++i) {
            auto neighbour = face->neighbor(i);
            if (neighbour->info() != -1) continue;
            if (cdt.is_constrained({face, i}))
                queue.emplace_back(neighbour, level + 1);
            else
                queue.emplace_front(neighbour, level);
        }
    }
}

} // namespace

std::vector<std::array<TinPoint, 3>> TriangulatePolygon(const std::vector<TinPoint>& polygon) {
    std::vector<std::array<TinPoint, 3>> triangles;
    if (polygon.size() < 3) return triangles;
    for (const auto& p : polygon)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return triangles;
    ParityCdt cdt;
    for (std::size_t k = 0; k < polygon.size(); ++k) {
        const auto& a = polygon[k];
        const auto& b = polygon[(k + 1) % polygon.size()];
        if (a.x != b.x || a.y != b.y) cdt.insert_constraint(Point(a.x, a.y), Point(b.x, b.y));
    }
    if (cdt.dimension() < 2) return triangles;
    markNesting(cdt);
    for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) {
        if (f->info() % 2 != 1) continue;
        std::array<TinPoint, 3> t;
        for (int i = 0; i < 3; ++i)
            t[i] = {f->vertex(i)->point().x(), f->vertex(i)->point().y(), 0};
        triangles.push_back(t);
    }
    return triangles;
}
