#include "platform/framework/CBitmap.h"

#include "platform/framework/GdiObjectData.h"
#include "platform/resources/ResourceLibrary.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace {

HBITMAP NewBitmap(cairo_surface_t* surface) {
    HGDIOBJ h = gdi::NewObject(GdiKind::Bitmap);
    gdi::Get(h)->surface = surface;
    return h;
}

cairo_surface_t* SurfaceOf(const CBitmap* bitmap) {
    GdiObjectData* data = gdi::Get(bitmap->GetSafeHandle(), GdiKind::Bitmap);
    return data ? data->surface : nullptr;
}

} // namespace

BOOL CBitmap::LoadBitmap(UINT id) {
    const auto path = ResourceLibrary::Instance().BitmapPath(id);
    return path && LoadFromFile(*path);
}

BOOL CBitmap::LoadBitmap(LPCTSTR resourceName) {
    // A name that is a number in text ("#123" or "123") names a numbered bitmap.
    if (!resourceName) return FALSE;
    const wchar_t* digits = resourceName[0] == L'#' ? resourceName + 1 : resourceName;
    wchar_t* end = nullptr;
    const unsigned long id = std::wcstoul(digits, &end, 10);
    return end != digits && *end == L'\0' && LoadBitmap(UINT(id));
}

BOOL CBitmap::LoadFromFile(const std::filesystem::path& path) {
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(png);
        return FALSE;
    }
    cairo_surface_t* pixels = gdi::CopySurface(png, CAIRO_FORMAT_RGB24);
    cairo_surface_destroy(png);
    return Attach(NewBitmap(pixels));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height) {
    // A new image surface is cleared to zero: black, as a new compatible bitmap.
    cairo_surface_t* pixels =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(width, 1), std::max(height, 1));
    if (cairo_surface_status(pixels) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(pixels);
        return FALSE;
    }
    return Attach(NewBitmap(pixels));
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT, UINT bitsPerPixel, const void* bits) {
    if (!CreateCompatibleBitmap(nullptr, width, height)) return FALSE;
    if (bits && bitsPerPixel == 32) SetBitmapBits(DWORD(std::max(width, 1) * std::max(height, 1) * 4), bits);
    return TRUE;
}

SIZE CBitmap::GetSize() const {
    cairo_surface_t* s = SurfaceOf(this);
    if (!s) return SIZE{};
    return SIZE{cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
}

DWORD CBitmap::GetBitmapBits(DWORD count, void* bits) const {
    cairo_surface_t* s = SurfaceOf(this);
    if (!s || !bits) return 0;
    cairo_surface_flush(s);
    const DWORD size = DWORD(cairo_image_surface_get_stride(s) * cairo_image_surface_get_height(s));
    const DWORD n = std::min(count, size);
    std::memcpy(bits, cairo_image_surface_get_data(s), n);
    return n;
}

DWORD CBitmap::SetBitmapBits(DWORD count, const void* bits) {
    cairo_surface_t* s = SurfaceOf(this);
    if (!s || !bits) return 0;
    cairo_surface_flush(s);
    const DWORD size = DWORD(cairo_image_surface_get_stride(s) * cairo_image_surface_get_height(s));
    const DWORD n = std::min(count, size);
    std::memcpy(cairo_image_surface_get_data(s), bits, n);
    cairo_surface_mark_dirty(s);
    return n;
}

COLORREF CBitmap::GetPixel(int x, int y) const {
    return gdi::PixelOf(SurfaceOf(this), x, y);
}

BOOL CBitmap::SetPixel(int x, int y, COLORREF color) {
    cairo_surface_t* s = SurfaceOf(this);
    if (!s) return FALSE;
    gdi::SetPixelOf(s, x, y, color);
    return TRUE;
}

CBitmap* CBitmap::FromHandle(HBITMAP handle) {
    return gdi::Get(handle, GdiKind::Bitmap) ? static_cast<CBitmap*>(CGdiObject::FromHandle(handle))
                                             : nullptr;
}
