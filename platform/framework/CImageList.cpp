/*
 * Keeps same-sized images as separate cairo ARGB32 surfaces which the list owns, and draws them by
 * index. Create fixes the size and opens the list. The Add overloads need that first, because they
 * cut or scale their input to the size and answer -1 on a list that is not created. Bitmap pixels
 * are turned into opaque or fully transparent ones once, when an image is added, so Draw needs no
 * mask. Each path that drops an image also destroys its surface.
 */
#include "platform/framework/CImageList.h"

#include "platform/framework/CBitmap.h"
#include "platform/framework/CDC.h"
#include "platform/framework/GdiObjectData.h"
#include "platform/framework/Icon.h"
#include "platform/framework/SysColor.h"

#include <cstring>

namespace {

// The surface still belongs to the GDI object, so callers only read it and never destroy it. Null
// means that no object data was found for the handle and kind.
cairo_surface_t* SurfaceOf(HGDIOBJ handle, GdiKind kind) {
    GdiObjectData* data = gdi::Get(handle, kind);
    return data ? data->surface : nullptr;
}

// One image of a strip, with the pixels that the mask picks made transparent.
template <typename IsTransparent>
cairo_surface_t* Cut(cairo_surface_t* strip, int left, SIZE size, IsTransparent transparent) {
    // The caller takes over the returned surface; here it goes straight into images_. The
    // transparent test gets strip coordinates, not image coordinates, so a second bitmap laid out
    // like the strip can be looked up with them.
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.cx, size.cy);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    const gdi::PixelReader pixels(strip);
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            const COLORREF c = pixels.At(left + x, y);
            std::uint32_t v = 0;
            // A pixel that reads as CLR_INVALID stays zero, which is fully transparent. ARGB32
            // holds premultiplied colour, but with alpha only 0 or 255 the channels need no
            // multiplying.
            if (c != CLR_INVALID && !transparent(left + x, y, c))
                v = 0xFF000000u | (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) |
                    GetBValue(c);
            // Rows are found through the stride because cairo may pad them. The value is copied as
            // a native 32-bit word, the layout cairo defines for this format.
            std::memcpy(data + y * stride + 4 * x, &v, 4);
        }
    }
    // Cairo has to be told that the pixels were written behind its back, or it may go on using
    // stale cached contents.
    cairo_surface_mark_dirty(image);
    return image;
}

} // namespace

CImageList::~CImageList() {
    Clear();
}

void CImageList::Clear() {
    for (cairo_surface_t* image : images_)
        cairo_surface_destroy(image);
    images_.clear();
}

BOOL CImageList::Create(int cx, int cy, UINT, int initial, int) {
    // A bad size is refused before Clear, so a failed call leaves the existing images alone. It
    // also keeps size_.cx above zero, which Add divides by.
    if (cx <= 0 || cy <= 0) return FALSE;
    Clear();
    size_ = SIZE{cx, cy};
    images_.reserve(size_t(std::max(initial, 0)));
    created_ = true;
    return TRUE;
}

BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask) {
    CBitmap strip;
    if (!strip.LoadBitmap(bitmapId)) return FALSE;
    // The strip's full height becomes the image height; only the width comes from the caller.
    if (!Create(cx, strip.GetSize().cy, ILC_MASK, 0, grow)) return FALSE;
    return Add(&strip, mask) >= 0;
}

BOOL CImageList::CreateSquare(UINT bitmapId, int side, COLORREF mask) {
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(bitmapId) || !Create(side, side, ILC_MASK, 0, 0)) return FALSE;
    cairo_surface_t* strip = SurfaceOf(bitmap.GetSafeHandle(), GdiKind::Bitmap);
    // The strip's height is also the width of one source image: a strip 64 by 16 holds 64 / 16 = 4
    // images, and a remainder narrower than 16 is ignored.
    const int from = bitmap.GetSize().cy;
    if (!strip || from <= 0) return FALSE;
    const gdi::PixelReader pixels(strip);
    for (int i = 0; i < bitmap.GetSize().cx / from; ++i) {
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
        unsigned char* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                // Nearest-pixel scaling in integers. From 16 to 32, x = 5 reads source column 5 *
                // 16 / 32 = 2, so each column is used twice; from 16 to 8, x = 3 reads column 6
                // and every other one is dropped. No colours are blended, so the exact comparison
                // with mask still works.
                const COLORREF c = pixels.At(i * from + x * from / side, y * from / side);
                const std::uint32_t v = c == CLR_INVALID || (mask != CLR_NONE && c == mask)
                                            ? 0
                                            : 0xFF000000u | (std::uint32_t(GetRValue(c)) << 16) |
                                                  (std::uint32_t(GetGValue(c)) << 8) | GetBValue(c);
                std::memcpy(data + y * stride + 4 * x, &v, 4);
            }
        cairo_surface_mark_dirty(image);
        images_.push_back(image);
    }
    return TRUE;
}

