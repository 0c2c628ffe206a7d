#include "outside/plgraphics/Raster.h"

#include "outside/plgraphics/MarkerSymbol.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plg {

namespace {

enum Side { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };

// Cuts the segment to the box [0, width) x [0, height); false when nothing of it is inside. In double,
// cutting at the left and right first, so that an end far out along x keeps the pixels of the window.
bool Clip(Point& a, Point& b, int width, int height) {
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
        return false;
    const double right = width - 1e-3;
    const double bottom = height - 1e-3;
    double x[2] = {a.x, b.x};
    double y[2] = {a.y, b.y};
    auto sides = [&](int i) {
        return (x[i] < 0 ? kLeft : 0) | (x[i] > right ? kRight : 0) | (y[i] < 0 ? kTop : 0) |
               (y[i] > bottom ? kBottom : 0);
    };
    int out[2] = {sides(0), sides(1)};
    // Each cut puts an end on a side, so four cuts an end are the most there can be.
    for (int cuts = 0; cuts < 8 && (out[0] | out[1]); ++cuts) {
        if (out[0] & out[1]) return false;
        const int i = out[0] ? 0 : 1;
        const int o = 1 - i;
        if (out[i] & (kLeft | kRight)) {
            const double edge = out[i] & kLeft ? 0 : right;
            y[i] = y[i] + (y[o] - y[i]) * (edge - x[i]) / (x[o] - x[i]);
            x[i] = edge;
        } else {
            const double edge = out[i] & kTop ? 0 : bottom;
            x[i] = x[i] + (x[o] - x[i]) * (edge - y[i]) / (y[o] - y[i]);
            y[i] = edge;
        }
        out[i] = sides(i);
    }
    if (out[0] | out[1]) return false;
    a = {float(x[0]), float(y[0]), a.z};
    b = {float(x[1]), float(y[1]), b.z};
    return true;
}

// floor without the library call; v is finite and within int range where it is used.
int PixelOf(float v) {
    const int i = static_cast<int>(v);
    return i - (v < static_cast<float>(i));
}

bool Inside(Point p, int width, int height) {
    return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height;
}

// A polyline's point as its pixel, worked out once for both segments that meet there.
struct Spot {
    bool near = false;   // close enough for its pixel to fit an int
    bool inside = false; // in the window
    int x = 0;
    int y = 0;
};

Spot SpotOf(Point p, int width, int height) {
    Spot s;
    s.near = std::fabs(p.x) < 1e9f && std::fabs(p.y) < 1e9f;
    if (!s.near) return s;
    s.inside = Inside(p, width, height);
    s.x = PixelOf(p.x);
    s.y = PixelOf(p.y);
    return s;
}

bool SamePixel(const Spot& a, const Spot& b) {
    return a.near && b.near && a.x == b.x && a.y == b.y;
}

} // namespace

// Bresenham's walk along the longer axis, both end pixels included.
void Raster::Walk(int x0, int y0, int x1, int y1, std::uint32_t rgb) {
    const int dx = std::abs(x1 - x0);
    const int dy = std::abs(y1 - y0);
    const std::ptrdiff_t across = (x1 < x0 ? -1 : 1) * std::ptrdiff_t(sizeof(std::uint32_t));
    const std::ptrdiff_t down = (y1 < y0 ? -1 : 1) * std::ptrdiff_t(target_.stride);
    const bool flat = dx >= dy;
    const int length = flat ? dx : dy;
    const int side = flat ? dy : dx;
    const std::ptrdiff_t along = flat ? across : down;
    const std::ptrdiff_t aside = flat ? down : across;
    std::uint8_t* at = reinterpret_cast<std::uint8_t*>(Row(y0) + x0);
    int error = length / 2;
    for (int i = 0; i <= length; ++i, at += along) {
        *reinterpret_cast<std::uint32_t*>(at) = rgb;
        error -= side;
        if (error < 0) {
            at += aside;
            error += length;
        }
    }
}

void Raster::Line(Point a, Point b, std::uint32_t rgb) {
    const bool inside = Inside(a, target_.width, target_.height) && Inside(b, target_.width, target_.height);
    if (!inside && !Clip(a, b, target_.width, target_.height)) return;
    Walk(PixelOf(a.x), PixelOf(a.y), PixelOf(b.x), PixelOf(b.y), rgb);
}

void Raster::Polyline(std::span<const Point> pixels, std::uint32_t rgb) {
    if (pixels.size() < 2) return;
    Point from = pixels[0];
    Spot at = SpotOf(from, target_.width, target_.height);
    bool drawn = false;
    for (const Point& to : pixels.subspan(1)) {
        const Spot next = SpotOf(to, target_.width, target_.height);
        if (SamePixel(at, next)) continue;
        // Most segments lie inside the window and need no cutting.
        if (at.inside && next.inside)
            Walk(at.x, at.y, next.x, next.y, rgb);
        else
            Line(from, to, rgb);
        from = to;
        at = next;
        drawn = true;
    }
    // A line shorter than a pixel still shows as one.
    if (!drawn) Line(from, from, rgb);
}

// The stake triangle keeps Cairo's drawing.
bool Raster::DrawsMarker(std::string_view symbol, int radius) {
    return MarkerSymbol::Of(symbol).InRaster() && radius <= kLargestMarker;
}

void Raster::Shape(std::string_view symbol, int radius) {
    if (symbol == symbol_ && radius == radius_) return;
    symbol_ = symbol;
    radius_ = radius;
    MarkerSymbol::Of(symbol).Pixels(radius, shape_);
}

void Raster::Marker(std::string_view symbol, Point p, int radius, std::uint32_t rgb) {
    if (!(std::fabs(p.x) < 1e9f && std::fabs(p.y) < 1e9f)) return;
    Shape(symbol, std::max(radius, 0));
    const int x = PixelOf(p.x);
    const int y = PixelOf(p.y);
    const int r = radius_;
    if (x - r >= 0 && y - r >= 0 && x + r < target_.width && y + r < target_.height) {
        for (const auto& [dx, dy] : shape_)
            Row(y + dy)[x + dx] = rgb;
        return;
    }
    for (const auto& [dx, dy] : shape_) {
        const int px = x + dx;
        const int py = y + dy;
        if (px >= 0 && py >= 0 && px < target_.width && py < target_.height) Row(py)[px] = rgb;
    }
}

void Raster::Image(int left, int top, int width, int height, const std::uint32_t* pixels) {
    const int x0 = std::max(left, 0);
    const int x1 = std::min(left + width, target_.width);
    const int y0 = std::max(top, 0);
    const int y1 = std::min(top + height, target_.height);
    if (x0 >= x1 || y0 >= y1) return;
    for (int y = y0; y < y1; ++y)
        std::memcpy(Row(y) + x0, pixels + static_cast<std::ptrdiff_t>(y - top) * width + (x0 - left),
                    static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t));
}

} // namespace plg
