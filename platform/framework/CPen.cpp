#include "platform/framework/CPen.h"

#include "platform/framework/GdiObjectData.h"

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    return Attach(::CreatePen(style, width, color));
}

BOOL CPen::CreatePenIndirect(const LOGPEN* pen) {
    return pen && CreatePen(int(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

CPen* CPen::FromHandle(HPEN handle) {
    return gdi::Get(handle, GdiKind::Pen) ? static_cast<CPen*>(CGdiObject::FromHandle(handle)) : nullptr;
}
