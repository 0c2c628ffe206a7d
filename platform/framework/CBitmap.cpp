#include "platform/framework/CBitmap.h"

#include "platform/framework/GdiObjectData.h"
#include "platform/framework/ResourceImage.h"
#include "platform/resources/ResourceLibrary.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <set>
#include <vector>

namespace {

HBITMAP NewBitmap(cairo_surface_t* surface) {
    HGDIOBJ h = gdi::NewObject(GdiKind::Bitmap);
    gdi::Get(h)->surface = surface;
    return h;
}

cairo_surface_t* SurfaceOf(const CBitmap* bitmap, bool drawing) {
    GdiObjectData* data = gdi::Get(bitmap->GetSafeHandle(), GdiKind::Bitmap);
    if (!data) return nullptr;
    gdi::UseSection(data->surface, drawing);
    return data->surface;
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
    cairo_surface_t* png = ResourceImage::Decode(path);
    if (!png) return FALSE;
    // A file without alpha is decoded as the bitmap's picture already; one with alpha shows white
    // under its transparent pixels.
    if (cairo_image_surface_get_format(png) == CAIRO_FORMAT_RGB24) return Attach(NewBitmap(png));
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
    GdiObjectData* data = gdi::Get(GetSafeHandle(), GdiKind::Bitmap);
    cairo_surface_t* s = data ? data->surface : nullptr;
    if (!s) return SIZE{};
    return SIZE{cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
}

DWORD CBitmap::GetBitmapBits(DWORD count, void* bits) const {
    cairo_surface_t* s = SurfaceOf(this, false);
    if (!s || !bits) return 0;
    cairo_surface_flush(s);
    const DWORD size = DWORD(cairo_image_surface_get_stride(s) * cairo_image_surface_get_height(s));
    const DWORD n = std::min(count, size);
    std::memcpy(bits, cairo_image_surface_get_data(s), n);
    return n;
}

DWORD CBitmap::SetBitmapBits(DWORD count, const void* bits) {
    cairo_surface_t* s = SurfaceOf(this, true);
    if (!s || !bits) return 0;
    cairo_surface_flush(s);
    const DWORD size = DWORD(cairo_image_surface_get_stride(s) * cairo_image_surface_get_height(s));
    const DWORD n = std::min(count, size);
    std::memcpy(cairo_image_surface_get_data(s), bits, n);
    cairo_surface_mark_dirty(s);
    return n;
}

COLORREF CBitmap::GetPixel(int x, int y) const {
    return gdi::PixelOf(SurfaceOf(this, false), x, y);
}

BOOL CBitmap::SetPixel(int x, int y, COLORREF color) {
    cairo_surface_t* s = SurfaceOf(this, true);
    if (!s) return FALSE;
    gdi::SetPixelOf(s, x, y, color);
    return TRUE;
}

CBitmap* CBitmap::FromHandle(HBITMAP handle) {
    return gdi::Get(handle, GdiKind::Bitmap) ? static_cast<CBitmap*>(CGdiObject::FromHandle(handle))
                                             : nullptr;
}

namespace {

// The pixel memory of a device-independent bitmap, kept with its surface as the surface's user data.
struct DibSection {
    std::vector<BYTE> bits;
    int width = 0;
    int height = 0;
    int stride = 0;
    bool bottomUp = true;
    cairo_surface_t* surface = nullptr;
    // Drawn into since the memory was last brought up to date.
    bool surfaceNewer = false;
};

const cairo_user_data_key_t kSectionKey{};

std::mutex& SectionsMutex() {
    static std::mutex m;
    return m;
}
std::set<DibSection*>& Sections() {
    static std::set<DibSection*> s;
    return s;
}

void ForgetSection(void* data) {
    auto* section = static_cast<DibSection*>(data);
    {
        std::lock_guard lock(SectionsMutex());
        Sections().erase(section);
    }
    delete section;
}

BYTE* MemoryRow(DibSection& s, int y) {
    return s.bits.data() + std::size_t(s.bottomUp ? s.height - 1 - y : y) * s.stride;
}

void MemoryToSurface(DibSection& s) {
    cairo_surface_flush(s.surface);
    unsigned char* data = cairo_image_surface_get_data(s.surface);
    const int surfaceStride = cairo_image_surface_get_stride(s.surface);
    for (int y = 0; y < s.height; ++y) {
        const BYTE* from = MemoryRow(s, y);
        unsigned char* to = data + std::size_t(y) * surfaceStride;
        for (int x = 0; x < s.width; ++x, from += 3) {
            const std::uint32_t v =
                0xFF000000u | (std::uint32_t(from[2]) << 16) | (std::uint32_t(from[1]) << 8) | from[0];
            std::memcpy(to + 4 * x, &v, 4);
        }
    }
    cairo_surface_mark_dirty(s.surface);
}

void SurfaceToMemory(DibSection& s) {
    cairo_surface_flush(s.surface);
    const unsigned char* data = cairo_image_surface_get_data(s.surface);
    const int surfaceStride = cairo_image_surface_get_stride(s.surface);
    for (int y = 0; y < s.height; ++y) {
        const unsigned char* from = data + std::size_t(y) * surfaceStride;
        BYTE* to = MemoryRow(s, y);
        for (int x = 0; x < s.width; ++x, to += 3) {
            std::uint32_t v;
            std::memcpy(&v, from + 4 * x, 4);
            to[0] = BYTE(v);
            to[1] = BYTE(v >> 8);
            to[2] = BYTE(v >> 16);
        }
    }
}

} // namespace

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE section, DWORD) {
    if (bits) *bits = nullptr;
    if (!info || section) return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    // The surfaces of the drawing layer are limited to 32767 pixels a side.
    constexpr LONG kMaxSide = 32767;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biBitCount != 24 || h.biCompression != BI_RGB ||
        h.biWidth <= 0 || h.biWidth > kMaxSide || h.biHeight == 0 || h.biHeight < -kMaxSide ||
        h.biHeight > kMaxSide)
        return nullptr;
    auto* dib = new DibSection;
    dib->width = int(h.biWidth);
    dib->height = int(h.biHeight < 0 ? -h.biHeight : h.biHeight);
    dib->bottomUp = h.biHeight > 0;
    dib->stride = (dib->width * 3 + 3) / 4 * 4;
    dib->bits.assign(std::size_t(dib->stride) * dib->height, 0);
    dib->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, dib->width, dib->height);
    if (cairo_surface_status(dib->surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(dib->surface, &kSectionKey, dib, ForgetSection) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(dib->surface);
        delete dib;
        return nullptr;
    }
    {
        std::lock_guard lock(SectionsMutex());
        Sections().insert(dib);
    }
    if (bits) *bits = dib->bits.data();
    return NewBitmap(dib->surface);
}

BOOL GdiFlush() {
    std::lock_guard lock(SectionsMutex());
    for (DibSection* s : Sections()) {
        if (!s->surfaceNewer) continue;
        SurfaceToMemory(*s);
        s->surfaceNewer = false;
    }
    return TRUE;
}

namespace gdi {

void UseSection(cairo_surface_t* surface, bool drawing) {
    if (!surface) return;
    auto* s = static_cast<DibSection*>(cairo_surface_get_user_data(surface, &kSectionKey));
    if (!s) return;
    if (!s->surfaceNewer) MemoryToSurface(*s);
    if (drawing) s->surfaceNewer = true;
}

bool SectionLayout(cairo_surface_t* surface, BITMAP& layout) {
    auto* s =
        surface ? static_cast<DibSection*>(cairo_surface_get_user_data(surface, &kSectionKey)) : nullptr;
    if (!s) return false;
    layout = BITMAP{};
    layout.bmWidth = s->width;
    layout.bmHeight = s->height;
    layout.bmWidthBytes = s->stride;
    layout.bmPlanes = 1;
    layout.bmBitsPixel = 24;
    layout.bmBits = s->bits.data();
    return true;
}

} // namespace gdi
