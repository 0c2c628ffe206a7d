#pragma once
// A triangulated surface as the library holds it: points with elevations, triangles over them and
// the breaklines it was built with. Built once (by TinBuilder or read from a surface file) and
// then only read, so one surface can be shared between callers without a lock. The lookup grid
// is made at the first query that needs it, once, whichever thread asks first: a surface built
// and only saved or sampled coarsely never pays for it. Elevations are found by a walk over the
// triangulation's own neighbours until the walks have cost about as much as making the grid, so
// that the first queries after a load do not wait for it. Its cells are made apart, at the first
// lookup the faces' order along the curve cannot answer cheaply: a walk from face to face over the
// whole surface (a volume) needs only the faces and a few lookups.
#include "outside/plsurface/TinRaster.h"
#include "platform/system/HugePages.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

struct TinPoint {
    double x = 0; // easting
    double y = 0; // northing
    double z = 0;
    bool operator==(const TinPoint&) const = default;
};

using TinTriangle = std::array<std::uint32_t, 3>;
using TinBreakline = std::vector<TinPoint>;
// The triangles across a triangle's edges (edge k from corner k to the next), by index; kNoTriangle
// where the edge is on the outline.
using TinNeighbours = std::array<std::uint32_t, 3>;
constexpr std::uint32_t kNoTriangle = ~std::uint32_t(0);

class Tin {
public:
    Tin() = default;
    // Triangles must index points; the caller checked that (builder or file reader).
    Tin(std::vector<TinPoint> points, std::vector<TinTriangle> triangles,
        std::vector<TinBreakline> breaklines);
    // The same with each triangle's neighbours as the triangulation knew them (one entry a
    // triangle), so that the lookup grid need not find the shared edges again.
    Tin(std::vector<TinPoint> points, std::vector<TinTriangle> triangles,
        std::vector<TinBreakline> breaklines, std::vector<TinNeighbours> neighbours);

    // Each triangle's neighbours from the edges two triangles share; an edge of one triangle, or of
    // three or more, has none.
    static std::vector<TinNeighbours> NeighboursOf(const std::vector<TinTriangle>& triangles);

    const std::vector<TinPoint>& Points() const { return points_; }
    const std::vector<TinTriangle>& Triangles() const { return triangles_; }
    const std::vector<TinBreakline>& Breaklines() const { return breaklines_; }
    bool IsEmpty() const { return triangles_.empty(); }

    // Where a lookup ended, for the next one to try first: a caller whose points come near each
    // other (along a line, a stake-out, a sampling grid) keeps one. Any value is safe; one of
    // another surface only costs a test.
    struct Hint {
        long face = -1;
        // The triangle a walk before the grid ended on.
        long triangle = -1;
    };
    // Elevation by linear interpolation in the triangle holding (x, y), its edges included;
    // false outside every triangle.
    bool ElevationAt(double x, double y, double& z) const;
    // The same, the hint's triangle tried first; the hint is left at the triangle found.
    bool ElevationAt(double x, double y, double& z, Hint& hint) const;

    // A triangle as the lookup grid holds it: corners (counter-clockwise) and the plane through them
    // (elevation at the first corner and slopes along x and y, none for a triangle of no area)
    // beside its index, so that a lookup reads one place rather than the triangle and then each of
    // its points, and interpolates without a division.
    struct Face {
        double x[3], y[3];
        double z0, slopeX, slopeY;
        std::uint32_t triangle;
    };
    // The face holding (x, y), its edges included, by a walk from the hint's face when near it or
    // else from the grid; none outside every face. The hint is left at the face found. Which of
    // the faces sharing an edge the point lies on is found may differ between calls.
    const Face* FaceAt(double x, double y, Hint& hint) const;
    // The face across a face's edge k (from corner k to the next), none on the outline; the face
    // must be one this surface handed out.
    const Face* Across(const Face& face, int edge) const;
    // A face's place among the faces, below the triangle count, for a caller to keep a mark per
    // face beside them; the face must be one this surface handed out.
    std::size_t Place(const Face& face) const { return std::size_t(&face - lazy_->grid.faces.data()); }
    // Every face, in the order of their places.
    std::span<const Face> Faces() const;
    // The faces of the triangles that may overlap the plan rectangle (a superset, each once, those
    // near each other together in memory).
    void FacesNear(double minX, double minY, double maxX, double maxY, std::vector<const Face*>& out) const;

