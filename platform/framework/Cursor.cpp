#include "platform/framework/Cursor.h"

#include "platform/display/Display.h"
#include "platform/framework/GdiObjectData.h"

#include <array>
#include <cstdint>

namespace {

struct StockCursor {
    LPCTSTR name;
    CursorShape shape;
};
const std::array<StockCursor, 4> kCursors{{
    {IDC_ARROW, CursorShape::Arrow},
    {IDC_CROSS, CursorShape::Cross},
    {IDC_SIZEALL, CursorShape::SizeAll},
    {IDC_WAIT, CursorShape::Wait},
}};

// One stock handle per shape, made on first use and never freed.
HCURSOR stockHandle(size_t index) {
    static std::array<HCURSOR, kCursors.size()> handles = [] {
        std::array<HCURSOR, kCursors.size()> made{};
        for (HCURSOR& h : made) {
            h = gdi::NewObject(GdiKind::Icon);
            gdi::Get(h)->stock = true;
        }
        return made;
    }();
    return handles[index];
}

HCURSOR current = nullptr;

} // namespace

HCURSOR LoadCursor(void*, LPCTSTR name) {
    for (size_t i = 0; i < kCursors.size(); ++i)
        if (kCursors[i].name == name) return stockHandle(i);
    return nullptr;
}

CursorShape CursorShapeOf(HCURSOR cursor) {
    for (size_t i = 0; i < kCursors.size(); ++i)
        if (cursor && stockHandle(i) == cursor) return kCursors[i].shape;
    return CursorShape::Arrow;
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR previous = current;
    current = cursor;
    if (cursor != previous) Display::Current().ShowCursorShape(int(CursorShapeOf(cursor)));
    return previous;
}

HCURSOR GetCursor() {
    return current;
}
