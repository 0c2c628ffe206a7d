#pragma once
// An icon by resource number, decoded the first time it is asked for: a screen makes its bars and
// buttons with their icons long before it shows them, and many (a bar not yet shown, the icon of
// a button that is never disabled) are never drawn at all.
#include "platform/framework/GdiTypes.h"

class LazyIcon {
public:
    LazyIcon() = default;
    LazyIcon(const LazyIcon&) = delete;
    LazyIcon& operator=(const LazyIcon&) = delete;
    ~LazyIcon();

    // The icon to be, at cx by cy pixels (0 its own size); id 0 for none.
    void Set(UINT id, int cx, int cy);
    UINT Id() const { return id_; }
    // Null for none, or when the icon cannot be had; decoded once.
    HICON Get();

private:
    void release();

    UINT id_ = 0;
    int cx_ = 0, cy_ = 0; // pixels
    HICON icon_ = nullptr;
    bool loaded_ = false;
};
