#pragma once
// Whether a text's box, in window pixels, lies inside a closed outline on the window with a margin
// all round: every corner of the grown box inside the outline and no edge of the outline through the
// box, so an outline that bends in or a narrow neck across the box leaves the text out.
#include <cstddef>
#include <span>

#include "outside/plgraphics/TextBoxes.h"

namespace plg {

struct OutlinePoint {
    double x = 0, y = 0;
};

class TextOutline {
public:
    // margin: pixels kept clear between the box and the outline's edges.
    static bool Holds(std::span<const OutlinePoint> outline, const TextBoxes::Box& box, double margin) {
        if (outline.size() < 3) return false;
        const double x0 = box.x - margin, y0 = box.y - margin;
        const double x1 = box.x + box.width + margin, y1 = box.y + box.height + margin;
        for (const OutlinePoint corner :
             {OutlinePoint{x0, y0}, OutlinePoint{x1, y0}, OutlinePoint{x1, y1}, OutlinePoint{x0, y1}})
            if (!inside(outline, corner)) return false;
        for (std::size_t i = 0; i < outline.size(); ++i)
            if (crosses(outline[i], outline[(i + 1) % outline.size()], x0, y0, x1, y1)) return false;
        return true;
    }

private:
    // Even-odd rule: a ray to the right crosses the outline an odd number of times.
    static bool inside(std::span<const OutlinePoint> outline, OutlinePoint p) {
        bool in = false;
        for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
            const OutlinePoint a = outline[i], b = outline[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) in = !in;
        }
        return in;
    }
    // Whether the segment a-b has a point inside the rectangle: the segment clipped to the
    // rectangle's slabs (Liang and Barsky) keeps a part.
    static bool crosses(OutlinePoint a, OutlinePoint b, double x0, double y0, double x1, double y1) {
        double from = 0, to = 1;
        const double dx = b.x - a.x, dy = b.y - a.y;
        const auto clip = [&](double p, double q) {
            if (p == 0) return q >= 0;
            const double t = q / p;
            if (p < 0)
                from = t > from ? t : from;
            else
                to = t < to ? t : to;
            return from <= to;
        };
        return clip(-dx, a.x - x0) && clip(dx, x1 - a.x) && clip(-dy, a.y - y0) && clip(dy, y1 - a.y);
    }
};

} // namespace plg
