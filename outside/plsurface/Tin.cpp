#include "outside/plsurface/Tin.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

namespace {

// A point this close to an edge, relative to the edge's length, counts as on it.
constexpr double kOnEdgeTolerance = 1e-9;
// How many of a cell's faces a lookup fetches ahead; a crowded cell's further ones are rare.
constexpr std::uint32_t kPrefetchedFaces = 8;
// A walk from the last face found starts only for a point this many cells from it, and gives way
// to the grid after this many steps: a point further off costs the grid's lookup and no more.
constexpr double kWalkCells = 8;
constexpr int kWalkSteps = 12;
// Before the grid, a walk over the triangles answers while all walks together have taken fewer
// than this many steps a triangle, a walk counting one more than it takes: over a large surface a
// step, its points read from anywhere, costs about half a triangle's share of making the grid, so
// that the walks cost about what the grid would have before it is made. Each walk takes at most
// this many times the steps across the surface (the square root of the triangle count) and a few
// more.
constexpr std::uint64_t kWalkBudgetPerTriangle = 2;
constexpr double kWalkAcross = 4;
constexpr std::uint64_t kWalkStepsLeast = 64;
// A walk leaving a convex outline through an edge answers that the point lies outside when it is
// beyond the edge by this much of the edge's tolerance measure (a thousand times the tolerance,
// so that no face's tolerance reaches it); nearer, the grid answers.
constexpr double kClearlyOutside = 1000 * kOnEdgeTolerance;
// How many triangles ahead a pass over the triangles starts reading a triangle's points, or in
// curve order the triangle itself, its points from half as far.
constexpr std::size_t kGatherAhead = 16;
// Without the cells, the faces near a rectangle are those whose middle cell lies within this many
// cells of it (and the wide ones): a lookup of so many places, or over so many wide faces, makes
// the cells instead.
constexpr std::uint32_t kSpread = 4;
constexpr std::size_t kCurvePlacesMost = 16384;
constexpr std::size_t kWideMost = 4096;
// The curve's places are listed only while they are at most this many a face.
constexpr std::uint64_t kPlacesPerFace = 4;

inline double cross(double ax, double ay, double bx, double by, double x, double y) {
    return (bx - ax) * (y - ay) - (by - ay) * (x - ax);
}

double cross(const TinPoint& a, const TinPoint& b, double x, double y) {
    return cross(a.x, a.y, b.x, b.y, x, y);
}

// Whether a point on the given side of the edge from a to b (the cross product) counts as on its
// inner side, the edge included within the tolerance.
inline bool innerSide(double side, double ax, double ay, double bx, double by) {
    if (side >= 0) return true;
    // Well outside: the sum of the sides bounds the edge's length, so the tolerance at twice that
    // sum is wider than the true one and the answer is the same without the length itself.
    const double sum = std::fabs(bx - ax) + std::fabs(by - ay);
    if (side < -2 * kOnEdgeTolerance * sum * std::max(1.0, sum)) return false;
    const double length = std::hypot(bx - ax, by - ay);
    return side >= -kOnEdgeTolerance * length * std::max(1.0, length);
}

// The first edge of a counter-clockwise triangle (edge k from corner k to the next) that the point
// lies beyond, or kInside when it is on the inner side of every one.
constexpr int kInside = 3;

inline int edgeBeyond(const double* x, const double* y, double px, double py) {
    for (int k = 0; k < 3; ++k) {
        const int n = k == 2 ? 0 : k + 1;
        if (!innerSide(cross(x[k], y[k], x[n], y[n], px, py), x[k], y[k], x[n], y[n])) return k;
    }
    return kInside;
}

inline bool insideCorners(const double* x, const double* y, double px, double py) {
    return edgeBeyond(x, y, px, py) == kInside;
}

// The cell's place on a Z-order curve: the bits of i and j interleaved.
// The low 32 bits of v moved to the even bits.
std::uint64_t spreadBits(std::uint64_t v) {
    v &= 0xFFFFFFFFull;
    v = (v | (v << 16)) & 0x0000FFFF0000FFFFull;
    v = (v | (v << 8)) & 0x00FF00FF00FF00FFull;
    v = (v | (v << 4)) & 0x0F0F0F0F0F0F0F0Full;
    v = (v | (v << 2)) & 0x3333333333333333ull;
    v = (v | (v << 1)) & 0x5555555555555555ull;
    return v;
}

std::uint64_t zOrder(std::size_t i, std::size_t j) {
    return spreadBits(i) | (spreadBits(j) << 1);
}

// Pairs in key order, those of one key in the order given: a stable radix sort, 14 bits a pass,
// as the keys of a grid of at most 2^14 cells a side fill 28 bits. Given in ascending second
// members, they come out as a sort of the pairs would place them.
void sortByKey(std::vector<std::pair<std::uint64_t, std::uint32_t>>& pairs) {
    constexpr unsigned kBits = 14;
    constexpr std::size_t kBuckets = std::size_t(1) << kBits;
    std::uint64_t most = 0;
    for (const auto& p : pairs)
        most = std::max(most, p.first);
    std::vector<std::pair<std::uint64_t, std::uint32_t>> other(pairs.size());
    std::vector<std::size_t> start(kBuckets + 1);
    for (unsigned shift = 0; shift < 64 && (most >> shift) != 0; shift += kBits) {
        std::fill(start.begin(), start.end(), 0);
        for (const auto& p : pairs)
            ++start[((p.first >> shift) & (kBuckets - 1)) + 1];
        for (std::size_t b = 0; b < kBuckets; ++b)
            start[b + 1] += start[b];
        for (const auto& p : pairs)
            other[start[(p.first >> shift) & (kBuckets - 1)]++] = p;
        pairs.swap(other);
    }
}

std::uint64_t edgeKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (std::uint64_t(a) << 32) | b;
}

