#pragma once
// The base of pens, brushes, fonts, bitmaps and regions: owns one drawing-object handle.
#include "platform/framework/GdiTypes.h"

class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }
    BOOL Attach(HGDIOBJ handle);
    HGDIOBJ Detach();
    // Frees the handle (stock objects are never freed).
    BOOL DeleteObject();
    BOOL CreateStockObject(int index);
    // Fills a LOGPEN, LOGBRUSH, LOGFONT or BITMAP, as the handle's kind; answers the bytes written.
    int GetObject(int size, void* out) const;
    // The wrapper of a handle: its owner, or a lasting wrapper that does not own it.
    static CGdiObject* FromHandle(HGDIOBJ handle);
};

// The plain functions over handles.
BOOL DeleteObject(HGDIOBJ handle);
HGDIOBJ GetStockObject(int index);
int GetObject(HGDIOBJ handle, int size, void* out);
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HFONT CreateFontIndirect(const LOGFONT* font);
HRGN CreateRectRgn(int left, int top, int right, int bottom);
