#pragma once
// Draws a window's tree into pixels: faces and their edges through a depth buffer first, then lines,
// markers, text and images in tree order with Cairo.
#include "outside/plgraphics/Graphics.h"

namespace plg {

struct Segment;

class Renderer {
public:
    static void Render(const Segment& window, const PixelBuffer& buffer);
};

} // namespace plg