    // Extents of the points: min x, y, z then max x, y, z. All zero for an empty surface.
    std::array<double, 6> Extents() const;
    // Total length of the edges that belong to one triangle only (the outline, holes included).
    double BoundaryLength() const;
    // The points on the outline (holes included), ascending: corners of an edge that does not join
    // exactly two triangles. Known from the triangulation's neighbours when it gave them, else
    // found at the first call.
    const std::vector<std::uint32_t>& OutlinePoints() const;
    // The edges of OutlinePoints, in no set order: their points and how many triangles each joins
    // (other than one only in a damaged surface).
    struct OutlineEdge {
        std::uint32_t from, to, triangles;
    };
    const std::vector<OutlineEdge>& OutlineEdges() const;
    double PlanArea() const;
    double SurfaceArea() const;
    std::size_t EdgeCount() const;

private:
    // The faces across a face's edges (edge k from corner k to the next), for a walk from face to
    // face; apart from the faces, which a lookup in the grid reads without them.
    using Links = std::array<std::uint32_t, 3>;
    static constexpr std::uint32_t kNoFace = kNoTriangle;
    // The faces whose extents meet a cell, in triangle order, as positions in Grid::faces: up to
    // kSlots inline, so that one read gives them all; a crowded cell's list is in Grid::crowded,
    // from slot[0] on.
    struct Cell {
        static constexpr std::uint32_t kSlots = 7;
        std::uint32_t count = 0;
        std::uint32_t slot[kSlots] = {};
    };
    // A face reaching far from its middle cell, with its extents (widened a little).
    struct WideFace {
        double minX, minY, maxX, maxY;
        std::uint32_t face;
        static WideFace of(const Face& face, std::uint32_t position, double cell);
        bool Meets(double x0, double y0, double x1, double y1) const {
            return maxX >= x0 && minX <= x1 && maxY >= y0 && minY <= y1;
        }
    };
    struct Grid : TinRaster {
        pl::sys::HugePageVector<Cell> cells;
        std::vector<std::uint32_t> crowded;
        // The triangles along a space-filling curve over the cells, so that those of one cell lie
        // together in memory whatever order the triangulation gave them in.
        pl::sys::HugePageVector<Face> faces;
        pl::sys::HugePageVector<Links> links;
        // The faces whose middle cell lies at place c on the curve are faces[first[c]] up to
        // faces[first[c + 1]]; none when the curve's places are too many for the faces. A face
        // reaches at most kSpread cells from its middle cell, or is listed in wide.
        std::vector<std::uint32_t> first;
        std::vector<WideFace> wide;
        const std::uint32_t* list(const Cell& c) const {
            return c.count <= Cell::kSlots ? c.slot : crowded.data() + c.slot[0];
        }
    };
    // Copies of a surface share its grid: their triangles are the same.
    struct LazyGrid {
        std::once_flag made, cellsMade;
        std::atomic<bool> ready{false}, cellsReady{false};
        Grid grid;
        // The triangulation's neighbours, for the walks before the grid and for the grid's links;
        // none when not known. Kept once the grid is made: a walk may be reading them.
        std::vector<TinNeighbours> neighbours;
        // The steps walked before the grid, by every caller.
        std::atomic<std::uint64_t> walked{0};
        // Whether the outline is one convex loop, known with the neighbours: a walk before the grid
        // that leaves it then shows the point outside.
        bool convex = false;
        std::once_flag outlineMade;
        std::vector<OutlineEdge> outlineEdges;
        std::vector<std::uint32_t> outline;
    };
    struct CellRange {
        std::uint32_t i0, i1, j0, j1;
    };
    // A triangle's edges (start and run along x and y) and how far outside each a point may lie and
    // still count as on it.
    struct Edges {
        Edges(const std::vector<TinPoint>& points, const TinTriangle& t);
        double ax[3], ay[3], dx[3], dy[3];
        double bound[3];
    };

