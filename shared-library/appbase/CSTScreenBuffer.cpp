/*
 * Keeps a 24-bit bitmap whose pixels can be written directly or drawn on through a memory context.
 * Every Create variant goes through CreateBitmap, which drops the old bitmap first, and then fills
 * the new one. A bitmap can be selected into just one context at a time, so the buffer's own
 * context is released before the bitmap is deleted or drawn elsewhere.
 */
#include "shared-library/appbase/CSTScreenBuffer.h"

#include "platform/framework/CBitmap.h"
#include "shared-library/appbase/CQVBaseApp.h"

CSTScreenBuffer::~CSTScreenBuffer() {
    deleteBitmap();
}

void CSTScreenBuffer::deleteBitmap() {
    if (!bitmap_) return;
    // Must precede DeleteObject, because GDI does not delete a bitmap that is still selected into
    // a context.
    ReleaseDC();
    ::DeleteObject(bitmap_);
    bitmap_ = nullptr;
    pixels_ = nullptr;
}

int CSTScreenBuffer::CreateBitmap(int width, int height) {
    deleteBitmap();
    width_ = width;
    height_ = height;
    correctedWidth_ = CorrectedWidth(width);
    if (width <= 0 || height <= 0) return 0;
    BITMAPINFO info{};
    BITMAPINFOHEADER& h = info.bmiHeader;
    h.biSize = sizeof(BITMAPINFOHEADER);
    // Bitmap rows must fill whole 4-byte units. Width 5 becomes 8 pixels, or 24 bytes, so rows
    // need no extra padding and pixelAt can count in whole pixels.
    h.biWidth = correctedWidth_;
    // A positive height stores the bottom row first, which pixelAt relies on when it flips y.
    h.biHeight = height_;
    h.biPlanes = 1;
    h.biBitCount = 24;
    h.biCompression = BI_RGB;
    h.biSizeImage = DWORD(correctedWidth_) * DWORD(height_) * 3;
    h.biXPelsPerMeter = 3780;
    h.biYPelsPerMeter = 3780;
    void* bits = nullptr;
    bitmap_ = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels_ = static_cast<BYTE*>(bits);
    return bitmap_ ? 1 : 0;
}

int CSTScreenBuffer::Create(int width, int height) {
    return CreateBitmap(width, height);
}

int CSTScreenBuffer::Create(int width, int height, COLORREF color) {
    if (!CreateBitmap(width, height)) return 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            SetPointRGB(x, y, color);
    return 1;
}

int CSTScreenBuffer::Create(HBITMAP bitmap, double scale) {
    BITMAP info;
    if (!bitmap || ::GetObject(bitmap, sizeof(BITMAP), &info) != int(sizeof(BITMAP))) return 0;
    // The source must not be this buffer's own bitmap, which is deleted here. Scaled sizes are cut
    // down to whole pixels: 101 at 0.5 gives 50, and a size that reaches 0 fails.
    if (!CreateBitmap(int(info.bmWidth * scale), int(info.bmHeight * scale))) return 0;
    CDC source, target;
    if (!source.CreateCompatibleDC(nullptr) || !target.CreateCompatibleDC(nullptr)) return 0;
    HGDIOBJ oldSource = source.SelectObject(bitmap);
    HGDIOBJ oldTarget = target.SelectObject(bitmap_);
    if (scale == 1.0)
        target.BitBlt(0, 0, width_, height_, &source, 0, 0, SRCCOPY);
    else
        target.StretchBlt(0, 0, width_, height_, &source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    source.SelectObject(oldSource);
    target.SelectObject(oldTarget);
    ::GdiFlush();
    return 1;
}

int CSTScreenBuffer::LoadBmp(UINT id) {
    CQVBaseApp* app = CQVBaseApp::Current();
    HBITMAP bitmap = app ? app->LoadBitmapPL(id) : nullptr;
    if (!bitmap) return 0;
    const int made = Create(bitmap, 1.0);
    ::DeleteObject(bitmap);
    // The loaded bitmap was only a source and is freed whether or not the copy succeeded.
    return made;
}

int CSTScreenBuffer::Create(CDC* dc, const RECT& rect) {
    if (!dc || !CreateBitmap(rect.right - rect.left, rect.bottom - rect.top)) return 0;
    CDC* own = GetDC();
    if (!own) return 0;
    own->BitBlt(0, 0, width_, height_, dc, rect.left, rect.top, SRCCOPY);
    ::GdiFlush();
    return 1;
}

int CSTScreenBuffer::CreateRGB(const BYTE* bytes, int width, int height) {
    if (!bytes || !CreateBitmap(width, height)) return 0;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // The source rows are packed while the buffer's are not. At width 5 and height 2,
            // pixel (2, 1) is read from byte 21 and written to byte 6.
            const BYTE* p = bytes + 3 * (std::size_t(y) * width_ + x);
            SetPoint(x, y, p[0], p[1], p[2]);
        }
    }
    return 1;
}

HBITMAP CSTScreenBuffer::CreateBitmapByRGBArray(const BYTE* bytes, int width, int height) {
    CSTScreenBuffer buffer;
    if (!buffer.CreateRGB(bytes, width, height)) return nullptr;
    HBITMAP bitmap = buffer.bitmap_;
    // Clearing the handle hands the bitmap to the caller; otherwise the local buffer's destructor
    // would delete it.
    buffer.bitmap_ = nullptr;
    buffer.pixels_ = nullptr;
    return bitmap;
}

CDC* CSTScreenBuffer::GetDC() {
    if (dc_) return dc_;
    if (!bitmap_) return nullptr;
    auto* dc = new CDC;
    if (!dc->CreateCompatibleDC(nullptr)) {
        delete dc;
        return nullptr;
    }
    previous_ = dc->SelectObject(bitmap_);
    dc_ = dc;
    return dc_;
}

void CSTScreenBuffer::ReleaseDC() {
    if (!dc_) return;
    ::GdiFlush();
    // The context's first bitmap goes back in before the context is deleted, which frees bitmap_
    // for use in another one.
    dc_->SelectObject(previous_);
    dc_->DeleteDC();
    delete dc_;
    dc_ = nullptr;
    previous_ = nullptr;
}

BOOL CSTScreenBuffer::Draw(CDC* dc, POINT position) {
    // Pointers obtained earlier from GetDC are invalid after this; a later GetDC makes a new
    // context.
    ReleaseDC();
    if (!dc || !bitmap_) return FALSE;
    CDC memory;
    if (!memory.CreateCompatibleDC(dc)) return FALSE;
    HGDIOBJ old = memory.SelectObject(bitmap_);
    const BOOL copied = dc->BitBlt(position.x, position.y, width_, height_, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
    return copied;
}
