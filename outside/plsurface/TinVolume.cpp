#include "outside/plsurface/TinVolume.h"

#include "outside/plsurface/TinBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace {

// How much of a region's area the pieces found by a walk may lack, as a share of it, and still be
// taken as all of it: far above rounding, far below any piece a missed face would leave.
constexpr double kCoverTolerance = 1e-9;

// How many rows the test of whether a point lies inside the base's outline lists its edges in, at
// least.
constexpr std::size_t kParityRowsAtLeast = 1024;
// How many base triangles ahead their points are read.
constexpr std::size_t kPointsAhead = 8;

template <class T> void prefetch(const T* at) {
    const char* bytes = reinterpret_cast<const char*>(at);
    __builtin_prefetch(bytes);
    if constexpr (sizeof(T) > 1) __builtin_prefetch(bytes + sizeof(T) - 1);
}

struct Vertex {
    double x, y;
};

// Where the side from a polygon's corner to the next lies: on the edge of the face it was clipped
// at (0 to 2), across which a neighbouring face meets it, or on the polygon's own outline.
constexpr std::uint8_t kOwnSide = 3;

// A convex polygon's corners, and the sides they start, in room that only grows: the pieces are
// many and small, so a clip writes every corner and crossing in turn and counts only those kept,
// without a test per write or an allocation once the room is there.
class Polygon {
public:
    Polygon() = default;
    Polygon(std::initializer_list<Vertex> corners)
        : room_(corners), sides_(corners.size(), kOwnSide), size_(corners.size()) {}
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Vertex& operator[](std::size_t k) const { return room_[k]; }
    std::uint8_t side(std::size_t k) const { return sides_[k]; }
    const Vertex* begin() const { return room_.data(); }
    const Vertex* end() const { return room_.data() + size_; }
    void clear() { size_ = 0; }
    // Room for n corners, those held lost; the corners and their sides are then written and their
    // count set.
    Vertex* room(std::size_t n) {
        if (room_.size() < n) room_.resize(n), sides_.resize(n);
        size_ = 0;
        return room_.data();
    }
    std::uint8_t* sides() { return sides_.data(); }
    const std::uint8_t* sides() const { return sides_.data(); }
    void setSize(std::size_t n) { size_ = n; }
    // Corners of the polygon's own outline.
    template <class Corners> void assign(const Corners& corners) {
        Vertex* at = room(corners.size());
        for (const Vertex& v : corners)
            *at++ = v;
        size_ = corners.size();
        ownSides();
    }
    void assign(const Polygon& other) {
        room(other.size());
        std::copy(other.begin(), other.end(), room_.begin());
        std::copy(other.sides_.begin(), other.sides_.begin() + std::ptrdiff_t(other.size()), sides_.begin());
        size_ = other.size();
    }
    void ownSides() { std::fill(sides_.begin(), sides_.begin() + std::ptrdiff_t(size_), kOwnSide); }

private:
    std::vector<Vertex> room_;
    std::vector<std::uint8_t> sides_;
    std::size_t size_ = 0;
};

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

// The values of a linear function at a polygon's corners, in room that only grows.
struct Values {
    std::vector<double> room;
    template <class Value> const double* of(const Polygon& poly, const Value& value) {
        if (room.size() < poly.size()) room.resize(poly.size());
        for (std::size_t k = 0; k < poly.size(); ++k)
            room[k] = value(poly[k]);
        return room.data();
    }
};

// Keeps the part of a convex polygon where a linear function, valued v at its corners, is not
// negative, in out; the new side where it is zero lies on edge. Each side writes its start and its
// crossing and keeps those that count: the tests would be guessed wrong about as often as right. A
// side that does not cross divides by nothing or by zero, and its crossing is not kept. The side
// from a crossing runs along the zero where the polygon leaves it, else along the side crossed.
void clip(const Polygon& in, const double* v, std::uint8_t edge, Polygon& out) {
    const std::size_t n = in.size();
    const Vertex* from = in.begin();
    const std::uint8_t* fromSides = in.sides();
    Vertex* to = out.room(2 * n);
    std::uint8_t* sides = out.sides();
    std::size_t kept = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t next = k + 1 < n ? k + 1 : 0;
        const Vertex a = from[k], b = from[next];
        const double va = v[k], vb = v[next];
        const std::uint8_t side = fromSides[k];
        const bool inside = va >= 0;
        to[kept] = a;
        sides[kept] = side;
        kept += inside;
        const double t = va / (va - vb);
        to[kept] = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
        sides[kept] = inside ? edge : side;
        kept += inside != (vb >= 0);
    }
    out.setSize(kept < 3 ? 0 : kept);
}

