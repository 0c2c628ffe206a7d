#pragma once
// A triangulated surface as the library holds it: points with elevations, triangles over them and
// the breaklines it was built with. Built once (by TinBuilder or read from a surface file) and
// then only read, so one surface can be shared between callers without a lock.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct TinPoint {
    double x = 0; // easting
    double y = 0; // northing
    double z = 0;
    bool operator==(const TinPoint&) const = default;
};

using TinTriangle = std::array<std::uint32_t, 3>;
using TinBreakline = std::vector<TinPoint>;

class Tin {
public:
    Tin() = default;
    // Triangles must index points; the caller checked that (builder or file reader).
    Tin(std::vector<TinPoint> points, std::vector<TinTriangle> triangles,
        std::vector<TinBreakline> breaklines);

    const std::vector<TinPoint>& Points() const { return points_; }
    const std::vector<TinTriangle>& Triangles() const { return triangles_; }
    const std::vector<TinBreakline>& Breaklines() const { return breaklines_; }
    bool IsEmpty() const { return triangles_.empty(); }

    // Elevation by linear interpolation in the triangle holding (x, y), its edges included;
    // false outside every triangle.
    bool ElevationAt(double x, double y, double& z) const;
    // The triangle holding (x, y), or -1. hint is a triangle tried first (a caller walking
    // along a line passes the last answer).
    long TriangleAt(double x, double y, long hint = -1) const;

    // Triangles that may overlap the plan rectangle (a superset, each once, in index order).
    void TrianglesNear(double minX, double minY, double maxX, double maxY,
                       std::vector<std::uint32_t>& out) const;

    // Extents of the points: min x, y, z then max x, y, z. All zero for an empty surface.
    std::array<double, 6> Extents() const;
    // Total length of the edges that belong to one triangle only (the outline, holes included).
    double BoundaryLength() const;
    double PlanArea() const;
    double SurfaceArea() const;
    std::size_t EdgeCount() const;

private:
    struct Grid {
        double x0 = 0, y0 = 0, cell = 1;
        std::size_t nx = 0, ny = 0;
        std::vector<std::uint32_t> start; // per cell, offsets into items
        std::vector<std::uint32_t> items; // triangle indices
    };

    void buildGrid();
    bool contains(std::size_t tri, double x, double y) const;

    std::vector<TinPoint> points_;
    std::vector<TinTriangle> triangles_;
    std::vector<TinBreakline> breaklines_;
    Grid grid_;
};