// An edge of a triangle: its higher vertex and its place (triangle * 3 + edge).
using HalfEdge = std::pair<std::uint32_t, std::uint32_t>;

// Each edge listed under its lower vertex, as counting by vertex places it: the lists are short, so
// sorting each finds the repeats without sorting every edge. visit(lower, first, last) is given
// the copies of each edge in turn, the edges in key order.
template <class Visit> void forEachEdge(const std::vector<TinTriangle>& triangles, Visit&& visit) {
    std::uint32_t vertices = 0;
    for (const auto& t : triangles)
        for (auto v : t)
            vertices = std::max(vertices, v + 1);
    std::vector<std::uint32_t> start(std::size_t(vertices) + 1, 0);
    for (const auto& t : triangles)
        for (int k = 0; k < 3; ++k)
            ++start[std::min(t[k], t[(k + 1) % 3]) + 1];
    for (std::size_t v = 0; v < vertices; ++v)
        start[v + 1] += start[v];
    std::vector<HalfEdge> edges(triangles.size() * 3);
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    for (std::size_t n = 0; n < triangles.size(); ++n)
        for (std::uint32_t k = 0; k < 3; ++k) {
            const std::uint32_t a = triangles[n][k], b = triangles[n][(k + 1) % 3];
            edges[next[std::min(a, b)]++] = {std::max(a, b), std::uint32_t(n * 3 + k)};
        }
    for (std::uint32_t v = 0; v < vertices; ++v) {
        const auto first = edges.begin() + start[v], last = edges.begin() + start[v + 1];
        std::sort(first, last);
        for (auto i = first; i != last;) {
            auto j = i;
            while (j != last && j->first == i->first)
                ++j;
            visit(v, i, j);
            i = j;
        }
    }
}

struct EdgeCensus {
    std::vector<std::uint64_t> boundary; // edges of one triangle only
    std::size_t unique = 0;
};

EdgeCensus edgeCensus(const std::vector<TinTriangle>& triangles) {
    EdgeCensus census;
    forEachEdge(triangles, [&](std::uint32_t lower, auto first, auto last) {
        if (last - first == 1) census.boundary.push_back(edgeKey(lower, first->first));
        ++census.unique;
    });
    return census;
}

} // namespace

Tin::Tin(std::vector<TinPoint> points, std::vector<TinTriangle> triangles,
         std::vector<TinBreakline> breaklines)
    : Tin(std::move(points), std::move(triangles), std::move(breaklines), {}) {}

Tin::Tin(std::vector<TinPoint> points, std::vector<TinTriangle> triangles,
         std::vector<TinBreakline> breaklines, std::vector<TinNeighbours> neighbours)
    : points_(std::move(points)), triangles_(std::move(triangles)), breaklines_(std::move(breaklines)) {
    // Counter-clockwise triangles make the inside test one sign. A turned triangle's edges run the
    // other way round: its edges 0 and 2 trade neighbours.
    const bool known = neighbours.size() == triangles_.size();
    for (std::size_t k = 0; k < triangles_.size(); ++k) {
        auto& t = triangles_[k];
        if (cross(points_[t[0]], points_[t[1]], points_[t[2]].x, points_[t[2]].y) >= 0) continue;
        std::swap(t[1], t[2]);
        if (known) std::swap(neighbours[k][0], neighbours[k][2]);
    }
    lazy_ = std::make_shared<LazyGrid>();
    if (!known) return;
    lazy_->neighbours = std::move(neighbours);
    std::call_once(lazy_->outlineMade, [this] { findOutline(lazy_->outlineEdges, lazy_->outline); });
    lazy_->convex = convexOutline(lazy_->outlineEdges);
}