template <class Value> void clip(const Polygon& in, const Value& value, Polygon& out, Values& values) {
    clip(in, values.of(in, value), kOwnSide, out);
}

// The sides of a face's edges at the corners of the polygon being clipped, edge by edge: the test
// of which edges it reaches past reads them, and so does the first clip.
struct Scratch {
    Polygon region, piece, spare, kept;
    Values values;
    std::vector<double> sides;
    // Where the last walk over the reference ended, and the faces it reached.
    Tin::Hint hint;
    std::vector<const Tin::Face*> seen;
    // A face known to meet the region, for the walk to start on, and the faces the walk found
    // holding the region's first three corners inside.
    const Tin::Face* start = nullptr;
    std::array<const Tin::Face*, 3> holding{};
    // The last walk that reached each reference face (by place), the walks numbered from one:
    // a test of whether a walk has reached a face without a search of those it has.
    std::vector<std::uint32_t> reached;
    std::uint32_t walk = 0;
};

// The side of a face's edge k (from corner k to the next) a point lies on, positive inside: the
// surface's faces turn counter-clockwise.
struct FaceSides {
    explicit FaceSides(const std::array<Vertex, 3>& t) {
        for (std::size_t k = 0; k < 3; ++k) {
            const Vertex& b = t[k == 2 ? 0 : k + 1];
            from[k] = t[k];
            run[k] = {b.x - t[k].x, b.y - t[k].y};
        }
    }
    double operator()(std::size_t k, const Vertex& v) const {
        return run[k].x * (v.y - from[k].y) - run[k].y * (v.x - from[k].x);
    }
    // Each edge's start and its run to the next corner.
    std::array<Vertex, 3> from, run;
};

// Which edges of a face (bit k for edge k) a polygon reaches past at its corners, their sides
// left in the scratch.
struct Reach {
    unsigned beyond = 0; // some corner outside the edge
    bool missed = false; // every corner outside one edge: nothing inside
};

Reach reachOf(const Polygon& poly, const FaceSides& sides, Scratch& scratch) {
    Reach reach;
    const std::size_t n = poly.size();
    if (scratch.sides.size() < 3 * n) scratch.sides.resize(3 * n);
    const Vertex* corners = poly.begin();
    for (std::size_t k = 0; k < 3; ++k) {
        double* side = scratch.sides.data() + k * n;
        std::size_t outside = 0;
        for (std::size_t c = 0; c < n; ++c) {
            side[c] = sides(k, corners[c]);
            outside += side[c] < 0;
        }
        if (outside > 0) reach.beyond |= 1u << k;
        if (outside == n) reach.missed = true;
    }
    return reach;
}

// The part of the polygon inside the face, in out (which must not be poly), clipped only at the
// edges the polygon reaches past (reachOf having just been given it): those it lies within leave
// it as it is.
void clipToFace(const Polygon& poly, const FaceSides& sides, unsigned beyond, Polygon& out,
                Scratch& scratch) {
    const Polygon* from = &poly;
    Polygon* to = &out;
    for (std::size_t k = 0; k < 3; ++k) {
        if (!(beyond & (1u << k))) continue;
        const std::uint8_t edge = std::uint8_t(k);
        if (from == &poly)
            clip(poly, scratch.sides.data() + k * poly.size(), edge, *to);
        else
            clip(*from, scratch.values.of(*from, [&](const Vertex& v) { return sides(k, v); }), edge, *to);
        from = to;
        to = to == &out ? &scratch.spare : &out;
        if (from->empty()) break;
    }
    if (from != &out) out.assign(*from);
}

