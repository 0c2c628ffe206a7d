#pragma once
// A 24-bit device-independent pixel buffer with direct pixel access, drawn onto device contexts.
// Pixels lie bottom row first, 3 bytes each (blue, green, red), in rows of the corrected width.
#include "platform/framework/CDC.h"
#include "platform/framework/GdiTypes.h"

struct BGRColor {
    BYTE blue = 0;
    BYTE green = 0;
    BYTE red = 0;
};

class CSTScreenBuffer {
public:
    CSTScreenBuffer() = default;
    virtual ~CSTScreenBuffer();
    // Copies would share and free the same bitmap and context.
    CSTScreenBuffer(const CSTScreenBuffer&) = delete;
    CSTScreenBuffer& operator=(const CSTScreenBuffer&) = delete;

    // The width rounded up to a multiple of 4 pixels: the row length of the pixel array.
    static int CorrectedWidth(int width) { return (width + 3) / 4 * 4; }

    // Each answers 1 when the buffer was made, else 0 (an empty or too large size, no source).
    int Create(int width, int height);
    int Create(int width, int height, COLORREF color);
    // A copy of the bitmap, scaled by scale; the bitmap stays the caller's.
    int Create(HBITMAP bitmap, double scale);
    // A copy of that area of the context; the buffer's own context stays open.
    int Create(CDC* dc, const RECT& rect);
    // The application's bitmap of the id; 0, and the buffer as it was, when it has none.
    int LoadBmp(UINT id);
    // From width by height pixels, top row first, 3 bytes each (red, green, blue), rows packed.
    int CreateRGB(const BYTE* bytes, int width, int height);
    // A new bitmap made as by CreateRGB; the caller owns it. Null when it cannot be made.
    static HBITMAP CreateBitmapByRGBArray(const BYTE* bytes, int width, int height);

    // Direct pixel access, (0, 0) the top-left, with no bounds checks.
    void SetPoint(int x, int y, BYTE red, BYTE green, BYTE blue) {
        BYTE* p = pixelAt(x, y);
        p[0] = blue;
        p[1] = green;
        p[2] = red;
    }
    void SetPointRGB(int x, int y, COLORREF color) {
        SetPoint(x, y, GetRValue(color), GetGValue(color), GetBValue(color));
    }
    BGRColor GetPoint(int x, int y) const {
        const BYTE* p = pixelAt(x, y);
        return BGRColor{p[0], p[1], p[2]};
    }
    COLORREF GetPointRGB(int x, int y) const {
        const BYTE* p = pixelAt(x, y);
        return RGB(p[2], p[1], p[0]);
    }

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    int GetCorrectedWidth() const { return correctedWidth_; }
    BYTE* GetPointsArray() const { return pixels_; }
    HBITMAP GetHBitmap() const { return bitmap_; }

    // The buffer's own memory context with its bitmap selected, made on first use; null when none
    // can be made. After drawing through it, ReleaseDC (or GdiFlush) before touching the pixels.
    CDC* GetDC();
    void ReleaseDC();
    // Copies the whole buffer to position of dc; answers the copy's result.
    BOOL Draw(CDC* dc, POINT position);

protected:
    int CreateBitmap(int width, int height);

private:
    BYTE* pixelAt(int x, int y) const { return pixels_ + 3 * (x + correctedWidth_ * (height_ - 1 - y)); }
    void deleteBitmap();

    int width_ = 0;
    int height_ = 0;
    int correctedWidth_ = 0;
    BYTE* pixels_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    CDC* dc_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};