std::vector<TinNeighbours> Tin::NeighboursOf(const std::vector<TinTriangle>& triangles) {
    std::vector<TinNeighbours> neighbours(triangles.size(), {kNoTriangle, kNoTriangle, kNoTriangle});
    forEachEdge(triangles, [&](std::uint32_t, auto first, auto last) {
        if (last - first != 2) return;
        const std::uint32_t a = first->second, b = (first + 1)->second;
        neighbours[a / 3][a % 3] = b / 3;
        neighbours[b / 3][b % 3] = a / 3;
    });
    return neighbours;
}

const Tin::Grid& Tin::grid() const {
    // A flag read first: every query passes here, and the once call itself costs more.
    if (!lazy_->ready.load(std::memory_order_acquire))
        std::call_once(lazy_->made, [this] {
            buildGrid(lazy_->grid);
            lazy_->ready.store(true, std::memory_order_release);
        });
    return lazy_->grid;
}

const Tin::Grid& Tin::cells() const {
    const Grid& g = grid();
    if (!lazy_->cellsReady.load(std::memory_order_acquire))
        std::call_once(lazy_->cellsMade, [this] {
            buildCells(lazy_->grid);
            lazy_->cellsReady.store(true, std::memory_order_release);
        });
    return g;
}

void Tin::buildGrid(Grid& g) const {
    const auto e = Extents();
    // As many cells as triangles: a cell then lists about five, inline in half a cache line.
    static_cast<TinRaster&>(g) = TinRaster::Over(e[0], e[1], e[3], e[4], triangles_.size());
    std::vector<CurvePlace> curve;
    std::vector<bool> wide;
    placeOnCurve(g, curve, wide);
    sortByKey(curve);
    std::vector<std::uint32_t> position;
    placeFaces(g, curve, wide, position);
    indexCurve(g, curve);
    linkFaces(g, position, lazy_->neighbours);
}

void Tin::buildCells(Grid& g) const {
    std::vector<CellNote> notes;
    // The cells' counts apart from the cells, where the pass over the triangles reads them close.
    std::vector<std::uint32_t> counts;
    noteCells(g, notes, counts);
    std::vector<std::uint32_t> position(triangles_.size());
    for (std::size_t n = 0; n < g.faces.size(); ++n)
        position[g.faces[n].triangle] = std::uint32_t(n);
    fillCells(g, position, notes, counts);
}

// A triangle's points lie anywhere in the list, whatever order the triangles come in.
void Tin::prefetchPoints(const TinTriangle& t) const {
    for (auto v : t)
        __builtin_prefetch(&points_[v]);
}

Tin::CellRange Tin::cellsOf(const Grid& g, const TinTriangle& t) const {
    double minX = points_[t[0]].x, maxX = minX, minY = points_[t[0]].y, maxY = minY;
    for (auto v : t) {
        minX = std::min(minX, points_[v].x);
        maxX = std::max(maxX, points_[v].x);
        minY = std::min(minY, points_[v].y);
        maxY = std::max(maxY, points_[v].y);
    }
    return {std::uint32_t(g.Column(minX)), std::uint32_t(g.Column(maxX)), std::uint32_t(g.Row(minY)),
            std::uint32_t(g.Row(maxY))};
}

// A triangle's place on the curve is that of the middle cell of its extents.
void Tin::placeOnCurve(const Grid& g, std::vector<CurvePlace>& curve, std::vector<bool>& wide) const {
    curve.resize(triangles_.size());
    wide.assign(triangles_.size(), false);
    for (std::size_t k = 0; k < triangles_.size(); ++k) {
        if (k + kGatherAhead < triangles_.size()) prefetchPoints(triangles_[k + kGatherAhead]);
        const CellRange r = cellsOf(g, triangles_[k]);
        const std::uint32_t i = (r.i0 + r.i1) / 2, j = (r.j0 + r.j1) / 2;
        curve[k] = {zOrder(i, j), std::uint32_t(k)};
        wide[k] = std::max({i - r.i0, r.i1 - i, j - r.j0, r.j1 - j}) > kSpread;
    }
}