    // The grid, made on the first call; only for a surface with triangles. cells() the same with
    // its cells made.
    const Grid& grid() const;
    const Grid& cells() const;
    void buildGrid(Grid& grid) const;
    void buildCells(Grid& grid) const;
    void prefetchPoints(const TinTriangle& t) const;
    CellRange cellsOf(const Grid& grid, const TinTriangle& t) const;
    // A triangle's key on the curve beside it, and a cell beside a triangle that may serve it.
    using CurvePlace = std::pair<std::uint64_t, std::uint32_t>;
    using CellNote = std::pair<std::uint32_t, std::uint32_t>;
    // Each triangle's place on the curve; wide receives whether it reaches past kSpread cells.
    void placeOnCurve(const Grid& grid, std::vector<CurvePlace>& curve, std::vector<bool>& wide) const;
    // The cells each triangle may serve, with each cell's count.
    void noteCells(const Grid& grid, std::vector<CellNote>& notes, std::vector<std::uint32_t>& counts) const;
    // Fills faces in the order of the sorted curve; position receives each triangle's place there.
    void placeFaces(Grid& grid, const std::vector<CurvePlace>& curve, const std::vector<bool>& wide,
                    std::vector<std::uint32_t>& position) const;
    // Where each place's faces start along the curve, when the places are not too many.
    static void indexCurve(Grid& grid, const std::vector<CurvePlace>& curve);
    // The position of the face holding (x, y) by the faces' order along the curve, without the
    // cells: -1 when none does, kNoAnswer when the curve cannot tell cheaply.
    static constexpr long kNoAnswer = -2;
    long faceByCurve(const Grid& grid, double x, double y) const;
    // The faces that may overlap the rectangle by their order along the curve (a superset, each
    // once); false when that would read too many places or wide faces.
    bool facesByCurve(const Grid& grid, double minX, double minY, double maxX, double maxY,
                      std::vector<const Face*>& out) const;
    void linkFaces(Grid& grid, const std::vector<std::uint32_t>& position,
                   const std::vector<TinNeighbours>& neighbours) const;
    void fillCells(Grid& grid, const std::vector<std::uint32_t>& position, const std::vector<CellNote>& notes,
                   const std::vector<std::uint32_t>& counts) const;
    static bool mayHold(const Grid& grid, const Edges& edges, std::size_t i, std::size_t j);
    // The position in grid_.faces of the first triangle of the cell of (x, y) holding it, or -1.
    long faceAt(double x, double y) const;
    // The face holding (x, y) by a walk from the face at from when the point is near it, or -1 when
    // it is not or the walk leaves the surface or goes on too long.
    static long walk(const Grid& grid, std::size_t from, double x, double y);
    // The elevation by a walk over the triangles from the hint's triangle, before the grid is made;
    // the grid answers when there are no neighbours, the walks' budget is spent, the walk went on
    // too long, ended on a triangle of no area, or left an outline that is not convex (or only
    // just).
    enum class WalkAnswer { Found, Outside, AskGrid };
    WalkAnswer elevationByWalk(double x, double y, double& z, Hint& hint) const;
    // Whether (x, y) lies clearly beyond the face's edge, far past its tolerance.
    static bool clearlyBeyond(const Face& face, int edge, double x, double y);
    bool convexOutline(const std::vector<OutlineEdge>& edges) const;
    static void setPlane(Face& face, double z0, double z1, double z2);
    static bool interpolate(const Face& face, double x, double y, double& z);
    void findOutline(std::vector<OutlineEdge>& edges, std::vector<std::uint32_t>& outline) const;

    std::vector<TinPoint> points_;
    std::vector<TinTriangle> triangles_;
    std::vector<TinBreakline> breaklines_;
    std::shared_ptr<LazyGrid> lazy_;
};

// A face handed out means the grid is made: no need to ask again. Inline, as a walk over the
// faces asks at every step.
inline const Tin::Face* Tin::Across(const Face& face, int edge) const {
    const Grid& g = lazy_->grid;
    const std::uint32_t to = g.links[std::size_t(&face - g.faces.data())][std::size_t(edge)];
    return to == kNoFace ? nullptr : &g.faces[to];
}
