#pragma once
// Icons by number from the resource library, at a chosen size.
#include "platform/framework/GdiTypes.h"

#include <cairo.h>

// 0 for cx and cy keeps the image's own size. Null when there is no such icon.
HICON LoadIconById(UINT id, int cx = 0, int cy = 0);
// An icon from pixels (ARGB32 or RGB24); the surface is copied.
HICON CreateIconFromSurface(cairo_surface_t* surface);
BOOL DestroyIcon(HICON icon);
BOOL GetIconSize(HICON icon, SIZE* size);