// One pass over the triangles in their order, each one's points read once: a note of each cell it
// may serve. A cell lists the triangles that may hold one of its points, not every one whose
// extents meet it, so that a lookup tries fewer.
void Tin::noteCells(const Grid& g, std::vector<CellNote>& notes, std::vector<std::uint32_t>& counts) const {
    counts.assign(g.nx * g.ny, 0);
    notes.reserve(triangles_.size() * 4);
    for (std::size_t k = 0; k < triangles_.size(); ++k) {
        if (k + kGatherAhead < triangles_.size()) prefetchPoints(triangles_[k + kGatherAhead]);
        const CellRange r = cellsOf(g, triangles_[k]);
        auto note = [&](std::size_t i, std::size_t j) {
            const std::size_t cell = j * g.nx + i;
            ++counts[cell];
            notes.emplace_back(std::uint32_t(cell), std::uint32_t(k));
        };
        if (r.i0 == r.i1 && r.j0 == r.j1) {
            note(r.i0, r.j0);
            continue;
        }
        const Edges edges(points_, triangles_[k]);
        for (std::size_t j = r.j0; j <= r.j1; ++j)
            for (std::size_t i = r.i0; i <= r.i1; ++i)
                if (mayHold(g, edges, i, j)) note(i, j);
    }
}

void Tin::placeFaces(Grid& g, const std::vector<CurvePlace>& curve, const std::vector<bool>& wide,
                     std::vector<std::uint32_t>& position) const {
    position.resize(triangles_.size());
    g.faces.resize(triangles_.size());
    for (std::size_t n = 0; n < curve.size(); ++n) {
        // The triangles come in curve order from anywhere in the list, and their points from
        // anywhere: their reads are started well before they are needed.
        if (n + kGatherAhead < curve.size()) __builtin_prefetch(&triangles_[curve[n + kGatherAhead].second]);
        if (n + kGatherAhead / 2 < curve.size())
            prefetchPoints(triangles_[curve[n + kGatherAhead / 2].second]);
        const std::uint32_t k = curve[n].second;
        position[k] = std::uint32_t(n);
        Face& face = g.faces[n];
        for (std::size_t v = 0; v < 3; ++v) {
            const TinPoint& p = points_[triangles_[k][v]];
            face.x[v] = p.x, face.y[v] = p.y;
        }
        setPlane(face, points_[triangles_[k][0]].z, points_[triangles_[k][1]].z, points_[triangles_[k][2]].z);
        face.triangle = k;
        if (wide[k]) g.wide.push_back(WideFace::of(face, std::uint32_t(n), g.cell));
    }
}

// A face's extents, widened by the tolerance a point on its edges is allowed.
Tin::WideFace Tin::WideFace::of(const Face& f, std::uint32_t face, double cell) {
    const double x0 = std::min({f.x[0], f.x[1], f.x[2]}), x1 = std::max({f.x[0], f.x[1], f.x[2]});
    const double y0 = std::min({f.y[0], f.y[1], f.y[2]}), y1 = std::max({f.y[0], f.y[1], f.y[2]});
    const double sum = x1 - x0 + y1 - y0;
    const double widen = 4 * kOnEdgeTolerance * sum * std::max(1.0, sum) + cell * 1e-9;
    return {x0 - widen, y0 - widen, x1 + widen, y1 + widen, face};
}

// Where each place's faces start in the curve order, as counting them places them.
void Tin::indexCurve(Grid& g, const std::vector<CurvePlace>& curve) {
    const std::uint64_t places = curve.empty() ? 0 : curve.back().first + 1;
    if (places > kPlacesPerFace * curve.size() + 64) return;
    g.first.assign(places + 1, 0);
    for (const auto& place : curve)
        ++g.first[place.first + 1];
    for (std::size_t c = 0; c < places; ++c)
        g.first[c + 1] += g.first[c];
}

// An edge two triangles share links each to the other; one of a single triangle, or of three or
// more in a damaged file, links none. The triangulation's own neighbours say the same without a
// search for the shared edges.
void Tin::linkFaces(Grid& g, const std::vector<std::uint32_t>& position,
                    const std::vector<TinNeighbours>& neighbours) const {
    const std::vector<TinNeighbours> found =
        neighbours.empty() ? NeighboursOf(triangles_) : std::vector<TinNeighbours>{};
    const std::vector<TinNeighbours>& across = neighbours.empty() ? found : neighbours;
    g.links.assign(triangles_.size(), {kNoFace, kNoFace, kNoFace});
    for (std::size_t k = 0; k < triangles_.size(); ++k)
        for (std::size_t e = 0; e < 3; ++e)
            if (across[k][e] != kNoTriangle) g.links[position[k]][e] = position[across[k][e]];
}