BOOL CImageList::DeleteImageList() {
    // size_ keeps its last value, so GetImageSize still answers it while GetIconSize fails.
    Clear();
    created_ = false;
    return TRUE;
}

int CImageList::Add(CBitmap* bitmap, COLORREF mask) {
    cairo_surface_t* strip = bitmap ? SurfaceOf(bitmap->GetSafeHandle(), GdiKind::Bitmap) : nullptr;
    if (!created_ || !strip) return -1;
    const int first = GetImageCount();
    // A strip 100 wide with cx 16 gives 6 images and the last 4 columns are dropped. A strip
    // narrower than cx still gives one image.
    const int count = std::max(cairo_image_surface_get_width(strip) / size_.cx, 1);
    for (int i = 0; i < count; ++i)
        images_.push_back(Cut(strip, i * size_.cx, size_,
                              [mask](int, int, COLORREF c) { return mask != CLR_NONE && c == mask; }));
    return first;
}

int CImageList::Add(CBitmap* bitmap, CBitmap* mask) {
    cairo_surface_t* strip = bitmap ? SurfaceOf(bitmap->GetSafeHandle(), GdiKind::Bitmap) : nullptr;
    cairo_surface_t* bits = mask ? SurfaceOf(mask->GetSafeHandle(), GdiKind::Bitmap) : nullptr;
    if (!created_ || !strip) return -1;
    const int first = GetImageCount();
    const int count = std::max(cairo_image_surface_get_width(strip) / size_.cx, 1);
    // A mask's white pixels are the transparent ones.
    const gdi::PixelReader maskPixels(bits);
    for (int i = 0; i < count; ++i)
        images_.push_back(Cut(strip, i * size_.cx, size_, [&maskPixels, bits](int x, int y, COLORREF) {
            // Without a mask bitmap, bits is null and no pixel is masked out; the test comes first
            // so that the mask reader is not asked then.
            return bits && maskPixels.At(x, y) == RGB(255, 255, 255);
        }));
    return first;
}

int CImageList::Add(HICON icon) {
    cairo_surface_t* pixels = SurfaceOf(icon, GdiKind::Icon);
    if (!created_ || !pixels) return -1;
    images_.push_back(gdi::CopySurface(pixels, CAIRO_FORMAT_ARGB32, size_.cx, size_.cy));
    return GetImageCount() - 1;
}

BOOL CImageList::Remove(int index) {
    // Index -1 removes all images, but the list stays created and can be added to again.
    if (index == -1) {
        Clear();
        return TRUE;
    }
    if (index < 0 || index >= GetImageCount()) return FALSE;
    cairo_surface_destroy(images_[size_t(index)]);
    // Later images move down by one, so indexes that callers hold beyond this one change their
    // meaning.
    images_.erase(images_.begin() + index);
    return TRUE;
}

BOOL CImageList::Replace(int index, HICON icon) {
    cairo_surface_t* pixels = SurfaceOf(icon, GdiKind::Icon);
    // Everything is checked before the old surface is destroyed, so a failed call keeps the old
    // image. On success the other indexes stay as they were.
    if (index < 0 || index >= GetImageCount() || !pixels) return FALSE;
    cairo_surface_destroy(images_[size_t(index)]);
    images_[size_t(index)] = gdi::CopySurface(pixels, CAIRO_FORMAT_ARGB32, size_.cx, size_.cy);
    return TRUE;
}

BOOL CImageList::GetIconSize(int* cx, int* cy) const {
    if (!created_ || !cx || !cy) return FALSE;
    *cx = size_.cx;
    *cy = size_.cy;
    return TRUE;
}

BOOL CImageList::Draw(CDC* dc, int index, POINT p, UINT style) const {
    if (!dc || index < 0 || index >= GetImageCount()) return FALSE;
    cairo_surface_t* image = images_[size_t(index)];
    const RECT target{p.x, p.y, p.x + size_.cx, p.y + size_.cy};
    dc->DrawSurface(image, target);
    if (style & (ILD_SELECTED | ILD_FOCUS)) {
        // A selected image is tinted with the highlight colour where it is opaque.
        cairo_t* cr = dc->GetCairo();
        CPoint device = p;
        // The mask call works on the cairo context directly, so the logical point is converted to
        // device units and moved by the device area's corner. The image's own alpha limits the
        // half-opaque tint to its shape.
        dc->LPtoDP(&device);
        const CRect area = dc->GetDeviceArea();
        const COLORREF h = GetSysColor(COLOR_HIGHLIGHT);
        cairo_set_source_rgba(cr, GetRValue(h) / 255.0, GetGValue(h) / 255.0, GetBValue(h) / 255.0, 0.5);
        cairo_mask_surface(cr, image, area.left + device.x, area.top + device.y);
    }
    return TRUE;
}

HICON CImageList::ExtractIcon(int index) const {
    if (index < 0 || index >= GetImageCount()) return nullptr;
    return CreateIconFromSurface(images_[size_t(index)]);
}
