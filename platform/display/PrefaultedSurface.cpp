#include "platform/display/PrefaultedSurface.h"

#include <cairo.h>
#include <sys/mman.h>

#include <cstddef>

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

} // namespace

cairo_surface_t* CreatePrefaultedSurface(int width, int height) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
    const std::size_t bytes = std::size_t(stride) * std::size_t(height);
    void* data = stride > 0 && height > 0 ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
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
