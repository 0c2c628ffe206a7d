/*
 * Supplies the engine with named callbacks that draw markers and polylines, and works out arrow
 * head triangles. An arrow callback draws the polyline itself first and then asks ArrowHead for a
 * head to fill. ArrowHead tests the tip against the size last given to SetWindowSize; until that
 * call both sizes are 0 and no head is drawn.
 */
#include "program/drawing/NDCDrawCallbacks.h"

#include "program/drawing/HImManager.h"
#include "shared-library/appbase/CHiDpi.h"
#include "shared-library/appbase/CQVBaseApp.h"

#include <cmath>
#include <cstring>

namespace NDCDrawCallbacks {
namespace {

int windowWidth = 0;
int windowHeight = 0;

CHiDpi* hiDpi() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->GetHiDpi() : nullptr;
}

void arrowCallback(const char* name, plg::DrawServices& draw, std::span<const plg::DevicePoint> points) {
    draw.DrawPolyline(points);
    plg::DevicePoint head[3];
    if (ArrowHead(name, points, head)) draw.DrawPolygon(head);
}

void sketchMarker(plg::DrawServices& draw, plg::DevicePoint p, float depth) {
    p.z = depth;
    draw.DrawMarker(p);
}

} // namespace

void SetWindowSize(int width, int height) {
    windowWidth = width;
    windowHeight = height;
}

bool ArrowHead(const char* name, std::span<const plg::DevicePoint> points, plg::DevicePoint head[3]) {
    const bool line = std::strcmp(name, "arrow_line") == 0;
    const bool cw = std::strcmp(name, "arrow_cw") == 0;
    const std::size_t n = points.size();
    if (n < (line ? 2u : 3u)) return false;
    plg::DevicePoint tip, from;
    // Of five points p0 to p4, arrow_line points from p3 to p4, arrow_cw from p2 to p0, and any
    // other name from p2 to p4.
    if (line) {
        tip = points[n - 1], from = points[n - 2];
    } else if (cw) {
        tip = points[0], from = points[2];
    } else {
        tip = points[n - 1], from = points[n - 3];
    }
    // Written as a negated test so that a NaN tip is refused too.
    if (!(tip.x > 0 && tip.x < windowWidth && tip.y > 0 && tip.y < windowHeight)) return false;
    const float dx = tip.x - from.x, dy = tip.y - from.y;
    const float length = std::hypot(dx, dy);
    // Coincident points give no direction and would divide by zero below.
    if (length <= 0) return false;
    CHiDpi* dpi = hiDpi();
    const float back = float(dpi ? dpi->ScaleX(12) : 12);
    const float side = float(dpi ? dpi->ScaleY(4) : 4);
    const float ux = dx / length, uy = dy / length;
    // A tip at (100, 50) reached from the left, unscaled, gives the base centre (88, 50) and the
    // corners (88, 54) and (88, 46).
    const float bx = tip.x - back * ux, by = tip.y - back * uy;
    head[0] = tip;
    head[1] = {bx - side * uy, by + side * ux, 0};
    head[2] = {bx + side * uy, by - side * ux, 0};
    return true;
}

void Register() {
    HImManager::GetCurrentHImManager().RegisterOneCallback(
        "ndc_draw_dc_marker",
        plg::MarkerCallback([](plg::DrawServices& draw, plg::DevicePoint p) { draw.DrawMarker(p); }));
    // The lambda keeps only the pointer, which stays valid because the names are string literals.
    for (const char* name : {"arrow_line", "arrow_ccw", "arrow_cw"})
        plg::DefinePolylineCallback(
            name, [name](plg::DrawServices& draw, std::span<const plg::DevicePoint> points) {
                arrowCallback(name, draw, points);
            });
    plg::DefineMarkerCallback(
        "sketch_marker", [](plg::DrawServices& draw, plg::DevicePoint p) { sketchMarker(draw, p, 1.f); });
    plg::DefineMarkerCallback("sketch_marker_contrast", [](plg::DrawServices& draw, plg::DevicePoint p) {
        sketchMarker(draw, p, 0.f);
    });
}

} // namespace NDCDrawCallbacks
