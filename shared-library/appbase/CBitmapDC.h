#pragma once
// A memory context over a new bitmap filled with one colour: draw into it, then take the bitmap
// out with Close.
#include "platform/framework/CBitmap.h"
#include "platform/framework/CDC.h"

class CBitmapDC : public CDC {
public:
    // The bitmap is compatible with compatible, or with the screen when it is null.
    CBitmapDC(int width, int height, CDC* compatible = nullptr, COLORREF background = RGB(255, 255, 255));
    ~CBitmapDC() override;

    // The finished bitmap, the caller's from now on; null once it was taken.
    CBitmap* Close();

private:
    CBitmap* bitmap_ = nullptr;
    CBitmap* oldBitmap_ = nullptr;
};
