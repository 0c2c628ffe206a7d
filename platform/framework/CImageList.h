#pragma once
// A row of same-sized images, drawn by index: list views, trees and buttons take their icons from it.
#include "platform/framework/CPoint.h"
#include "platform/framework/GdiTypes.h"

#include <cairo.h>

#include <vector>

class CBitmap;
class CDC;

class CImageList {
public:
    CImageList() = default;
    ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    // From a bitmap resource cut into images cx wide; mask is the transparent colour.
    BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask);
    // A strip of square images, each made side pixels square (pixels repeated or dropped).
    BOOL CreateSquare(UINT bitmapId, int side, COLORREF mask);
    BOOL DeleteImageList();
    // Answers the index of the first image added, or -1.
    int Add(CBitmap* bitmap, COLORREF mask);
    int Add(CBitmap* bitmap, CBitmap* mask);
    int Add(HICON icon);
    BOOL Remove(int index);
    BOOL Replace(int index, HICON icon);
    int GetImageCount() const { return int(images_.size()); }
    BOOL GetIconSize(int* cx, int* cy) const;
    SIZE GetImageSize() const { return size_; }
    BOOL Draw(CDC* dc, int index, POINT p, UINT style) const;
    // A new icon of one image; the caller destroys it.
    HICON ExtractIcon(int index) const;
    bool IsCreated() const { return created_; }
    CImageList* GetSafeHandle() { return created_ ? this : nullptr; }

private:
    void Clear();
    bool created_ = false;
    SIZE size_{};
    std::vector<cairo_surface_t*> images_;
};
