#pragma once
// The map's drawing callbacks: arrow heads on polylines ("arrow_line", "arrow_cw", "arrow_ccw"), the
// sketch markers with their contrast core ("sketch_marker", "sketch_marker_contrast") and the plain
// marker ("ndc_draw_dc_marker").
#include "outside/plgraphics/Graphics.h"

#include <span>

namespace NDCDrawCallbacks {

void Register();
// The window the next redraw draws into, in pixels; arrow heads are drawn only strictly inside it.
void SetWindowSize(int width, int height);
// The arrow head of a polyline for one callback name: false when the polyline is too short or the
// tip lies outside the window.
bool ArrowHead(const char* name, std::span<const plg::DevicePoint> points, plg::DevicePoint head[3]);

} // namespace NDCDrawCallbacks
