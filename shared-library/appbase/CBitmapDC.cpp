/*
 * Pairs a memory context with the bitmap it draws on and hands that bitmap over on request.
 */
#include "shared-library/appbase/CBitmapDC.h"

CBitmapDC::CBitmapDC(int width, int height, CDC* compatible, COLORREF background) {
    bitmap_ = new CBitmap;
    // On failure bitmap_ stays null, so Close answers null.
    if (!bitmap_->CreateCompatibleBitmap(compatible, width, height) || !CreateCompatibleDC(compatible)) {
        delete bitmap_;
        bitmap_ = nullptr;
        return;
    }
    oldBitmap_ = SelectObject(bitmap_);
    FillSolidRect(0, 0, width, height, background);
}

CBitmapDC::~CBitmapDC() {
    // Close deselects the bitmap first, because GDI will not delete one that is still selected; if
    // it was already taken, this deletes null.
    delete Close();
    DeleteDC();
}

CBitmap* CBitmapDC::Close() {
    CBitmap* bitmap = bitmap_;
    if (!bitmap) return nullptr;
    if (oldBitmap_) SelectObject(oldBitmap_);
    oldBitmap_ = nullptr;
    bitmap_ = nullptr;
    return bitmap;
}
