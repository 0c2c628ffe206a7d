/*
 * Manages drawing objects behind handles. A handle is the address of a GdiObjectData, and it
 * counts as valid only while that address is in the registry, which NewObject fills and Free
 * empties. An object has at most one owning CGdiObject, which frees it, and may also have a
 * lasting wrapper that FromHandle creates and the data itself keeps. Stock objects have no owner
 * and are not freed. The surface helpers work directly on cairo image memory, so they flush before
 * touching it and mark it dirty after writing.
 */
#include "platform/framework/CGdiObject.h"

#include "platform/framework/CBitmap.h"
#include "platform/framework/CBrush.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CPen.h"
#include "platform/framework/CRgn.h"
#include "platform/framework/GdiObjectData.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_set>

namespace {

// Guards the set of live handles only, not the fields of the objects in it.
std::mutex& RegistryMutex() {
    static std::mutex m;
    return m;
}
std::unordered_set<HGDIOBJ>& Registry() {
    static std::unordered_set<HGDIOBJ> live;
    return live;
}
// Made when the library loads, before the statics of the libraries and programs built on it, so
// that it outlives them: a window kept in one of those frees its fonts and icons when it is
// destroyed at exit, which it could not once the registry had gone.
[[maybe_unused]] const bool registryMadeFirst = (Registry(), true);

std::unique_ptr<CGdiObject> MakeWrapper(GdiKind kind) {
    switch (kind) {
    case GdiKind::Pen:
        return std::make_unique<CPen>();
    case GdiKind::Brush:
        return std::make_unique<CBrush>();
    case GdiKind::Font:
        return std::make_unique<CFont>();
    case GdiKind::Bitmap:
        return std::make_unique<CBitmap>();
    case GdiKind::Region:
        return std::make_unique<CRgn>();
    case GdiKind::Icon:
        break;
    }
    // Icons have no class of their own here and get the plain base wrapper.
    return std::make_unique<CGdiObject>();
}

// Gives null for an index it does not know. The result is still an ordinary object; GetStockObject
// marks it as stock.
HGDIOBJ MakeStock(int index) {
    const auto brush = [](COLORREF c, UINT style = BS_SOLID) {
        HGDIOBJ h = gdi::NewObject(GdiKind::Brush);
        gdi::Get(h)->brush = LOGBRUSH{style, c, 0};
        return h;
    };
    const auto pen = [](COLORREF c, UINT style = PS_SOLID) {
        HGDIOBJ h = gdi::NewObject(GdiKind::Pen);
        gdi::Get(h)->pen = LOGPEN{style, POINT{1, 0}, c};
        return h;
    };
    const auto font = [](int height, const wchar_t* face) {
        LOGFONT lf{};
        // Callers pass negative heights, which ask for a character height in pixels.
        lf.lfHeight = height;
        lf.lfWeight = FW_NORMAL;
        std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
        return ::CreateFontIndirect(&lf);
    };
    switch (index) {
    case WHITE_BRUSH:
        return brush(RGB(255, 255, 255));
    case LTGRAY_BRUSH:
        return brush(RGB(192, 192, 192));
    case GRAY_BRUSH:
        return brush(RGB(128, 128, 128));
    case DKGRAY_BRUSH:
        return brush(RGB(64, 64, 64));
    case BLACK_BRUSH:
        return brush(RGB(0, 0, 0));
    case NULL_BRUSH:
        return brush(0, BS_NULL);
    case WHITE_PEN:
        return pen(RGB(255, 255, 255));
    case BLACK_PEN:
        return pen(RGB(0, 0, 0));
    case NULL_PEN:
        return pen(0, PS_NULL);
    case SYSTEM_FONT:
        return font(-16, L"Tahoma");
    case DEFAULT_GUI_FONT:
        return font(-11, L"Tahoma");
    default:
        return nullptr;
    }
}

// The source's rows into a copy of its size: when both have the same format of 32-bit pixels (rows
// without padding), what painting the one over the other, cleared, gives. False, with nothing
// copied, otherwise.
bool CopyBytes(cairo_surface_t* source, cairo_surface_t* copy) {
    // Sizes are not compared here: the caller must have made sure that both surfaces have the same
    // width and height, since the source's height decides how many rows are written.
    const cairo_format_t format = cairo_image_surface_get_format(copy);
    const int stride = cairo_image_surface_get_stride(source);
    if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_format(source) != format ||
        (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) ||
        cairo_image_surface_get_stride(copy) != stride)
        return false;
    // Flushing completes pending drawing before the memory is read or overwritten; the dirty mark
    // below tells cairo that the pixels changed behind its back.
    cairo_surface_flush(source);
    cairo_surface_flush(copy);
    std::memcpy(cairo_image_surface_get_data(copy), cairo_image_surface_get_data(source),
                std::size_t(stride) * std::size_t(cairo_image_surface_get_height(source)));
    cairo_surface_mark_dirty(copy);
    return true;
}

} // namespace

