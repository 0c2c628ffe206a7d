#pragma once
// A bitmap: 32-bit pixels that memory device contexts draw into and blits copy from.
#include "platform/framework/CGdiObject.h"

#include <filesystem>

class CDC;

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
