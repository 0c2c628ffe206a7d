#pragma once
// Bitmap utilities of the controls: the outline of a bitmap's shape.
#include "platform/framework/CRgn.h"
#include "platform/framework/CWnd.h"

#include <vector>

namespace HandlingBitmaps {

class CBitmapHandling : public CWnd {
public:
    // Most rows an outline follows: each side list holds one point a row.
    static constexpr int kMaxRows = 2000;

    // Traces the outline of the bitmap resource's shape, magenta RGB(255, 0, 255) being
    // transparent: the leftmost shape pixel of each row from the top, then the rightmost of each
    // row from the bottom. When region is given it becomes the shape's rows (non-null handle).
    // Answers the number of outline points minus 1: -1 for a missing or fully transparent bitmap.
    int BitMapContourToWinRgn(CRgn* region, UINT bitmapId);
    // The same over a bitmap the caller holds; points, when given, receives the outline.
    static int Contour(CRgn* region, HBITMAP bitmap, std::vector<POINT>* points = nullptr);
};

} // namespace HandlingBitmaps