// Runs from gdi::Free, and drops this object's hold on whichever resources its kind used.
GdiObjectData::~GdiObjectData() {
    if (fontDescription) pango_font_description_free(fontDescription);
    if (surface) cairo_surface_destroy(surface);
    if (region) cairo_region_destroy(region);
}

namespace gdi {

HGDIOBJ NewObject(GdiKind kind) {
    auto* data = new GdiObjectData(kind);
    std::lock_guard lock(RegistryMutex());
    Registry().insert(data);
    return data;
}

// Looks the address up without following it, so a freed handle answers null instead of being read.
GdiObjectData* Get(HGDIOBJ handle) {
    if (!handle) return nullptr;
    std::lock_guard lock(RegistryMutex());
    return Registry().count(handle) ? handle : nullptr;
}

GdiObjectData* Get(HGDIOBJ handle, GdiKind kind) {
    GdiObjectData* data = Get(handle);
    return data && data->kind == kind ? data : nullptr;
}

bool Free(HGDIOBJ handle) {
    {
        std::lock_guard lock(RegistryMutex());
        // Check and removal happen under one lock, so of two calls for the same handle only one
        // goes on to delete it.
        if (!handle || !Registry().count(handle) || handle->stock) return false;
        Registry().erase(handle);
    }
    // The owner lives on with a null handle. The wrapper dies with the data, and its null handle
    // makes its destructor return at once instead of looking up the object being deleted.
    if (handle->owner) handle->owner->m_hObject = nullptr;
    if (handle->wrapper) handle->wrapper->m_hObject = nullptr;
    delete handle;
    return true;
}

COLORREF PixelOf(cairo_surface_t* surface, int x, int y) {
    return PixelReader(surface).At(x, y);
}

PixelReader::PixelReader(cairo_surface_t* surface) {
    if (!surface) return;
    width_ = cairo_image_surface_get_width(surface);
    height_ = cairo_image_surface_get_height(surface);
    if (width_ <= 0 || height_ <= 0) return;
    // Done once for the reader, so many pixels can be read without a flush for each.
    cairo_surface_flush(surface);
    data_ = cairo_image_surface_get_data(surface);
    stride_ = cairo_image_surface_get_stride(surface);
    // In RGB24 the top byte of a pixel is undefined, so whether it means alpha must be remembered.
    alpha_ = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
}

// Points outside the surface are ignored. The pixel must be 32 bits wide, as the write covers four
// bytes.
void SetPixelOf(cairo_surface_t* surface, int x, int y, COLORREF color) {
    if (!surface || x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface) ||
        y >= cairo_image_surface_get_height(surface))
        return;
    cairo_surface_flush(surface);
    unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    // COLORREF keeps red in the low byte while cairo wants it above green and blue: RGB(255, 128,
    // 0) is 0x000080FF and becomes 0xFFFF8000, fully opaque.
    const std::uint32_t v = 0xFF000000u | (std::uint32_t(GetRValue(color)) << 16) |
                            (std::uint32_t(GetGValue(color)) << 8) | GetBValue(color);
    std::memcpy(row + 4 * x, &v, 4);
    cairo_surface_mark_dirty_rectangle(surface, x, y, 1, 1);
}

// The caller owns the result and must destroy it. If either width or height is zero or less, both
// are taken from the source; the surface itself is at least 1 by 1.
cairo_surface_t* CopySurface(cairo_surface_t* source, cairo_format_t format, int width, int height) {
    const int sw = cairo_image_surface_get_width(source), sh = cairo_image_surface_get_height(source);
    if (width <= 0 || height <= 0) {
        width = sw;
        height = sh;
    }
    cairo_surface_t* copy = cairo_image_surface_create(format, std::max(width, 1), std::max(height, 1));
    // The quick path needs equal sizes; when it declines, nothing has been written and the
    // painting below does the work.
    if (sw > 0 && sh > 0 && width == sw && height == sh && CopyBytes(source, copy)) return copy;
    cairo_t* cr = cairo_create(copy);
    if (format == CAIRO_FORMAT_RGB24) {
        // Without alpha a transparent pixel shows white, as the handheld's bitmaps were drawn.
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
    }
    if (sw > 0 && sh > 0) {
        // A 16 pixel wide source copied to 32 is scaled by 2.0; the scale must be set before the
        // source so that it applies to the pattern.
        cairo_scale(cr, double(width) / sw, double(height) / sh);
        cairo_set_source_surface(cr, source, 0, 0);
        // The filter belongs to the source pattern, so it follows the call that sets it. Nearest
        // keeps unscaled pixels exact, and the smoother filter serves resizing.
        cairo_pattern_set_filter(cairo_get_source(cr),
                                 width == sw && height == sh ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    return copy;
}

void SetSource(cairo_t* cr, COLORREF color) {
    cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
}

} // namespace gdi

CGdiObject::~CGdiObject() {
    DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ handle) {
    GdiObjectData* data = gdi::Get(handle);
    // An invalid handle is refused before the current object is let go.
    if (!data) return FALSE;
    DeleteObject();
    m_hObject = handle;
    // Ownership is recorded in the data, and DeleteObject relies on it; a stock object is held
    // without being owned.
    if (!data->stock) data->owner = this;
    return TRUE;
}

// The caller takes over the handle and must free it, as no CGdiObject will any more.
HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ handle = m_hObject;
    if (GdiObjectData* data = gdi::Get(handle); data && data->owner == this) data->owner = nullptr;
    m_hObject = nullptr;
    return handle;
}

