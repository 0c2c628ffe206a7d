#include "outside/plsurface/Tin.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// A point this close to an edge, relative to the edge's length, counts as on it.
constexpr double kOnEdgeTolerance = 1e-9;

double cross(const TinPoint& a, const TinPoint& b, double x, double y) {
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

bool onInnerSide(const TinPoint& a, const TinPoint& b, double x, double y) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    return cross(a, b, x, y) >= -kOnEdgeTolerance * length * std::max(1.0, length);
}

std::uint64_t edgeKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (std::uint64_t(a) << 32) | b;
}

struct EdgeCensus {
    std::vector<std::uint64_t> boundary; // edges of one triangle only
    std::size_t unique = 0;
};

EdgeCensus edgeCensus(const std::vector<TinTriangle>& triangles) {
    std::vector<std::uint64_t> keys;
    keys.reserve(triangles.size() * 3);
    for (const auto& t : triangles)
        for (int k = 0; k < 3; ++k)
            keys.push_back(edgeKey(t[k], t[(k + 1) % 3]));
    std::sort(keys.begin(), keys.end());
    EdgeCensus census;
    for (std::size_t i = 0; i < keys.size();) {
        std::size_t j = i;
        while (j < keys.size() && keys[j] == keys[i])
            ++j;
        if (j - i == 1) census.boundary.push_back(keys[i]);
        ++census.unique;
        i = j;
    }
    return census;
}

} // namespace

Tin::Tin(std::vector<TinPoint> points, std::vector<TinTriangle> triangles,
         std::vector<TinBreakline> breaklines)
    : points_(std::move(points)), triangles_(std::move(triangles)), breaklines_(std::move(breaklines)) {
    // Counter-clockwise triangles make the inside test one sign.
    for (auto& t : triangles_)
        if (cross(points_[t[0]], points_[t[1]], points_[t[2]].x, points_[t[2]].y) < 0) std::swap(t[1], t[2]);
    buildGrid();
}

void Tin::buildGrid() {
    grid_ = Grid{};
    if (triangles_.empty()) return;
    const auto e = Extents();
    const double width = std::max(e[3] - e[0], 1e-9), height = std::max(e[4] - e[1], 1e-9);
    const double cells = std::max<double>(1, double(triangles_.size()) / 2);
    grid_.cell = std::max(std::sqrt(width * height / cells), 1e-9);
    grid_.x0 = e[0];
    grid_.y0 = e[1];
    grid_.nx = std::min<std::size_t>(std::size_t(width / grid_.cell) + 1, 1u << 14);
    grid_.ny = std::min<std::size_t>(std::size_t(height / grid_.cell) + 1, 1u << 14);
    grid_.cell = std::max(width / double(grid_.nx), height / double(grid_.ny)) * (1 + 1e-12);

    auto cellRange = [&](const TinTriangle& t, std::size_t& i0, std::size_t& i1, std::size_t& j0,
                         std::size_t& j1) {
        double minX = points_[t[0]].x, maxX = minX, minY = points_[t[0]].y, maxY = minY;
        for (auto v : t) {
            minX = std::min(minX, points_[v].x);
            maxX = std::max(maxX, points_[v].x);
            minY = std::min(minY, points_[v].y);
            maxY = std::max(maxY, points_[v].y);
        }
        auto clampCell = [](double value, std::size_t n) {
            return std::min(n - 1, std::size_t(std::max(0.0, value)));
        };
        i0 = clampCell((minX - grid_.x0) / grid_.cell, grid_.nx);
        i1 = clampCell((maxX - grid_.x0) / grid_.cell, grid_.nx);
        j0 = clampCell((minY - grid_.y0) / grid_.cell, grid_.ny);
        j1 = clampCell((maxY - grid_.y0) / grid_.cell, grid_.ny);
    };

    // Two passes (count, then place) keep the index in two flat arrays.
    grid_.start.assign(grid_.nx * grid_.ny + 1, 0);
    for (const auto& t : triangles_) {
        std::size_t i0, i1, j0, j1;
        cellRange(t, i0, i1, j0, j1);
        for (std::size_t j = j0; j <= j1; ++j)
            for (std::size_t i = i0; i <= i1; ++i)
                ++grid_.start[j * grid_.nx + i + 1];
    }
    for (std::size_t c = 1; c < grid_.start.size(); ++c)
        grid_.start[c] += grid_.start[c - 1];
    grid_.items.resize(grid_.start.back());
    std::vector<std::uint32_t> fill(grid_.start.begin(), grid_.start.end() - 1);
    for (std::size_t k = 0; k < triangles_.size(); ++k) {
        std::size_t i0, i1, j0, j1;
        cellRange(triangles_[k], i0, i1, j0, j1);
        for (std::size_t j = j0; j <= j1; ++j)
            for (std::size_t i = i0; i <= i1; ++i)
                grid_.items[fill[j * grid_.nx + i]++] = std::uint32_t(k);
    }
}

