#pragma once
// Draws a window's tree into pixels with Cairo: faces sorted by depth first, then lines, markers, text
// and images in tree order.
#include "outside/plgraphics/Graphics.h"

namespace plg {

struct Segment;

class Renderer {
public:
    static void Render(const Segment& window, const PixelBuffer& buffer);
};

} // namespace plg
