#pragma once
// Draws a window's tree into pixels: faces and their edges through a depth buffer first, then lines,
// markers, text and images in tree order with Cairo; the quick-moves segments the same way over that.
#include "outside/plgraphics/Graphics.h"

#include <vector>

namespace plg {

struct Segment;
struct KeptPicture;

class Renderer {
public:
    // The texts drawn, in the order drawn; a text that would cover one drawn before it,
    // or that the window's edge would cut, is left out. kept: the picture under the quick-moves
    // segments, taken for the picture when the scene has not changed since, and kept for the next.
    static std::vector<DrawnText> Render(const Segment& window, const PixelBuffer& buffer, KeptPicture& kept);
};

} // namespace plg