BOOL CGdiObject::DeleteObject() {
    HGDIOBJ handle = m_hObject;
    if (!handle) return FALSE;
    GdiObjectData* data = gdi::Get(handle);
    // A lasting wrapper never frees what it wraps.
    if (!data || data->stock || data->owner != this) {
        m_hObject = nullptr;
        return FALSE;
    }
    data->owner = nullptr;
    m_hObject = nullptr;
    return gdi::Free(handle);
}

BOOL CGdiObject::CreateStockObject(int index) {
    HGDIOBJ h = ::GetStockObject(index);
    if (!h) return FALSE;
    DeleteObject();
    // No owner is set, so a later DeleteObject merely lets go of the shared object.
    m_hObject = h;
    return TRUE;
}

int CGdiObject::GetObject(int size, void* out) const {
    return ::GetObject(m_hObject, size, out);
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle) {
    GdiObjectData* data = gdi::Get(handle);
    if (!data) return nullptr;
    // The owner comes first, so callers get the very object that was attached. Otherwise one
    // wrapper is made on first use and returned by later calls, and it stays valid until the
    // object is freed.
    if (data->owner) return data->owner;
    if (!data->wrapper) {
        data->wrapper = MakeWrapper(data->kind);
        data->wrapper->m_hObject = handle;
    }
    return data->wrapper.get();
}

BOOL DeleteObject(HGDIOBJ handle) {
    GdiObjectData* data = gdi::Get(handle);
    if (!data || data->stock) return FALSE;
    // Frees even an object that a CGdiObject owns; gdi::Free then clears that owner's handle.
    return gdi::Free(handle);
}

HGDIOBJ GetStockObject(int index) {
    // Separate from the registry's mutex, which MakeStock locks through NewObject while this one
    // is held.
    static std::mutex mutex;
    static HGDIOBJ stock[DEFAULT_GUI_FONT + 1] = {};
    if (index < 0 || index > DEFAULT_GUI_FONT) return nullptr;
    std::lock_guard lock(mutex);
    // Each object is made on first request and then shared by all callers; the stock mark is what
    // keeps gdi::Free from deleting it.
    if (!stock[index]) {
        stock[index] = MakeStock(index);
        if (stock[index]) stock[index]->stock = true;
    }
    return stock[index];
}

int GetObject(HGDIOBJ handle, int size, void* out) {
    GdiObjectData* data = gdi::Get(handle);
    if (!data || !out) return 0;
    const auto copy = [&](const auto& value) {
        // A buffer that is too small gets nothing and the answer is 0; a larger one gets just the
        // structure.
        if (size < int(sizeof(value))) return 0;
        std::memcpy(out, &value, sizeof(value));
        return int(sizeof(value));
    };
    switch (data->kind) {
    case GdiKind::Pen:
        return copy(data->pen);
    case GdiKind::Brush:
        return copy(data->brush);
    case GdiKind::Font:
        return copy(data->font);
    case GdiKind::Bitmap: {
        BITMAP bm;
        // A surface with a section layout reports that layout; others are described from the cairo
        // surface itself.
        if (gdi::SectionLayout(data->surface, bm)) return copy(bm);
        cairo_surface_flush(data->surface);
        bm.bmWidth = cairo_image_surface_get_width(data->surface);
        bm.bmHeight = cairo_image_surface_get_height(data->surface);
        bm.bmWidthBytes = cairo_image_surface_get_stride(data->surface);
        // Points into the surface's own memory, so it is valid only while the bitmap lives.
        bm.bmBits = cairo_image_surface_get_data(data->surface);
        return copy(bm);
    }
    default:
        return 0;
    }
}

HPEN CreatePen(int style, int width, COLORREF color) {
    HGDIOBJ h = gdi::NewObject(GdiKind::Pen);
    // A negative width is stored as 0.
    gdi::Get(h)->pen = LOGPEN{UINT(style), POINT{std::max(width, 0), 0}, color};
    return h;
}

HBRUSH CreateSolidBrush(COLORREF color) {
    HGDIOBJ h = gdi::NewObject(GdiKind::Brush);
    gdi::Get(h)->brush = LOGBRUSH{BS_SOLID, color, 0};
    return h;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    HGDIOBJ h = gdi::NewObject(GdiKind::Region);
    // Reversed edges give an empty region: left 10 and right 4 make max(-6, 0) = 0 wide.
    const cairo_rectangle_int_t r{left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
    gdi::Get(h)->region = cairo_region_create_rectangle(&r);
    return h;
}
