/*
 * Scans a bitmap row by row for its outermost pixels that are not magenta, and builds from them a
 * window region and an outline. BitMapContourToWinRgn finds the resource and leaves the tracing to
 * Contour.
 */
#include "shared-library/appbase/CBitmapHandling.h"

#include "platform/framework/CBitmap.h"
#include "platform/framework/CDC.h"
#include "shared-library/appbase/CQVBaseApp.h"

namespace HandlingBitmaps {

namespace {

constexpr COLORREF kTransparent = RGB(255, 0, 255);

// The rows of the shape as spans; each row's span runs from its left to its right outline point.
void FillRegion(CRgn& region, const std::vector<POINT>& left, const std::vector<POINT>& right) {
    // An existing region is emptied and reused, since CombineRgn needs a valid handle as its
    // target.
    if (region.GetSafeHandle())
        region.SetRectRgn(0, 0, 0, 0);
    else
        region.CreateRectRgn(0, 0, 0, 0);
    for (std::size_t i = 0; i < left.size(); ++i) {
        CRgn row;
        // A region's right and bottom edges are exclusive, hence the + 1: pixels 2 to 5 of row 7
        // become the rectangle (2, 7, 6, 8).
        row.CreateRectRgn(left[i].x, left[i].y, right[i].x + 1, left[i].y + 1);
        region.CombineRgn(&region, &row, RGN_OR);
    }
}

} // namespace

int CBitmapHandling::Contour(CRgn* region, HBITMAP bitmap, std::vector<POINT>* points) {
    BITMAP info;
    if (!bitmap || ::GetObject(bitmap, sizeof(BITMAP), &info) != int(sizeof(BITMAP))) return -1;
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr)) return -1;
    HGDIOBJ old = dc.SelectObject(bitmap);
    std::vector<POINT> left, right;
    for (int y = 0; y < info.bmHeight && int(left.size()) < kMaxRows; ++y) {
        int x = 0;
        while (x < info.bmWidth && dc.GetPixel(x, y) == kTransparent)
            ++x;
        // A fully transparent row adds to neither list, so left[i] and right[i] always belong to
        // the same row.
        if (x == info.bmWidth) continue;
        left.push_back(POINT{x, y});
        x = info.bmWidth - 1;
        // This scan needs no bounds check: the one before it found a shape pixel, which stops it
        // at the latest.
        while (dc.GetPixel(x, y) == kTransparent)
            --x;
        right.push_back(POINT{x, y});
    }
    dc.SelectObject(old);
    if (region) FillRegion(*region, left, right);
    const int count = int(left.size() + right.size());
    if (points) {
        points->assign(left.begin(), left.end());
        // Going back up the right side closes the outline into one loop.
        points->insert(points->end(), right.rbegin(), right.rend());
    }
    // Three shape rows give 6 points and the answer 5; no shape rows give -1.
    return count - 1;
}

int CBitmapHandling::BitMapContourToWinRgn(CRgn* region, UINT bitmapId) {
    CQVBaseApp* app = CQVBaseApp::Current();
    HBITMAP bitmap = app ? app->LoadBitmapPL(bitmapId) : nullptr;
    if (!bitmap) {
        CBitmap fromLibrary;
        if (!fromLibrary.LoadBitmap(bitmapId)) return -1;
        // Detach takes the handle from the local CBitmap, whose destructor would otherwise delete
        // it before it is traced.
        bitmap = fromLibrary.Detach();
    }
    const int last = Contour(region, bitmap, nullptr);
    ::DeleteObject(bitmap);
    return last;
}

} // namespace HandlingBitmaps
