#pragma once
// The picture of one engine window: a frame the size of a window's client area that the engine draws
// into and that is then copied to the window.
#include "outside/plgraphics/Graphics.h"
#include "platform/framework/WindowTypes.h"

class CDC;
typedef struct _cairo_surface cairo_surface_t;

class HWindowFrame {
public:
    HWindowFrame() = default;
    ~HWindowFrame();
    HWindowFrame(const HWindowFrame&) = delete;
    HWindowFrame& operator=(const HWindowFrame&) = delete;

    // The pixels to draw into, empty while the window has no area.
    plg::PixelBuffer Begin(HWND window);
    // The drawing is done: it goes to the window at once.
    void End(HWND window);
    // Paints the last picture into a window context (WM_PAINT).
    void Draw(CDC* dc) const;

private:
    cairo_surface_t* frame_ = nullptr;
};