bool Tin::contains(std::size_t tri, double x, double y) const {
    const auto& t = triangles_[tri];
    const TinPoint &a = points_[t[0]], &b = points_[t[1]], &c = points_[t[2]];
    return onInnerSide(a, b, x, y) && onInnerSide(b, c, x, y) && onInnerSide(c, a, x, y);
}

long Tin::TriangleAt(double x, double y, long hint) const {
    if (triangles_.empty() || !std::isfinite(x) || !std::isfinite(y)) return -1;
    if (hint >= 0 && std::size_t(hint) < triangles_.size() && contains(std::size_t(hint), x, y)) return hint;
    const double fx = (x - grid_.x0) / grid_.cell, fy = (y - grid_.y0) / grid_.cell;
    if (fx < -1e-9 || fy < -1e-9 || fx > double(grid_.nx) + 1e-9 || fy > double(grid_.ny) + 1e-9) return -1;
    const std::size_t i = std::min(grid_.nx - 1, std::size_t(std::max(0.0, fx)));
    const std::size_t j = std::min(grid_.ny - 1, std::size_t(std::max(0.0, fy)));
    const std::size_t cell = j * grid_.nx + i;
    for (std::uint32_t k = grid_.start[cell]; k < grid_.start[cell + 1]; ++k)
        if (contains(grid_.items[k], x, y)) return long(grid_.items[k]);
    return -1;
}

void Tin::TrianglesNear(double minX, double minY, double maxX, double maxY,
                        std::vector<std::uint32_t>& out) const {
    out.clear();
    if (triangles_.empty()) return;
    auto cellOf = [](double value, double origin, double cell, std::size_t n) {
        return std::min(n - 1, std::size_t(std::max(0.0, (value - origin) / cell)));
    };
    if (maxX < grid_.x0 || maxY < grid_.y0) return;
    const std::size_t i0 = cellOf(minX, grid_.x0, grid_.cell, grid_.nx),
                      i1 = cellOf(maxX, grid_.x0, grid_.cell, grid_.nx);
    const std::size_t j0 = cellOf(minY, grid_.y0, grid_.cell, grid_.ny),
                      j1 = cellOf(maxY, grid_.y0, grid_.cell, grid_.ny);
    for (std::size_t j = j0; j <= j1; ++j)
        for (std::size_t i = i0; i <= i1; ++i) {
            const std::size_t cell = j * grid_.nx + i;
            out.insert(out.end(), grid_.items.begin() + grid_.start[cell],
                       grid_.items.begin() + grid_.start[cell + 1]);
        }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

bool Tin::ElevationAt(double x, double y, double& z) const {
    const long tri = TriangleAt(x, y);
    if (tri < 0) return false;
    const auto& t = triangles_[std::size_t(tri)];
    const TinPoint &a = points_[t[0]], &b = points_[t[1]], &c = points_[t[2]];
    const double area = cross(a, b, c.x, c.y);
    if (area <= 0) return false;
    const double wa = cross(b, c, x, y) / area, wb = cross(c, a, x, y) / area;
    z = wa * a.z + wb * b.z + (1 - wa - wb) * c.z;
    return true;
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