// Whether a point of cell (i, j) may lie on the inner side of every edge of the triangle, its
// tolerance included: no edge has the whole cell, a little widened, beyond the edge's outer bound
// in innerSide. The sides are linear in the point, so each is greatest at the corner of the cell
// its slopes point to.
Tin::Edges::Edges(const std::vector<TinPoint>& points, const TinTriangle& t) {
    for (std::size_t k = 0; k < 3; ++k) {
        const TinPoint &a = points[t[k]], &b = points[t[(k + 1) % 3]];
        ax[k] = a.x, ay[k] = a.y, dx[k] = b.x - a.x, dy[k] = b.y - a.y;
        const double sum = std::fabs(dx[k]) + std::fabs(dy[k]);
        bound[k] = -4 * kOnEdgeTolerance * sum * std::max(1.0, sum);
    }
}

bool Tin::mayHold(const Grid& g, const Edges& edges, std::size_t i, std::size_t j) {
    const double margin = g.cell * 1e-6;
    const double x0 = g.x0 + double(i) * g.cell - margin, x1 = x0 + g.cell + 2 * margin;
    const double y0 = g.y0 + double(j) * g.cell - margin, y1 = y0 + g.cell + 2 * margin;
    for (std::size_t k = 0; k < 3; ++k) {
        const double x = edges.dy[k] > 0 ? x0 : x1, y = edges.dx[k] > 0 ? y1 : y0;
        if (edges.dx[k] * (y - edges.ay[k]) - edges.dy[k] * (x - edges.ax[k]) < edges.bound[k]) return false;
    }
    return true;
}

// The crowded cells' places, then each cell's list filled, its count rising from nothing.
void Tin::fillCells(Grid& g, const std::vector<std::uint32_t>& position, const std::vector<CellNote>& notes,
                    const std::vector<std::uint32_t>& counts) const {
    g.cells.assign(counts.size(), Cell{});
    std::uint32_t crowded = 0;
    for (std::size_t n = 0; n < counts.size(); ++n)
        if (counts[n] > Cell::kSlots) g.cells[n].slot[0] = crowded, crowded += counts[n];
    g.crowded.resize(crowded);
    for (const auto& [cell, triangle] : notes) {
        Cell& c = g.cells[cell];
        (counts[cell] <= Cell::kSlots ? c.slot[c.count] : g.crowded[c.slot[0] + c.count]) =
            position[triangle];
        ++c.count;
    }
}

long Tin::faceAt(double x, double y) const {
    if (triangles_.empty() || !std::isfinite(x) || !std::isfinite(y)) return -1;
    const Grid& g = cells();
    const double fx = (x - g.x0) / g.cell, fy = (y - g.y0) / g.cell;
    if (fx < -1e-9 || fy < -1e-9 || fx > double(g.nx) + 1e-9 || fy > double(g.ny) + 1e-9) return -1;
    const std::size_t i = std::min(g.nx - 1, std::size_t(std::max(0.0, fx)));
    const std::size_t j = std::min(g.ny - 1, std::size_t(std::max(0.0, fy)));
    const Cell& cell = g.cells[j * g.nx + i];
    const std::uint32_t* list = g.list(cell);
    // The candidates lie apart in memory: their reads are started together rather than each
    // after the test of the one before.
    for (std::uint32_t k = 0; k < std::min(cell.count, kPrefetchedFaces); ++k) {
        const char* at = reinterpret_cast<const char*>(&g.faces[list[k]]);
        __builtin_prefetch(at);
        __builtin_prefetch(at + sizeof(Face) - 1);
    }
    for (std::uint32_t k = 0; k < cell.count; ++k) {
        const Face& face = g.faces[list[k]];
        if (insideCorners(face.x, face.y, x, y)) return long(list[k]);
    }
    return -1;
}

