#include "platform/display/ScreenDisplay.h"

#include "platform/display/PrefaultedSurface.h"

#include <algorithm>

ScreenDisplay::~ScreenDisplay() {
    if (surface_) cairo_surface_destroy(surface_);
}

void ScreenDisplay::CreateScreen(int width, int height, int dpi) {
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = CreatePrefaultedSurface(width, height);
    // White, as the handheld's desktop behind the program.
    cairo_t* cr = cairo_create(surface_);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    size_ = SIZE{width, height};
    dpi_ = dpi;
}

int ScreenDisplay::HandheldDpi(int width, int height) {
    // The screens the program is laid out for: a quarter VGA screen has 96 dots per inch, a VGA one
    // of the same size 192. The desktop's own density has no bearing on the handheld's.
    return std::min(width, height) >= 480 ? 192 : 96;
}
