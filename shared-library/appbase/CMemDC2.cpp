#include "shared-library/appbase/CMemDC2.h"

#include "platform/framework/SysColor.h"

CMemDC2::CMemDC2(CDC* target, const CRect* rect) {
    if (!target || !rect) return;
    if (!CreateCompatibleDC(target)) return;
    if (!bitmap_.CreateCompatibleBitmap(target, rect->Width(), rect->Height())) {
        DeleteDC();
        return;
    }
    target_ = target;
    rect_ = *rect;
    oldBitmap_ = SelectObject(&bitmap_);
    FillSolidRect(&rect_, GetSysColor(COLOR_3DFACE));
}

CMemDC2::~CMemDC2() {
    if (!target_) return;
    target_->BitBlt(rect_.left, rect_.top, rect_.Width(), rect_.Height(), this, rect_.left, rect_.top,
                    SRCCOPY);
    if (oldBitmap_) SelectObject(oldBitmap_);
    bitmap_.DeleteObject();
    DeleteDC();
}
