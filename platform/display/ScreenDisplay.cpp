#include "platform/display/ScreenDisplay.h"

#include <sys/mman.h>

#include <algorithm>

namespace {

const cairo_user_data_key_t kMappedPixels{};

struct MappedPixels {
    void* data;
    std::size_t bytes;
};

void unmapPixels(void* mapped) {
    auto* pixels = static_cast<MappedPixels*>(mapped);
    munmap(pixels->data, pixels->bytes);
    delete pixels;
}

// The screen's pixels mapped with all their pages at once: the first paint would otherwise take
// one page fault for each of its hundreds of pages, each costing more than the kernel's filling
// them in one call. Cairo's own surface when the mapping cannot be had.
cairo_surface_t* populatedSurface(int width, int height) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
    const std::size_t bytes = std::size_t(stride) * std::size_t(height);
    void* data = stride > 0 ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0)
                            : MAP_FAILED;
    if (data == MAP_FAILED) return cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(data),
                                                                   CAIRO_FORMAT_RGB24, width, height, stride);
    auto* mapped = new MappedPixels{data, bytes};
    if (cairo_surface_set_user_data(surface, &kMappedPixels, mapped, unmapPixels) != CAIRO_STATUS_SUCCESS) {
        // A surface in error keeps no data: the mapping is let go here.
        cairo_surface_destroy(surface);
        unmapPixels(mapped);
        return cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    }
    return surface;
}

} // namespace

ScreenDisplay::~ScreenDisplay() {
    if (surface_) cairo_surface_destroy(surface_);
}

void ScreenDisplay::CreateScreen(int width, int height, int dpi) {
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = populatedSurface(width, height);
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
