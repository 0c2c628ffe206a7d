#pragma once
// A bitmap: 32-bit pixels that memory device contexts draw into and blits copy from.
#include "platform/framework/CGdiObject.h"
#include "platform/system/Handles.h"

#include <filesystem>

class CDC;
typedef struct _cairo_surface cairo_surface_t;

class CBitmap : public CGdiObject {
public:
    // From the resource library's images by number.
    BOOL LoadBitmap(UINT id);
    BOOL LoadBitmap(LPCTSTR resourceName);
    // From a PNG file.
    BOOL LoadFromFile(const std::filesystem::path& path);
    // A black bitmap of the size (at least 1 by 1).
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // bits, when given, holds rows of 32-bit pixels (blue, green, red, unused); other depths start black.
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    int GetBitmap(BITMAP* bitmap) const { return GetObject(sizeof(BITMAP), bitmap); }
    SIZE GetSize() const;
    // Whole rows of 32-bit pixels; both answer the bytes copied.
    DWORD GetBitmapBits(DWORD count, void* bits) const;
    DWORD SetBitmapBits(DWORD count, const void* bits);
    // One pixel as RGB(); CLR_INVALID outside the bitmap.
    COLORREF GetPixel(int x, int y) const;
    BOOL SetPixel(int x, int y, COLORREF color);
    static CBitmap* FromHandle(HBITMAP handle);
};

// A 24-bit device-independent bitmap whose pixel memory the caller reaches through bits: rows of
// 3-byte pixels (blue, green, red) padded to 4 bytes, the bottom row first for a positive height.
// The drawing layer sees what was written into the memory; after drawing into the bitmap, call
// GdiFlush before reading or writing the memory. Null for another depth, compression or an empty
// size, and for a file-mapping section (not supported).
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);
// Copies what was drawn into device-independent bitmaps into their pixel memory.
BOOL GdiFlush();

namespace gdi {
// For the drawing layer, before it reads a surface or draws into it: a device-independent bitmap's
// memory is copied into its surface unless drawing since the last GdiFlush made the surface newer.
void UseSection(cairo_surface_t* surface, bool drawing);
// The layout of a device-independent bitmap's own memory; false for a surface that is not one.
bool SectionLayout(cairo_surface_t* surface, BITMAP& layout);
} // namespace gdi
