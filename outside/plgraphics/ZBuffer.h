#pragma once
// Faces and their edges drawn with a depth test of our own, since Cairo has none: flat or textured
// triangles and one-pixel lines into the window's pixels, nearest wins.
#include "outside/plgraphics/Graphics.h"

#include <cstdint>
#include <vector>

namespace plg {

class ZBuffer {
public:
    explicit ZBuffer(const PixelBuffer& target);

    struct Texel {
        int width = 0;
        int height = 0;
        const std::uint32_t* pixels = nullptr;
    };

    // Corners in pixels with z the depth (smaller is nearer); uv only with a texture.
    void Triangle(const Point p[3], std::uint32_t rgb);
    void Triangle(const Point p[3], const Point uv[3], const Texel& texture);
    // Drawn bias nearer than its depth (EdgeBias of the face it bounds), width pixels wide.
    void Line(Point a, Point b, std::uint32_t rgb, int width, float bias);
    static float EdgeBias(const Point p[3]);

private:
    template <typename Shade> void Fill(const Point p[3], Shade&& shade);
    void Plot(int x, int y, float z, std::uint32_t rgb);

    PixelBuffer target_;
    std::vector<float> depth_;
};

std::uint32_t PackRgb(float r, float g, float b);

} // namespace plg
