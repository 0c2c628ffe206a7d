#pragma once
// The application base for code that also draws. CQVBaseApp.h declares its own bitmap and icon
// handle types, which clash with the drawing layer's; they are renamed here while it is read.
// LoadBitmapPL and LoadIconPL answers convert with ToGdiBitmap and ToGdiIcon.
#include "platform/framework/GdiTypes.h"

#define HBITMAP HBITMAP_AppBase
#define HICON HICON_AppBase
#include "shared-library/appbase/CQVBaseApp.h"
#undef HBITMAP
#undef HICON

inline HBITMAP ToGdiBitmap(HBITMAP_AppBase handle) {
    return reinterpret_cast<HBITMAP>(handle);
}
inline HICON ToGdiIcon(HICON_AppBase handle) {
    return reinterpret_cast<HICON>(handle);
}