bool Tin::facesByCurve(const Grid& g, double minX, double minY, double maxX, double maxY,
                       std::vector<const Face*>& out) const {
    if (g.first.empty() || g.wide.size() > kWideMost) return false;
    const std::size_t i0 = g.Column(minX), i1 = g.Column(maxX);
    const std::size_t j0 = g.Row(minY), j1 = g.Row(maxY);
    const std::size_t a0 = i0 - std::min<std::size_t>(i0, kSpread), a1 = std::min(g.nx - 1, i1 + kSpread);
    const std::size_t b0 = j0 - std::min<std::size_t>(j0, kSpread), b1 = std::min(g.ny - 1, j1 + kSpread);
    if ((a1 - a0 + 1) * (b1 - b0 + 1) > kCurvePlacesMost) return false;
    const auto meets = [&](const Face& f) {
        return WideFace::of(f, 0, g.cell).Meets(minX, minY, maxX, maxY);
    };
    out.clear();
    for (std::size_t j = b0; j <= b1; ++j)
        for (std::size_t i = a0; i <= a1; ++i) {
            const std::uint64_t place = zOrder(i, j);
            if (place + 1 >= g.first.size()) continue;
            for (std::uint32_t n = g.first[place]; n < g.first[place + 1]; ++n)
                if (meets(g.faces[n])) out.push_back(&g.faces[n]);
        }
    for (const WideFace& wide : g.wide)
        if (wide.Meets(minX, minY, maxX, maxY)) out.push_back(&g.faces[wide.face]);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return true;
}

// The places nearest the point's cell first: the face holding it mostly has its middle there.
long Tin::faceByCurve(const Grid& g, double x, double y) const {
    if (g.first.empty() || g.wide.size() > kWideMost) return kNoAnswer;
    const long i = long(g.Column(x)), j = long(g.Row(y));
    const long reach = long(kSpread);
    for (long ring = 0; ring <= reach; ++ring)
        for (long b = j - ring; b <= j + ring; ++b)
            for (long a = i - ring; a <= i + ring;
                 a += (b == j - ring || b == j + ring || ring == 0) ? 1 : 2 * ring) {
                if (a < 0 || b < 0 || a >= long(g.nx) || b >= long(g.ny)) continue;
                const std::uint64_t place = zOrder(std::size_t(a), std::size_t(b));
                if (place + 1 >= g.first.size()) continue;
                for (std::uint32_t n = g.first[place]; n < g.first[place + 1]; ++n)
                    if (insideCorners(g.faces[n].x, g.faces[n].y, x, y)) return long(n);
            }
    for (const WideFace& wide : g.wide)
        if (insideCorners(g.faces[wide.face].x, g.faces[wide.face].y, x, y)) return long(wide.face);
    return -1;
}

std::span<const Tin::Face> Tin::Faces() const {
    if (triangles_.empty()) return {};
    const Grid& g = grid();
    return {g.faces.data(), g.faces.size()};
}

