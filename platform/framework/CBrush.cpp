/*
 * Makes GDI brushes and hands their handles to Attach, whose answer tells the caller whether it
 * worked. Bad arguments return FALSE before an object is made, so the CBrush then keeps what it
 * held. CreateBrushIndirect and CreateSysColorBrush only pick one of the other creators.
 */
#include "platform/framework/CBrush.h"

#include "platform/framework/CBitmap.h"
#include "platform/framework/GdiObjectData.h"
#include "platform/framework/SysColor.h"

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    return Attach(::CreateSolidBrush(color));
}

BOOL CBrush::CreateHatchBrush(int hatch, COLORREF color) {
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return FALSE;
    HGDIOBJ h = gdi::NewObject(GdiKind::Brush);
    gdi::Get(h)->brush = LOGBRUSH{BS_HATCHED, color, hatch};
    return Attach(h);
}

BOOL CBrush::CreatePatternBrush(CBitmap* pattern) {
    GdiObjectData* bitmap = pattern ? gdi::Get(pattern->GetSafeHandle(), GdiKind::Bitmap) : nullptr;
    if (!bitmap) return FALSE;
    HGDIOBJ h = gdi::NewObject(GdiKind::Brush);
    GdiObjectData* data = gdi::Get(h);
    data->brush = LOGBRUSH{BS_PATTERN, 0, 0};
    // The brush keeps its own copy: the bitmap may be changed or freed afterwards.
    data->surface = gdi::CopySurface(bitmap->surface, CAIRO_FORMAT_RGB24);
    return Attach(h);
}

BOOL CBrush::CreateSysColorBrush(int index) {
    if (index < 0 || index >= SYS_COLOR_COUNT) return FALSE;
    return CreateSolidBrush(GetSysColor(index));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* brush) {
    if (!brush) return FALSE;
    switch (brush->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(brush->lbColor);
    case BS_HATCHED:
        return CreateHatchBrush(int(brush->lbHatch), brush->lbColor);
    case BS_NULL:
        return CreateStockObject(NULL_BRUSH);
    // BS_PATTERN also lands here and is refused: a pattern brush comes from CreatePatternBrush,
    // which needs the CBitmap.
    default:
        return FALSE;
    }
}

CBrush* CBrush::FromHandle(HBRUSH handle) {
    // The kind is checked before the cast, so a pen's handle, for example, gives null.
    return gdi::Get(handle, GdiKind::Brush) ? static_cast<CBrush*>(CGdiObject::FromHandle(handle)) : nullptr;
}
