/*
 * Loads an icon on the first request and remembers the answer, even a failed one, until a new
 * choice or destruction.
 */
#include "platform/framework/LazyIcon.h"

#include "platform/framework/Icon.h"

LazyIcon::~LazyIcon() {
    release();
}

void LazyIcon::Set(UINT id, int cx, int cy) {
    release();
    id_ = id;
    cx_ = cx;
    cy_ = cy;
}

HICON LazyIcon::Get() {
    if (!loaded_ && id_) icon_ = LoadIconById(id_, cx_, cy_);
    loaded_ = true;
    return icon_;
}

void LazyIcon::release() {
    if (icon_) DestroyIcon(icon_);
    icon_ = nullptr;
    loaded_ = false;
}
