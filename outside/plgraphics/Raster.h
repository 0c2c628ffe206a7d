#pragma once
// One-pixel solid lines, the simple marker shapes and opaque images written straight into the window's
// pixels. A map frame is mostly such shapes by the hundred thousand, and Cairo's general path filling
// takes many times longer for them than a line walk does.
#include "outside/plgraphics/Graphics.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plg {

class Raster {
public:
    explicit Raster(const PixelBuffer& target) : target_(target) {}

    // Ends in pixels from the top left; the part outside the window is clipped away.
    void Line(Point a, Point b, std::uint32_t rgb);
    // Consecutive points in one pixel are joined into it.
    void Polyline(std::span<const Point> pixels, std::uint32_t rgb);
    // Shapes up to this radius are kept as pixel lists; larger ones are Cairo's.
    static constexpr int kLargestMarker = 64;
    static bool DrawsMarker(std::string_view symbol, int radius);
    // A marker DrawsMarker accepts, centred in the pixel of p, reaching radius pixels out, drawn as
    // MarkerSymbol's pixels; a name not known is a circle.
    void Marker(std::string_view symbol, Point p, int radius, std::uint32_t rgb);
    // Rows of 0xFFRRGGBB pixels with their top left corner at the pixel given.
    void Image(int left, int top, int width, int height, const std::uint32_t* pixels);

private:
    void Walk(int x0, int y0, int x1, int y1, std::uint32_t rgb);
    void Shape(std::string_view symbol, int radius);
    std::uint32_t* Row(int y) const {
        return reinterpret_cast<std::uint32_t*>(target_.data +
                                                static_cast<std::ptrdiff_t>(y) * target_.stride);
    }

    PixelBuffer target_;
    // The pixels of the last marker shape drawn, about its centre.
    std::string symbol_;
    int radius_ = -1;
    std::vector<std::pair<int, int>> shape_;
};

} // namespace plg
