#include "platform/framework/Icon.h"

#include "platform/framework/GdiObjectData.h"
#include "platform/framework/ResourceImage.h"
#include "platform/framework/WindowSystem.h"
#include "platform/resources/ResourceLibrary.h"

#include <mutex>
#include <string>
#include <unordered_map>

HICON CreateIconFromSurface(cairo_surface_t* surface) {
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return nullptr;
    HGDIOBJ h = gdi::NewObject(GdiKind::Icon);
    gdi::Get(h)->surface = gdi::CopySurface(surface, CAIRO_FORMAT_ARGB32);
    return h;
}

namespace {

// Icon files decoded once a process, and each size of them made once: every button and bar that
// shows one of the same few dozen icons asks for it again, and decoding the PNG and scaling it
// were most of loading it. Null when the file cannot be decoded (not kept, so a file that comes
// later is read then).
class DecodedIcons {
public:
    DecodedIcons() = default;
    DecodedIcons(const DecodedIcons&) = delete;
    DecodedIcons& operator=(const DecodedIcons&) = delete;
    // Icons still held keep their own reference to a kept surface.
    ~DecodedIcons() {
        for (auto& [key, surface] : sized_)
            cairo_surface_destroy(surface);
        for (auto& [key, surface] : decoded_)
            cairo_surface_destroy(surface);
    }

    // The icon in the size asked for (0 its own). Nothing draws into an icon, so the user-interface
    // thread shares the kept surface; another thread decodes the file into one of its own, as an
    // image surface is not drawn from on two threads at once and the decoded one may be the kept.
    cairo_surface_t* Get(const std::filesystem::path& file, int cx, int cy) {
        if (!WindowSystem::IsUiThread()) return decodedAlone(file, cx, cy);
        std::lock_guard lock(mutex_);
        cairo_surface_t* sized = sizedOnce(file, cx, cy);
        return sized ? cairo_surface_reference(sized) : nullptr;
    }

private:
    cairo_surface_t* sizedOnce(const std::filesystem::path& file, int cx, int cy) {
        cairo_surface_t*& sized =
            sized_[file.native() + '\n' + std::to_string(cx) + 'x' + std::to_string(cy)];
        if (sized) return sized;
        if (cairo_surface_t* png = decodedOnce(file))
            sized = isOwnSize(png, cx, cy) ? cairo_surface_reference(png)
                                           : gdi::CopySurface(png, CAIRO_FORMAT_ARGB32, cx, cy);
        return sized;
    }

    // An icon asked for in the decoded file's own size and format is that picture: a copy would
    // hold it twice.
    static bool isOwnSize(cairo_surface_t* png, int cx, int cy) {
        if (cairo_image_surface_get_format(png) != CAIRO_FORMAT_ARGB32) return false;
        return cx <= 0 || cy <= 0 ||
               (cx == cairo_image_surface_get_width(png) && cy == cairo_image_surface_get_height(png));
    }

    static cairo_surface_t* decodedAlone(const std::filesystem::path& file, int cx, int cy) {
        cairo_surface_t* png = ResourceImage::Decode(file);
        if (!png || isOwnSize(png, cx, cy)) return png;
        cairo_surface_t* sized = gdi::CopySurface(png, CAIRO_FORMAT_ARGB32, cx, cy);
        cairo_surface_destroy(png);
        return sized;
    }

    cairo_surface_t* decodedOnce(const std::filesystem::path& file) {
        cairo_surface_t*& png = decoded_[file.native()];
        if (!png) png = ResourceImage::Decode(file);
        return png;
    }

    std::mutex mutex_;
    std::unordered_map<std::string, cairo_surface_t*> decoded_; // by file
    std::unordered_map<std::string, cairo_surface_t*> sized_;   // by file and size
};

} // namespace

HICON LoadIconById(UINT id, int cx, int cy) {
    static DecodedIcons icons;
    const auto path = ResourceLibrary::Instance().IconPath(id);
    if (!path) return nullptr;
    cairo_surface_t* icon = icons.Get(*path, cx, cy);
    if (!icon) return nullptr;
    HGDIOBJ h = gdi::NewObject(GdiKind::Icon);
    gdi::Get(h)->surface = icon;
    return h;
}

BOOL DestroyIcon(HICON icon) {
    return gdi::Get(icon, GdiKind::Icon) && gdi::Free(icon);
}

BOOL GetIconSize(HICON icon, SIZE* size) {
    GdiObjectData* data = gdi::Get(icon, GdiKind::Icon);
    if (!data || !size) return FALSE;
    *size = SIZE{cairo_image_surface_get_width(data->surface), cairo_image_surface_get_height(data->surface)};
    return TRUE;
}