void Tin::FacesNear(double minX, double minY, double maxX, double maxY, std::vector<const Face*>& out) const {
    out.clear();
    if (triangles_.empty()) return;
    if (!lazy_->cellsReady.load(std::memory_order_acquire) &&
        facesByCurve(grid(), minX, minY, maxX, maxY, out))
        return;
    const Grid& g = cells();
    if (maxX < g.x0 || maxY < g.y0) return;
    const std::size_t i0 = g.Column(minX), i1 = g.Column(maxX);
    const std::size_t j0 = g.Row(minY), j1 = g.Row(maxY);
    for (std::size_t j = j0; j <= j1; ++j)
        for (std::size_t i = i0; i <= i1; ++i) {
            const Cell& cell = g.cells[j * g.nx + i];
            const std::uint32_t* list = g.list(cell);
            for (std::uint32_t k = 0; k < cell.count; ++k)
                out.push_back(&g.faces[list[k]]);
        }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

// The plane's slopes from the corners' rises over the twice signed area; none for a triangle of no
// area, which holds no elevation.
void Tin::setPlane(Face& f, double z0, double z1, double z2) {
    const double dx1 = f.x[1] - f.x[0], dy1 = f.y[1] - f.y[0], dz1 = z1 - z0;
    const double dx2 = f.x[2] - f.x[0], dy2 = f.y[2] - f.y[0], dz2 = z2 - z0;
    const double area = dx1 * dy2 - dy1 * dx2;
    f.z0 = z0;
    f.slopeX = area > 0 ? (dz1 * dy2 - dz2 * dy1) / area : std::numeric_limits<double>::quiet_NaN();
    f.slopeY = area > 0 ? (dx1 * dz2 - dx2 * dz1) / area : std::numeric_limits<double>::quiet_NaN();
}

bool Tin::interpolate(const Face& f, double x, double y, double& z) {
    if (std::isnan(f.slopeX)) return false;
    z = f.z0 + f.slopeX * (x - f.x[0]) + f.slopeY * (y - f.y[0]);
    return true;
}

long Tin::walk(const Grid& g, std::size_t from, double x, double y) {
    const Face& start = g.faces[from];
    if (std::fabs(x - start.x[0]) + std::fabs(y - start.y[0]) > kWalkCells * g.cell) return -1;
    std::size_t at = from;
    for (int step = 0; step <= kWalkSteps; ++step) {
        const Face& face = g.faces[at];
        const int edge = edgeBeyond(face.x, face.y, x, y);
        if (edge == kInside) return long(at);
        if (g.links[at][edge] == kNoFace) return -1;
        at = g.links[at][edge];
    }
    return -1;
}

bool Tin::ElevationAt(double x, double y, double& z) const {
    Hint none;
    return ElevationAt(x, y, z, none);
}

// A walk that ends on a triangle of no area leaves the answer to the grid, which may know another.
bool Tin::ElevationAt(double x, double y, double& z, Hint& hint) const {
    if (triangles_.empty() || !std::isfinite(x) || !std::isfinite(y)) return false;
    if (!lazy_->ready.load(std::memory_order_acquire)) switch (elevationByWalk(x, y, z, hint)) {
        case WalkAnswer::Found:
            return true;
        case WalkAnswer::Outside:
            return false;
        case WalkAnswer::AskGrid:
            break;
        }
    const Grid& g = grid();
    const auto answer = [&](long at) {
        if (at < 0 || !interpolate(g.faces[std::size_t(at)], x, y, z)) return false;
        hint.face = at;
        return true;
    };
    const bool known = hint.face >= 0 && std::size_t(hint.face) < g.faces.size();
    return (known && answer(walk(g, std::size_t(hint.face), x, y))) || answer(faceAt(x, y));
}

Tin::WalkAnswer Tin::elevationByWalk(double x, double y, double& z, Hint& hint) const {
    const std::vector<TinNeighbours>& neighbours = lazy_->neighbours;
    const std::uint64_t count = triangles_.size();
    if (neighbours.size() != count ||
        lazy_->walked.load(std::memory_order_relaxed) >= kWalkBudgetPerTriangle * count)
        return WalkAnswer::AskGrid;
    const std::uint64_t most = std::uint64_t(kWalkAcross * std::sqrt(double(count))) + kWalkStepsLeast;
    std::uint32_t at =
        hint.triangle >= 0 && std::uint64_t(hint.triangle) < count ? std::uint32_t(hint.triangle) : 0;
    std::uint64_t step = 0;
    Face face;
    int edge = kInside;
    for (; step < most; ++step) {
        const TinTriangle& t = triangles_[at];
        for (std::size_t v = 0; v < 3; ++v)
            face.x[v] = points_[t[v]].x, face.y[v] = points_[t[v]].y;
        edge = edgeBeyond(face.x, face.y, x, y);
        if (edge == kInside || neighbours[at][std::size_t(edge)] == kNoTriangle) break;
        at = neighbours[at][std::size_t(edge)];
    }
    lazy_->walked.fetch_add(step + 1, std::memory_order_relaxed);
    if (step == most) return WalkAnswer::AskGrid;
    if (edge != kInside)
        return lazy_->convex && clearlyBeyond(face, edge, x, y) ? WalkAnswer::Outside : WalkAnswer::AskGrid;
    const TinTriangle& t = triangles_[at];
    setPlane(face, points_[t[0]].z, points_[t[1]].z, points_[t[2]].z);
    if (!interpolate(face, x, y, z)) return WalkAnswer::AskGrid;
    hint.triangle = at;
    return WalkAnswer::Found;
}

bool Tin::clearlyBeyond(const Face& f, int edge, double x, double y) {
    const int next = edge == 2 ? 0 : edge + 1;
    const double ax = f.x[edge], ay = f.y[edge], bx = f.x[next], by = f.y[next];
    const double length = std::hypot(bx - ax, by - ay);
    return cross(ax, ay, bx, by, x, y) < -kClearlyOutside * length * std::max(1.0, length);
}

// The outline is one convex loop when each of its points starts one edge and ends one, the edges
// from the first form a single loop through all of them, and the loop never turns clockwise.
bool Tin::convexOutline(const std::vector<OutlineEdge>& edges) const {
    if (edges.size() < 3) return false;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> next;
    next.reserve(edges.size());
    for (const OutlineEdge& e : edges) {
        if (e.triangles != 1) return false;
        next.emplace_back(e.from, e.to);
    }
    std::sort(next.begin(), next.end());
    const auto after = [&](std::uint32_t from) -> long {
        const auto it = std::lower_bound(next.begin(), next.end(), std::make_pair(from, std::uint32_t(0)));
        return it == next.end() || it->first != from ? -1 : long(it->second);
    };
    for (std::size_t k = 1; k < next.size(); ++k)
        if (next[k].first == next[k - 1].first) return false;
    std::uint32_t previous = next.front().first, at = next.front().second;
    for (std::size_t k = 0; k < next.size(); ++k) {
        const long following = after(at);
        if (following < 0) return false;
        const TinPoint &a = points_[previous], &b = points_[at];
        if (cross(a, b, points_[std::size_t(following)].x, points_[std::size_t(following)].y) < 0)
            return false;
        previous = at, at = std::uint32_t(following);
        if (previous == next.front().first) return k + 1 == next.size();
    }
    return false;
}

const Tin::Face* Tin::FaceAt(double x, double y, Hint& hint) const {
    if (triangles_.empty() || !std::isfinite(x) || !std::isfinite(y)) return nullptr;
    const Grid& g = grid();
    const bool known = hint.face >= 0 && std::size_t(hint.face) < g.faces.size();
    long at = known ? walk(g, std::size_t(hint.face), x, y) : -1;
    // Before the cells are made the faces near the point along the curve may answer.
    if (at < 0) at = lazy_->cellsReady.load(std::memory_order_acquire) ? kNoAnswer : faceByCurve(g, x, y);
    if (at == kNoAnswer) at = faceAt(x, y);
    if (at < 0) return nullptr;
    hint.face = at;
    return &g.faces[std::size_t(at)];
}

std::array<double, 6> Tin::Extents() const {
    if (points_.empty()) return {};
    constexpr double inf = std::numeric_limits<double>::infinity();
    std::array<double, 6> e{inf, inf, inf, -inf, -inf, -inf};
    for (const auto& p : points_) {
        e[0] = std::min(e[0], p.x), e[1] = std::min(e[1], p.y), e[2] = std::min(e[2], p.z);
        e[3] = std::max(e[3], p.x), e[4] = std::max(e[4], p.y), e[5] = std::max(e[5], p.z);
    }
    return e;
}

double Tin::BoundaryLength() const {
    double length = 0;
    for (auto key : edgeCensus(triangles_).boundary) {
        const TinPoint &a = points_[key >> 32], &b = points_[key & 0xFFFFFFFFu];
        length += std::hypot(b.x - a.x, b.y - a.y);
    }
    return length;
}

const std::vector<std::uint32_t>& Tin::OutlinePoints() const {
    std::call_once(lazy_->outlineMade, [this] { findOutline(lazy_->outlineEdges, lazy_->outline); });
    return lazy_->outline;
}

const std::vector<Tin::OutlineEdge>& Tin::OutlineEdges() const {
    OutlinePoints();
    return lazy_->outlineEdges;
}

void Tin::findOutline(std::vector<OutlineEdge>& edges, std::vector<std::uint32_t>& outline) const {
    const auto& neighbours = lazy_->neighbours;
    if (neighbours.size() == triangles_.size()) {
        for (std::size_t k = 0; k < triangles_.size(); ++k)
            for (std::size_t e = 0; e < 3; ++e)
                if (neighbours[k][e] == kNoTriangle)
                    edges.push_back({triangles_[k][e], triangles_[k][(e + 1) % 3], 1});
    } else {
        forEachEdge(triangles_, [&](std::uint32_t lower, auto first, auto last) {
            if (last - first != 2) edges.push_back({lower, first->first, std::uint32_t(last - first)});
        });
    }
    for (const OutlineEdge& edge : edges)
        outline.insert(outline.end(), {edge.from, edge.to});
    std::sort(outline.begin(), outline.end());
    outline.erase(std::unique(outline.begin(), outline.end()), outline.end());
}

double Tin::PlanArea() const {
    double area = 0;
    for (const auto& t : triangles_)
        area += cross(points_[t[0]], points_[t[1]], points_[t[2]].x, points_[t[2]].y) / 2;
    return area;
}

double Tin::SurfaceArea() const {
    double area = 0;
    for (const auto& t : triangles_) {
        const TinPoint &a = points_[t[0]], &b = points_[t[1]], &c = points_[t[2]];
        const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        area += std::sqrt(std::pow(uy * vz - uz * vy, 2) + std::pow(uz * vx - ux * vz, 2) +
                          std::pow(ux * vy - uy * vx, 2)) /
                2;
    }
    return area;
}

std::size_t Tin::EdgeCount() const {
    return edgeCensus(triangles_).unique;
}
