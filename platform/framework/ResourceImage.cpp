/*
 * Turns PNG files into cairo surfaces, from cached pixels where it can and by decoding the file
 * where it cannot. A cache entry that is absent or cannot be used falls through to DecodePng, so
 * it costs time but not the image. WriteCache works the other way: AddDecoded decodes each PNG and
 * adds its pixels to a set that Save then writes. A returned surface belongs to the caller, who
 * destroys it.
 */
#include "platform/framework/ResourceImage.h"

#include "platform/resources/DecodedImages.h"
#include "platform/resources/ResourceLibrary.h"

#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

cairo_surface_t* DecodePng(const fs::path& file) {
    // Cairo reports failure in the status of a surface that is never null, so a failed one is
    // destroyed here and null returned instead.
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) return png;
    cairo_surface_destroy(png);
    return nullptr;
}

// The entry's pixels in a surface of their layout; null when they cannot be read.
cairo_surface_t* FromCache(const DecodedImages& images, const DecodedImages::Entry& entry) {
    const DecodedImages::Layout& layout = entry.layout;
    cairo_surface_t* surface =
        cairo_image_surface_create(cairo_format_t(layout.format), layout.width, layout.height);
    // The checks run in this order so that pixels are read only into a valid buffer whose stride
    // equals the cached one; with another stride the rows would be skewed.
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
        cairo_image_surface_get_stride(surface) == layout.stride &&
        images.Read(entry, cairo_image_surface_get_data(surface))) {
        cairo_surface_mark_dirty(surface);
        return surface;
    }
    cairo_surface_destroy(surface);
    return nullptr;
}

void AddDecoded(DecodedImages& images, const fs::path& file, const std::string& name) {
    // The stamp is taken before decoding and compared again after it, so that pixels and stamp
    // belong to the same state of the file.
    const auto stamp = ResourceIndex::StampOf(file);
    cairo_surface_t* png = stamp ? DecodePng(file) : nullptr;
    if (!png) return;
    cairo_surface_flush(png);
    const DecodedImages::Layout layout{
        cairo_image_surface_get_format(png), cairo_image_surface_get_width(png),
        cairo_image_surface_get_height(png), cairo_image_surface_get_stride(png)};
    // This view points into the surface's own buffer and ends with cairo_surface_destroy below.
    // Its size counts whole rows: 16 rows of 64 bytes make 1024.
    const std::string_view pixels(reinterpret_cast<const char*>(cairo_image_surface_get_data(png)),
                                  std::size_t(layout.stride) * std::size_t(layout.height));
    if (ResourceIndex::StampOf(file) == stamp) images.Add(name, *stamp, layout, pixels);
    cairo_surface_destroy(png);
}

} // namespace

cairo_surface_t* ResourceImage::Decode(const fs::path& file) {
    return Decode(file, *ResourceLibrary::Instance().Images());
}

cairo_surface_t* ResourceImage::Decode(const fs::path& file, const DecodedImages& cache) {
    if (const DecodedImages::Entry* entry = cache.Find(file))
        if (cairo_surface_t* cached = FromCache(cache, *entry)) return cached;
    return DecodePng(file);
}

bool ResourceImage::WriteCache(const fs::path& resourceFolder) {
    DecodedImages images;
    for (const char* kind : {"icons", "images"}) {
        std::error_code ec;
        // A folder that cannot be listed sets ec, which ends the loop for that kind only.
        for (fs::directory_iterator it(resourceFolder / kind, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path& file = it->path();
            if (file.extension() == ".png")
                AddDecoded(images, file, std::string(kind) + '/' + file.filename().native());
        }
    }
    return images.Save(resourceFolder);
}
