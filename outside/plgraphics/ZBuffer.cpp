#include "outside/plgraphics/ZBuffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plg {

std::uint32_t PackRgb(float r, float g, float b) {
    auto c = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); };
    return 0xFF000000u | (c(r) << 16) | (c(g) << 8) | c(b);
}

ZBuffer::ZBuffer(const PixelBuffer& target)
    : target_(target),
      depth_(static_cast<std::size_t>(target.width) * target.height, std::numeric_limits<float>::infinity()) {
}

void ZBuffer::Plot(int x, int y, float z, std::uint32_t rgb) {
    if (x < 0 || y < 0 || x >= target_.width || y >= target_.height) return;
    float& d = depth_[static_cast<std::size_t>(y) * target_.width + x];
    if (!(z < d)) return;
    d = z;
    reinterpret_cast<std::uint32_t*>(target_.data + static_cast<std::size_t>(y) * target_.stride)[x] = rgb;
}

template <typename Shade> void ZBuffer::Fill(const Point p[3], Shade&& shade) {
    const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
    if (!(std::fabs(area) > 1e-12f)) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
    const int x1 =
        std::min(target_.width - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
    const int y1 =
        std::min(target_.height - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
    for (int y = y0; y <= y1; ++y) {
        const float py = y + 0.5f;
        for (int x = x0; x <= x1; ++x) {
            const float px = x + 0.5f;
            // Barycentric weights; on a shared edge the depth test keeps the first face.
            const float w0 = ((p[1].x - px) * (p[2].y - py) - (p[2].x - px) * (p[1].y - py)) / area;
            const float w1 = ((p[2].x - px) * (p[0].y - py) - (p[0].x - px) * (p[2].y - py)) / area;
            const float w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            const float z = w0 * p[0].z + w1 * p[1].z + w2 * p[2].z;
            Plot(x, y, z, shade(w0, w1, w2));
        }
    }
}

void ZBuffer::Triangle(const Point p[3], std::uint32_t rgb) {
    Fill(p, [rgb](float, float, float) { return rgb; });
}

void ZBuffer::Triangle(const Point p[3], const Point uv[3], const Texel& t) {
    if (!t.pixels || t.width <= 0 || t.height <= 0) return;
    Fill(p, [&](float w0, float w1, float w2) {
        const float u = w0 * uv[0].x + w1 * uv[1].x + w2 * uv[2].x;
        const float v = w0 * uv[0].y + w1 * uv[1].y + w2 * uv[2].y;
        // v runs up the image; the rows run down.
        const int column = std::clamp(static_cast<int>(u * t.width), 0, t.width - 1);
        const int row = std::clamp(static_cast<int>((1 - v) * t.height), 0, t.height - 1);
        return t.pixels[static_cast<std::size_t>(row) * t.width + column];
    });
}

float ZBuffer::EdgeBias(const Point p[3]) {
    // How fast depth changes across the face, per pixel: an edge must win over its face's pixels on
    // either side of it.
    const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
    if (!(std::fabs(area) > 1e-6f)) return 1e-3f;
    const float dzdx = ((p[1].z - p[0].z) * (p[2].y - p[0].y) - (p[2].z - p[0].z) * (p[1].y - p[0].y)) / area;
    const float dzdy = ((p[2].z - p[0].z) * (p[1].x - p[0].x) - (p[1].z - p[0].z) * (p[2].x - p[0].x)) / area;
    return 2 * (std::fabs(dzdx) + std::fabs(dzdy)) + 1e-3f;
}

void ZBuffer::Line(Point a, Point b, std::uint32_t rgb, int width, float bias) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const int steps = std::min(static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy)))), 1 << 16);
    const bool steep = std::fabs(dy) > std::fabs(dx);
    for (int i = 0; i <= steps; ++i) {
        const float t = steps ? float(i) / steps : 0;
        const int x = static_cast<int>(std::floor(a.x + dx * t));
        const int y = static_cast<int>(std::floor(a.y + dy * t));
        const float z = a.z + (b.z - a.z) * t - bias;
        for (int k = -(width - 1) / 2; k <= width / 2; ++k)
            Plot(steep ? x + k : x, steep ? y : y + k, z, rgb);
    }
}

} // namespace plg
