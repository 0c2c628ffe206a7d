#include "platform/framework/Icon.h"

#include "platform/framework/GdiObjectData.h"
#include "platform/resources/ResourceLibrary.h"

HICON CreateIconFromSurface(cairo_surface_t* surface) {
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return nullptr;
    HGDIOBJ h = gdi::NewObject(GdiKind::Icon);
    gdi::Get(h)->surface = gdi::CopySurface(surface, CAIRO_FORMAT_ARGB32);
    return h;
}

HICON LoadIconById(UINT id, int cx, int cy) {
    const auto path = ResourceLibrary::Instance().IconPath(id);
    if (!path) return nullptr;
    cairo_surface_t* png = cairo_image_surface_create_from_png(path->c_str());
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(png);
        return nullptr;
    }
    HGDIOBJ h = gdi::NewObject(GdiKind::Icon);
    gdi::Get(h)->surface = gdi::CopySurface(png, CAIRO_FORMAT_ARGB32, cx, cy);
    cairo_surface_destroy(png);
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
