/*
 * Orders corner points, inserts simple shapes into engine segments, and animates a view's camera
 * by drawing blended cameras one after another.
 */
#include "program/drawing/HUtility.h"

#include "program/drawing/HBaseView.h"

#include <algorithm>
#include <vector>

void HUtility::Order(plg::Point* one, plg::Point* two) {
    if (!one || !two) return;
    // Both points are copied before either is written, since each result needs both inputs.
    const plg::Point a = *one;
    const plg::Point b = *two;
    *one = {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    *two = {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

plg::Key HUtility::InsertBox(const plg::Point& lo, const plg::Point& hi) {
    const std::vector<plg::Point> corners = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z},
                                             {lo.x, hi.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z},
                                             {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    // Each face is a corner count followed by that many indexes into corners: 4, 0, 3, 2, 1 is the
    // side at lo.z. Corners 0 to 3 lie at lo.z, 4 to 7 at hi.z.
    const std::vector<int> faces = {4, 0, 3, 2, 1, 4, 4, 5, 6, 7, 4, 0, 1, 5, 4,
                                    4, 2, 3, 7, 6, 4, 1, 2, 6, 5, 4, 0, 4, 7, 3};
    return plg::InsertShell(corners, faces);
}

plg::Key HUtility::InsertRectangle(const char* segment, float x0, float y0, float x1, float y1, float z,
                                   bool fill) {
    // The fifth point repeats the first to close the polyline; the polygon takes only the first
    // four.
    const std::vector<plg::Point> corners = {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}, {x0, y0, z}};
    plg::OpenSegment(segment ? segment : ".");
    const plg::Key key =
        fill ? plg::InsertPolygon(std::span(corners).first(4)) : plg::InsertPolyline(corners);
    plg::CloseSegment();
    return key;
}

void HUtility::SmoothTransition(const plg::Camera& from, const plg::Camera& to, HBaseView* view, int steps) {
    if (!view) return;
    auto mix = [](plg::Point a, plg::Point b, float t) {
        return plg::Point{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    };
    // Starts at 1 because the starting camera is not drawn again: 8 steps run from t = 0.125 to t
    // = 1. A count below 1 gives a single step straight to the end.
    for (int i = 1; i <= std::max(steps, 1); ++i) {
        const float t = float(i) / std::max(steps, 1);
        // Fields that are not blended below hold their final value from the first step.
        plg::Camera c = to;
        c.position = mix(from.position, to.position, t);
        c.target = mix(from.target, to.target, t);
        c.up = mix(from.up, to.up, t);
        c.width = from.width + (to.width - from.width) * t;
        c.height = from.height + (to.height - from.height) * t;
        view->SetCamera(c);
        view->Update();
    }
}
