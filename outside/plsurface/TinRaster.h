#pragma once
// Square cells over plan extents, about as many as asked for and at most 2^14 a side: a surface's
// lookup grid, and the rasters a volume keeps over a surface.
#include <algorithm>
#include <cmath>
#include <cstddef>

struct TinRaster {
    double x0 = 0, y0 = 0, cell = 1; // the first cell's corner and the cells' side
    std::size_t nx = 0, ny = 0;

    static TinRaster Over(double minX, double minY, double maxX, double maxY, std::size_t cells) {
        TinRaster r;
        const double width = std::max(maxX - minX, 1e-9), height = std::max(maxY - minY, 1e-9);
        r.x0 = minX, r.y0 = minY;
        r.cell = std::max(std::sqrt(width * height / double(std::max<std::size_t>(cells, 1))), 1e-9);
        r.nx = std::min<std::size_t>(std::size_t(width / r.cell) + 1, 1u << 14);
        r.ny = std::min<std::size_t>(std::size_t(height / r.cell) + 1, 1u << 14);
        r.cell = std::max(width / double(r.nx), height / double(r.ny)) * (1 + 1e-12);
        return r;
    }
    // The cell of a coordinate along each axis, those beyond the raster in its first or last.
    std::size_t Column(double x) const { return along(x, x0, nx); }
    std::size_t Row(double y) const { return along(y, y0, ny); }

private:
    std::size_t along(double value, double origin, std::size_t n) const {
        return std::min(n - 1, std::size_t(std::max(0.0, (value - origin) / cell)));
    }
};
