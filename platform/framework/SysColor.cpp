#include "platform/framework/SysColor.h"

#include "platform/framework/CGdiObject.h"
#include "platform/framework/GdiObjectData.h"

#include <array>
#include <mutex>

namespace {

std::mutex paletteMutex;

std::array<COLORREF, SYS_COLOR_COUNT>& Palette() {
    static std::array<COLORREF, SYS_COLOR_COUNT> palette = {
        RGB(200, 200, 200), // scroll bar
        RGB(0, 128, 128),   // background
        RGB(0, 0, 128),     // active caption
        RGB(128, 128, 128), // inactive caption
        RGB(255, 255, 255), // menu
        RGB(255, 255, 255), // window
        RGB(0, 0, 0),       // window frame
        RGB(0, 0, 0),       // menu text
        RGB(0, 0, 0),       // window text
        RGB(255, 255, 255), // caption text
        RGB(192, 192, 192), // active border
        RGB(192, 192, 192), // inactive border
        RGB(128, 128, 128), // application workspace
        RGB(0, 0, 128),     // highlight
        RGB(255, 255, 255), // highlight text
        RGB(212, 208, 200), // button face
        RGB(128, 128, 128), // button shadow
        RGB(128, 128, 128), // grey text
        RGB(0, 0, 0),       // button text
        RGB(192, 192, 192), // inactive caption text
        RGB(255, 255, 255), // button highlight
        RGB(64, 64, 64),    // 3D dark shadow
        RGB(224, 224, 224), // 3D light
        RGB(0, 0, 0),       // tip text
        RGB(255, 255, 225), // tip background
        RGB(212, 208, 200), // static
        RGB(0, 0, 0),       // static text
        RGB(16, 132, 208),  // active caption gradient
        RGB(181, 181, 181), // inactive caption gradient
    };
    return palette;
}

std::array<HBRUSH, SYS_COLOR_COUNT>& Brushes() {
    static std::array<HBRUSH, SYS_COLOR_COUNT> brushes{};
    return brushes;
}

} // namespace

DWORD GetSysColor(int index) {
    if (index < 0 || index >= SYS_COLOR_COUNT) return 0;
    std::lock_guard lock(paletteMutex);
    return Palette()[size_t(index)];
}

HBRUSH GetSysColorBrush(int index) {
    if (index < 0 || index >= SYS_COLOR_COUNT) return nullptr;
    std::lock_guard lock(paletteMutex);
    HBRUSH& brush = Brushes()[size_t(index)];
    if (!brush) {
        brush = CreateSolidBrush(Palette()[size_t(index)]);
        brush->stock = true;
    }
    return brush;
}

BOOL SetSysColors(int count, const int* indexes, const COLORREF* colors) {
    if (count < 0 || (count > 0 && (!indexes || !colors))) return FALSE;
    std::lock_guard lock(paletteMutex);
    for (int i = 0; i < count; ++i) {
        const int index = indexes[i];
        if (index < 0 || index >= SYS_COLOR_COUNT) continue;
        Palette()[size_t(index)] = colors[i];
        // The stock brush follows its colour.
        if (HBRUSH brush = Brushes()[size_t(index)]) brush->brush.lbColor = colors[i];
    }
    return TRUE;
}
