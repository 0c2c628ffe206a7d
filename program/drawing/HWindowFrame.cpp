/*
 * Keeps a window's picture in a cairo image surface that is reused while the client size stays the
 * same. Begin lends its pixels to the engine, End shows the result, and Draw can repeat the last
 * picture at any later paint.
 */
#include "program/drawing/HWindowFrame.h"

#include "platform/display/PrefaultedSurface.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/WindowApi.h"

#include <cairo.h>

HWindowFrame::~HWindowFrame() {
    if (frame_) cairo_surface_destroy(frame_);
}

plg::PixelBuffer HWindowFrame::Begin(HWND window) {
    RECT r{0, 0, 0, 0};
    if (window && ::IsWindow(window)) ::GetClientRect(window, &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // An existing frame is kept here, so Draw still has the last picture.
    if (width <= 0 || height <= 0) return {};
    if (!frame_ || cairo_image_surface_get_width(frame_) != width ||
        cairo_image_surface_get_height(frame_) != height) {
        if (frame_) cairo_surface_destroy(frame_);
        // Drawn whole at once: its pages are better mapped in one call than faulted in one by one.
        frame_ = CreatePrefaultedSurface(width, height);
    }
    // Cairo requires a flush before its pixels are written directly, and the mark_dirty in End
    // afterwards.
    cairo_surface_flush(frame_);
    // The pointer holds only until a later Begin replaces the frame for a new size.
    return {cairo_image_surface_get_data(frame_), width, height, cairo_image_surface_get_stride(frame_)};
}

void HWindowFrame::End(HWND window) {
    if (!frame_) return;
    cairo_surface_mark_dirty(frame_);
    if (!window || !::IsWindow(window)) return;
    CClientDC dc(CWnd::FromHandle(window));
    Draw(&dc);
}

void HWindowFrame::Draw(CDC* dc) const {
    if (!frame_ || !dc) return;
    const RECT area{0, 0, cairo_image_surface_get_width(frame_), cairo_image_surface_get_height(frame_)};
    dc->DrawSurface(frame_, area, false);
}
