#pragma once
// What a drawing-object handle points at. Only the drawing layer's own files include this.
#include "platform/framework/GdiTypes.h"

#include <cairo.h>
#include <pango/pango.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/framework/CGdiObject.h"

enum class GdiKind { Pen, Brush, Font, Bitmap, Region, Icon };

struct GdiObjectData {
    explicit GdiObjectData(GdiKind k) : kind(k) {}
    ~GdiObjectData();
    GdiObjectData(const GdiObjectData&) = delete;
    GdiObjectData& operator=(const GdiObjectData&) = delete;

    GdiKind kind;
    bool stock = false;
    LOGPEN pen{};
    LOGBRUSH brush{};
    LOGFONT font{};
    PangoFontDescription* fontDescription = nullptr;
    std::wstring resolvedFace;
    // Pixels of a bitmap (RGB24), an icon (ARGB32) or a pattern brush.
    cairo_surface_t* surface = nullptr;
    cairo_region_t* region = nullptr;
    // The object that owns the handle, else a lasting wrapper made by FromHandle.
    CGdiObject* owner = nullptr;
    std::unique_ptr<CGdiObject> wrapper;
};

namespace gdi {

HGDIOBJ NewObject(GdiKind kind);
// The object behind a live handle of the kind, else null (also for freed or foreign handles).
GdiObjectData* Get(HGDIOBJ handle, GdiKind kind);
GdiObjectData* Get(HGDIOBJ handle);
// Frees a live handle that is not a stock object.
bool Free(HGDIOBJ handle);

// Pixel helpers over image surfaces (RGB24 or premultiplied ARGB32).
COLORREF PixelOf(cairo_surface_t* surface, int x, int y);
// PixelOf for many pixels of one surface: flushed and its layout read once, not at each pixel.
// Nothing may draw on the surface while the reader is in use.
class PixelReader {
public:
    explicit PixelReader(cairo_surface_t* surface);
    // Here, to be inlined: image lists and blits read every pixel of a bitmap through it.
    COLORREF At(int x, int y) const {
        if (!data_ || x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
        std::uint32_t v;
        std::memcpy(&v, data_ + std::ptrdiff_t(y) * stride_ + 4 * x, 4);
        BYTE r = BYTE(v >> 16), g = BYTE(v >> 8), b = BYTE(v);
        // Opaque pixels, nearly all of them, need no division to undo the premultiplying.
        if (alpha_ && BYTE(v >> 24) != 255) {
            const BYTE a = BYTE(v >> 24);
            if (a == 0) return RGB(0, 0, 0);
            r = BYTE(std::min(255, r * 255 / a));
            g = BYTE(std::min(255, g * 255 / a));
            b = BYTE(std::min(255, b * 255 / a));
        }
        return RGB(r, g, b);
    }

private:
    const unsigned char* data_ = nullptr;
    int stride_ = 0, width_ = 0, height_ = 0;
    bool alpha_ = false;
};
void SetPixelOf(cairo_surface_t* surface, int x, int y, COLORREF color);
// A copy in the format (scaled to width by height when they are positive).
cairo_surface_t* CopySurface(cairo_surface_t* source, cairo_format_t format, int width = 0, int height = 0);
// The colour as Cairo's source.
void SetSource(cairo_t* cr, COLORREF color);

} // namespace gdi