void clipToFace(const Polygon& poly, const std::array<Vertex, 3>& face, Polygon& out, Scratch& scratch) {
    const FaceSides sides(face);
    const Reach reach = reachOf(poly, sides, scratch);
    if (reach.missed)
        out.clear();
    else
        clipToFace(poly, sides, reach.beyond, out, scratch);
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

// A convex polygon's area and the integral over it of a linear function valued v at its corners
// (times sign), by the fan from its first corner: each fan triangle's area times the mean of its
// corners' values.
struct Integral {
    double area = 0, volume = 0;
};

Integral integrate(const Polygon& poly, const double* v, double sign) {
    Integral sum;
    for (std::size_t k = 1; k + 1 < poly.size(); ++k) {
        const double area = std::fabs(twiceSignedArea(poly[0], poly[k], poly[k + 1])) / 2;
        sum.area += area;
        sum.volume += area * (sign * v[0] + sign * v[k] + sign * v[k + 1]) / 3;
    }
    return sum;
}

template <class Value> double integrate(const Polygon& poly, const Value& value, Values& values) {
    return integrate(poly, values.of(poly, value), 1).volume;
}

// The integral over one piece of the reference's height above a level, and the face it lies on
// (by triangle).
struct Share {
    std::uint32_t face;
    double height;
};

struct Accumulator {
    VolumeResult result;
    // Whether each piece's share is listed, its height taken above level.
    bool sharing = false;
    double level = 0;
    std::vector<Share> shares;
    template <class Height> void add(const Polygon& piece, const Height& height, Scratch& scratch) {
        if (piece.empty()) return;
        // Most pieces lie wholly above or below: all theirs is cut or fill, without a clip.
        const double* h = scratch.values.of(piece, height);
        const auto [low, high] = std::minmax_element(h, h + piece.size());
        if (*low > 0 || *high < 0) {
            const Integral whole = integrate(piece, h, *low > 0 ? 1 : -1);
            result.area += whole.area;
            (*low > 0 ? result.cut : result.fill) += whole.volume;
            return;
        }
        result.area += polygonArea(piece);
        const auto depth = [&](const Vertex& v) { return -height(v); };
        clip(piece, h, kOwnSide, scratch.kept);
        result.cut += integrate(scratch.kept, height, scratch.values);
        clip(piece, depth, scratch.kept, scratch.values);
        result.fill += integrate(scratch.kept, depth, scratch.values);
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

// The piece of the region over one face of the reference, if any, with its height function. beyond
// receives the edges of the face the piece has a side on: only across those may another face
// meet the region.
bool addPiece(const PlaneFn& top, const Tin::Face& face, const Frame& frame, const Polygon& region,
              Accumulator& acc, Scratch& scratch, unsigned& beyond) {
    const FaceSides sides(corners(face, frame));
    const Reach reach = reachOf(region, sides, scratch);
    beyond = 0;
    if (reach.missed) return false;
    const Polygon* piece = &region;
    if (reach.beyond) {
        clipToFace(region, sides, reach.beyond, scratch.piece, scratch);
        if (scratch.piece.empty()) return false;
        piece = &scratch.piece;
        for (std::size_t k = 0; k < piece->size(); ++k)
            beyond |= (1u << piece->side(k)) & 7u;
    }
    const PlaneFn bottom = planeOf(face, frame);
    acc.add(
        *piece, [&](const Vertex& v) { return top(v) - bottom(v); }, scratch);
    if (acc.sharing)
        acc.shares.push_back(
            {face.triangle,
             integrate(
                 *piece, [&](const Vertex& v) { return bottom(v) - acc.level; }, scratch.values)});
    return true;
}

// The face as holding those of the region's first three corners that lie inside it, by the sides
// the last test of the region against it left.
void noteHeldCorners(const Tin::Face& face, std::size_t n, Scratch& scratch) {
    const double* side = scratch.sides.data();
    for (std::size_t c = 0; c < std::min<std::size_t>(n, 3); ++c)
        if (side[c] > 0 && side[n + c] > 0 && side[2 * n + c] > 0) scratch.holding[c] = &face;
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
    const Tin::Face* start =
        scratch.start ? scratch.start : other.FaceAt(middle.x + frame.x0, middle.y + frame.y0, scratch.hint);
    if (!start) return false;
    Accumulator found;
    found.sharing = acc.sharing, found.level = acc.level;
    scratch.seen.assign(1, start);
    for (std::size_t next = 0; next < scratch.seen.size(); ++next) {
        const Tin::Face& face = *scratch.seen[next];
        unsigned beyond = 0;
        const bool met = addPiece(top, face, frame, region, found, scratch, beyond);
        noteHeldCorners(face, region.size(), scratch);
        if (!met) continue;
        for (int edge = 0; edge < 3; ++edge) {
            if (!(beyond & (1u << edge))) continue;
            const Tin::Face* across = other.Across(face, edge);
            if (across && std::find(scratch.seen.begin(), scratch.seen.end(), across) == scratch.seen.end()) {
                // Read while the faces ahead of it are clipped.
                prefetch(across);
                scratch.seen.push_back(across);
            }
        }
    }
    if (found.result.area < polygonArea(region) * (1 - kCoverTolerance)) return false;
    acc.result.area += found.result.area;
    acc.result.cut += found.result.cut;
    acc.result.fill += found.result.fill;
    acc.shares.insert(acc.shares.end(), found.shares.begin(), found.shares.end());
    return true;
}

// The pieces of a region of one base triangle, whose plane is top, where the reference is
// defined, each with its height function.
void overlayRegion(const PlaneFn& top, const Tin* other, double elevation, const Frame& frame,
                   const Polygon& region, Accumulator& acc, std::vector<const Tin::Face*>& candidates,
                   Scratch& scratch) {
    if (!other) {
        acc.add(
            region, [&](const Vertex& v) { return top(v) - elevation; }, scratch);
        return;
    }
    if (overlayByWalk(top, *other, frame, region, acc, scratch)) return;
    const Box box = Box::of(region);
    other->FacesNear(box.minX + frame.x0, box.minY + frame.y0, box.maxX + frame.x0, box.maxY + frame.y0,
                     candidates);
    unsigned beyond = 0;
    for (const Tin::Face* face : candidates)
        if (!box.misses(Box::of(corners(*face, frame))))
            addPiece(top, *face, frame, region, acc, scratch, beyond);
}

// A sum of many terms, its rounding carried beside it: the sums of whole triangles are large
// and their difference small.
class Sum {
public:
    void add(double v) {
        const double t = total_ + v;
        carry_ += std::fabs(total_) >= std::fabs(v) ? (total_ - t) + v : (v - t) + total_;
        total_ = t;
    }
    double value() const { return total_ + carry_; }

private:
    double total_ = 0, carry_ = 0;
};

// How a base triangle lies over the reference: wholly over it with the base above (or below)
// wherever they meet, or otherwise, to be laid over it piece by piece.
enum Kind : std::uint8_t { kAbove, kBelow, kExact };

// How a triangle's corners lie to a face's edges: bit v of outside[k] (inside[k]) when corner v
// lies strictly outside (inside) edge k, as reachOf and noteHeldCorners find them. Written out
// without loops or branches: the walk over the reference tests millions of faces this way.
struct CornerSides {
    unsigned outside[3] = {}, inside[3] = {};
    CornerSides(const std::array<Vertex, 3>& face, const std::array<Vertex, 3>& own) {
#pragma GCC unroll 3
        for (std::size_t k = 0; k < 3; ++k) {
            const Vertex& from = face[k];
            const Vertex& to = face[k == 2 ? 0 : k + 1];
            const double rx = to.x - from.x, ry = to.y - from.y;
#pragma GCC unroll 3
            for (unsigned v = 0; v < 3; ++v) {
                const double side = rx * (own[v].y - from.y) - ry * (own[v].x - from.x);
                outside[k] |= unsigned(side < 0) << v;
                inside[k] |= unsigned(side > 0) << v;
            }
        }
    }
    // The edges some corner lies outside (bit k for edge k).
    unsigned beyond() const {
        return unsigned(outside[0] != 0) | unsigned(outside[1] != 0) << 1 | unsigned(outside[2] != 0) << 2;
    }
    // Every corner outside one edge: the triangle misses the face.
    bool missed() const {
        return outside[0] == 7 || outside[1] == 7 || outside[2] == 7;
    }
    // The corners inside every edge (bit v for corner v).
    unsigned held() const {
        return inside[0] & inside[1] & inside[2];
    }
};

// Whether some edge of the triangle has every corner of a face outside it.
bool separates(const FaceSides& own, const std::array<Vertex, 3>& face) {
    bool apart = false;
#pragma GCC unroll 3
    for (std::size_t k = 0; k < 3; ++k)
        apart |= (own(k, face[0]) < 0) & (own(k, face[1]) < 0) & (own(k, face[2]) < 0);
    return apart;
}

// What the pieces laid exactly leave on each reference face (by triangle): the sum of their
// shares, and whether one came from a base triangle at the base's outline.
struct Ledger {
    std::vector<double> shares;
    std::vector<std::uint8_t> atOutline;
};

// How a base triangle lies over the reference, by a walk like overlayByWalk that only tests the
// sides: the difference of two planes keeps its sign over a face when it has that sign at the
// face's corners. Every face met is found, as no edge the triangle reaches past is on the
// reference's outline; none of them may have a piece from the base's outline, so that each lies
// wholly inside the base.
Kind kindByWalk(const PlaneFn& top, const Tin& other, const Frame& frame, const Polygon& region,
                const Ledger& ledger, bool unheld, Scratch& scratch) {
    const std::array<Vertex, 3> own{region[0], region[1], region[2]};
    const Vertex middle{(own[0].x + own[1].x + own[2].x) / 3, (own[0].y + own[1].y + own[2].y) / 3};
    const Tin::Face* start =
        scratch.start ? scratch.start : other.FaceAt(middle.x + frame.x0, middle.y + frame.y0, scratch.hint);
    if (!start) return kExact;
    const FaceSides ownSides(own);
    int kind = -1;
    scratch.seen.assign(1, start);
    const std::uint32_t walk = ++scratch.walk;
    scratch.reached[other.Place(*start)] = walk;
    for (std::size_t next = 0; next < scratch.seen.size(); ++next) {
        const Tin::Face& face = *scratch.seen[next];
        const auto c = corners(face, frame);
        const CornerSides sides(c, own);
        // A corner of the triangle inside the face: they meet, and no edge separates them.
        const unsigned held = sides.held();
        if (unheld)
            for (unsigned v = 0; v < 3; ++v)
                if (held & (1u << v)) scratch.holding[v] = &face;
        if (sides.missed() || (!held && separates(ownSides, c))) continue;
        if (ledger.atOutline[face.triangle]) return kExact;
        const PlaneFn bottom = planeOf(face, frame);
        int above = 0, below = 0;
#pragma GCC unroll 3
        for (const Vertex& v : c) {
            const double d = top(v) - bottom(v);
            above += d > 0, below += d < 0;
        }
        const int here = above == 3 ? kAbove : below == 3 ? kBelow : kExact;
        if (here == kExact || (kind >= 0 && here != kind)) return kExact;
        kind = here;
        const unsigned beyond = sides.beyond();
        for (int edge = 0; edge < 3; ++edge) {
            if (!(beyond & (1u << edge))) continue;
            const Tin::Face* across = other.Across(face, edge);
            if (!across) return kExact;
            std::uint32_t& reached = scratch.reached[other.Place(*across)];
            if (reached != walk) {
                reached = walk;
                prefetch(across);
                scratch.seen.push_back(across);
            }
        }
    }
    return kind < 0 ? kExact : Kind(kind);
}

// A face's integral of the height above level: its area times its height above level at its
// middle.
double faceIntegral(const Tin::Face& f, double level) {
    const double area = ((f.x[1] - f.x[0]) * (f.y[2] - f.y[0]) - (f.x[2] - f.x[0]) * (f.y[1] - f.y[0])) / 2;
    const double dx = (f.x[1] + f.x[2] - 2 * f.x[0]) / 3, dy = (f.y[1] + f.y[2] - 2 * f.y[0]) / 3;
    return area * (f.z0 + f.slopeX * dx + f.slopeY * dy - level);
}

// About as many cells over the surface's extents, in frame coordinates.
TinRaster rasterOver(const Tin& tin, const Frame& frame, std::size_t cells) {
    const auto e = tin.Extents();
    return TinRaster::Over(e[0] - frame.x0, e[1] - frame.y0, e[3] - frame.x0, e[4] - frame.y0, cells);
}

// Whether the box lies inside the raster's cells.
bool holds(const TinRaster& raster, const Box& box) {
    return box.minX >= raster.x0 && box.minY >= raster.y0 &&
           box.maxX < raster.x0 + double(raster.nx) * raster.cell &&
           box.maxY < raster.y0 + double(raster.ny) * raster.cell;
}

// Whether points lie inside the base, by the base's outline edges listed under the rows of a
// raster they cross: a ray from a point along x crosses the outline an odd number of times.
class OutlineParity {
public:
    OutlineParity(const Tin& base, const Frame& frame) {
        const auto& points = base.Points();
        const auto& edges = base.OutlineEdges();
        std::vector<std::uint32_t> ends(points.size(), 0);
        closed_ = !edges.empty();
        for (const auto& e : edges) {
            ++ends[e.from], ++ends[e.to];
            closed_ &= e.triangles == 1;
            segments_.push_back({frame.local(points[e.from]), frame.local(points[e.to])});
        }
        closed_ &= std::all_of(ends.begin(), ends.end(), [](auto n) { return n % 2 == 0; });
        // Rows only, the raster's columns unused: as many as the edges, or enough that an outline
        // of few long edges (a convex hull) lists few in each.
        const std::size_t rows = std::max<std::size_t>(edges.size(), kParityRowsAtLeast);
        raster_ = rasterOver(base, frame, rows * rows);
        first_.assign(raster_.ny + 1, 0);
        forEachRow([&](std::size_t row, std::uint32_t) { ++first_[row + 1]; });
        for (std::size_t r = 0; r < raster_.ny; ++r)
            first_[r + 1] += first_[r];
        listed_.resize(first_.back());
        std::vector<std::uint32_t> at(first_.begin(), first_.end() - 1);
        forEachRow([&](std::size_t row, std::uint32_t s) { listed_[at[row]++] = s; });
    }
    // Every outline edge is a side of one triangle and every outline point ends an even number of
    // them, so that the crossings count right.
    bool closed() const { return closed_; }
    bool inside(const Vertex& v) const {
        if (v.y < raster_.y0 || v.y >= raster_.y0 + double(raster_.ny) * raster_.cell) return false;
        const std::size_t row = raster_.Row(v.y);
        bool odd = false;
        for (std::uint32_t n = first_[row]; n < first_[row + 1]; ++n) {
            const auto& [a, b] = segments_[listed_[n]];
            if ((a.y > v.y) != (b.y > v.y) && a.x + (v.y - a.y) * (b.x - a.x) / (b.y - a.y) > v.x) odd = !odd;
        }
        return odd;
    }

private:
    template <class Visit> void forEachRow(Visit&& visit) const {
        for (std::size_t s = 0; s < segments_.size(); ++s) {
            const auto& [a, b] = segments_[s];
            for (std::size_t r = raster_.Row(std::min(a.y, b.y)); r <= raster_.Row(std::max(a.y, b.y)); ++r)
                visit(r, std::uint32_t(s));
        }
    }
    TinRaster raster_;
    std::vector<std::array<Vertex, 2>> segments_;
    std::vector<std::uint32_t> first_, listed_;
    bool closed_ = false;
};

// The reference's lowest and highest over each cell of a raster, from the corners of every face
// whose extents reach the cell, and which cells hold a face's corner. A cell reached by a face on
// the reference's outline, or by one a triangle at the base's outline met, has no bounds. Where
// the cells of a base triangle's extents have bounds and one holds a corner, no outline of the
// reference passes and the reference lies under the whole triangle; a triangle wholly below the
// lowest there (above the highest) is below (above) the reference wherever they meet, and meets
// no face a triangle at the base's outline met.
class ReferenceBounds {
public:
    ReferenceBounds(const Tin& other, const Ledger& ledger, const Frame& frame)
        : raster_(rasterOver(other, frame, other.Triangles().size())), cells_(raster_.nx * raster_.ny),
          corners_(cells_.size(), false) {
        for (const Tin::Face& face : other.Faces()) {
            const bool onOutline = !other.Across(face, 0) || !other.Across(face, 1) || !other.Across(face, 2);
            add(face, frame, onOutline || ledger.atOutline[face.triangle]);
        }
    }
    // How a base triangle lies to the reference by the bounds; kExact when they cannot tell.
    Kind kindOf(const std::array<Vertex, 3>& corners, const std::array<double, 3>& z) const {
        const Box box = Box::of(corners);
        if (!holds(raster_, box)) return kExact;
        float low = kInfinity, high = -kInfinity;
        bool corner = false;
        for (std::size_t j = raster_.Row(box.minY); j <= raster_.Row(box.maxY); ++j)
            for (std::size_t i = raster_.Column(box.minX); i <= raster_.Column(box.maxX); ++i) {
                const std::size_t at = j * raster_.nx + i;
                low = std::min(low, cells_[at].low), high = std::max(high, cells_[at].high);
                corner |= corners_[at];
            }
        if (!corner) return kExact;
        if (double(*std::max_element(z.begin(), z.end())) < double(low)) return kBelow;
        if (double(*std::min_element(z.begin(), z.end())) > double(high)) return kAbove;
        return kExact;
    }

private:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr double kWidening = 1.0 / (1 << 22);
    // Without bounds: lowest below everything and highest above.
    struct Cell {
        float low = kInfinity, high = -kInfinity;
    };
    // The plane's lowest and highest over the part of the face in a cell: those over its corners,
    // and those over the part of its extents in the cell, whichever are the closer.
    void add(const Tin::Face& face, const Frame& frame, bool withoutBounds) {
        const auto c = corners(face, frame);
        const PlaneFn plane = planeOf(face, frame);
        const auto [lowest, highest] = std::minmax({plane(c[0]), plane(c[1]), plane(c[2])});
        const Box box = Box::of(c);
        for (std::size_t j = raster_.Row(box.minY); j <= raster_.Row(box.maxY); ++j)
            for (std::size_t i = raster_.Column(box.minX); i <= raster_.Column(box.maxX); ++i) {
                Cell& cell = cells_[j * raster_.nx + i];
                if (withoutBounds) {
                    cell.low = -kInfinity, cell.high = kInfinity;
                    continue;
                }
                const double x0 = std::max(box.minX, raster_.x0 + double(i) * raster_.cell);
                const double x1 = std::min(box.maxX, raster_.x0 + double(i + 1) * raster_.cell);
                const double y0 = std::max(box.minY, raster_.y0 + double(j) * raster_.cell);
                const double y1 = std::min(box.maxY, raster_.y0 + double(j + 1) * raster_.cell);
                const double low = plane({plane.a > 0 ? x0 : x1, plane.b > 0 ? y0 : y1});
                const double high = plane({plane.a > 0 ? x1 : x0, plane.b > 0 ? y1 : y0});
                cell.low = std::min(cell.low, down(std::max(lowest, low)));
                cell.high = std::max(cell.high, up(std::min(highest, high)));
            }
        for (const Vertex& v : c)
            corners_[raster_.Row(v.y) * raster_.nx + raster_.Column(v.x)] = true;
    }
    // A height as a float no higher (lower): widened by more than the float's rounding and the
    // plane's.
    static float down(double z) { return float(z - kWidening * (1 + std::fabs(z))); }
    static float up(double z) { return float(z + kWidening * (1 + std::fabs(z))); }
    TinRaster raster_;
    std::vector<Cell> cells_;
    std::vector<bool> corners_;
};

// The base triangles summed whole of one kind: their area and the integral of the base's height
// above the level over them.
struct Whole {
    std::size_t count = 0;
    Sum area, base;
};

// The whole base surface over the reference. The triangles at the base's outline are laid over
// it first, piece by piece, and then those that are not summed whole. Those of the kind more
// often found are summed whole: over them the cut (or fill) is the integral of the base's height
// less that of the reference's. The reference's over them is that over every face lying inside
// the base that no triangle at the base's outline met, less the pieces laid exactly on it from
// the other triangles, which cover the rest of such a face: none of the triangles summed meets a
// face that a triangle at the outline met. Heights are taken above the base's first point, which
// keeps the sums small. A base whose outline does not close is laid exactly throughout.
VolumeResult overlaySurfaces(const Tin& base, const Tin& other, const Frame& frame) {
    const auto& triangles = base.Triangles();
    const auto& points = base.Points();
    Scratch scratch;
    scratch.reached.assign(other.Triangles().size(), 0);
    std::vector<const Tin::Face*> candidates;
    Accumulator acc;
    acc.sharing = true;
    acc.level = points[0].z;
    Ledger ledger;
    ledger.shares.assign(other.Triangles().size(), 0);
    ledger.atOutline.assign(other.Triangles().size(), 0);
    std::vector<bool> onOutline(points.size(), false);
    for (auto v : base.OutlinePoints())
        onOutline[v] = true;
    // The reference face holding each base point inside, once a walk has met it: a triangle
    // with a corner there starts its walk on that face, which it meets, rather than looking
    // for the face under its middle.
    std::vector<const Tin::Face*> holding(points.size(), nullptr);
    const auto begin = [&](const TinTriangle& t) {
        scratch.start = nullptr;
        for (auto v : t)
            if (holding[v]) {
                scratch.start = holding[v];
                break;
            }
        scratch.holding = {};
        scratch.region.assign(corners(base, t, frame));
    };
    const auto end = [&](const TinTriangle& t) {
        for (std::size_t v = 0; v < 3; ++v)
            if (scratch.holding[v]) holding[t[v]] = scratch.holding[v];
    };
    const auto layExactly = [&](const TinTriangle& t, bool fromOutline) {
        begin(t);
        overlayRegion(planeOf(base, t, frame), &other, 0, frame, scratch.region, acc, candidates, scratch);
        end(t);
        for (const Share& share : acc.shares)
            ledger.shares[share.face] += share.height, ledger.atOutline[share.face] |= fromOutline;
        acc.shares.clear();
    };
    const auto atOutline = [&](const TinTriangle& t) {
        return onOutline[t[0]] || onOutline[t[1]] || onOutline[t[2]];
    };
    const OutlineParity parity(base, frame);
    for (const auto& t : triangles)
        if (!parity.closed() || atOutline(t)) layExactly(t, true);
    if (!parity.closed()) return acc.result;
    const ReferenceBounds bounds(other, ledger, frame);
    std::vector<std::uint8_t> kinds(triangles.size(), kExact);
    Whole whole[2];
    for (std::size_t k = 0; k < triangles.size(); ++k) {
        // The triangles' points lie anywhere: those of a triangle ahead, and the faces known to
        // hold them, are read while this one is laid over the reference.
        if (k + kPointsAhead < triangles.size())
            for (auto v : triangles[k + kPointsAhead]) {
                prefetch(&points[v]);
                prefetch(&holding[v]);
            }
        const auto& t = triangles[k];
        if (atOutline(t)) continue;
        const auto c = corners(base, t, frame);
        const std::array<double, 3> z{points[t[0]].z, points[t[1]].z, points[t[2]].z};
        Kind kind = bounds.kindOf(c, z);
        if (kind == kExact) {
            begin(t);
            const bool unheld = !holding[t[0]] || !holding[t[1]] || !holding[t[2]];
            kind = kindByWalk(planeOf(base, t, frame), other, frame, scratch.region, ledger, unheld, scratch);
            end(t);
        }
        if (kind == kExact) {
            layExactly(t, false);
            continue;
        }
        kinds[k] = kind;
        Whole& sum = whole[kind];
        const double area = twiceSignedArea(c[0], c[1], c[2]) / 2;
        ++sum.count;
        sum.area.add(area);
        sum.base.add(area * ((z[0] + z[1] + z[2]) / 3 - acc.level));
    }
    const Kind summed = whole[kAbove].count >= whole[kBelow].count ? kAbove : kBelow;
    for (std::size_t k = 0; k < triangles.size(); ++k)
        if (kinds[k] != kExact && kinds[k] != summed) layExactly(triangles[k], false);
    Sum reference;
    for (const Tin::Face& face : other.Faces()) {
        if (ledger.atOutline[face.triangle]) continue;
        const Vertex middle{(face.x[0] + face.x[1] + face.x[2]) / 3 - frame.x0,
                            (face.y[0] + face.y[1] + face.y[2]) / 3 - frame.y0};
        if (parity.inside(middle))
            reference.add(faceIntegral(face, acc.level) - ledger.shares[face.triangle]);
    }
    const double volume = whole[summed].base.value() - reference.value();
    VolumeResult result = acc.result;
    if (summed == kAbove)
        result.cut += volume;
    else
        result.fill -= volume;
    result.area += whole[summed].area.value();
    return result;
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
        acc.result = overlaySurfaces(base, *other, frame);
    } else {
        // Only the base triangles near each piece of the area can meet it.
        for (const auto& piece : areaPieces) {
            const Box box = Box::of(piece);
            base.FacesNear(box.minX + frame.x0, box.minY + frame.y0, box.maxX + frame.x0, box.maxY + frame.y0,
                           near);
            for (const Tin::Face* face : near) {
                clipToFace(piece, corners(*face, frame), scratch.region, scratch);
                // The region's sides on the base face's edges are its own outline over the reference.
                scratch.region.ownSides();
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
