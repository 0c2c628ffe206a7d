#pragma once
// Draws a window's tree into pixels: faces and their edges through a depth buffer first, then lines,
// markers, text and images in tree order with Cairo.
#include "outside/plgraphics/Graphics.h"

#include <vector>

namespace plg {

struct Segment;

class Renderer {
public:
    // The texts drawn, in the order drawn; a text that would cover one drawn before it,
    // or that the window's edge would cut, is left out.
    static std::vector<DrawnText> Render(const Segment& window, const PixelBuffer& buffer);
};

} // namespace plg
