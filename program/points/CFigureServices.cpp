#include "program/points/CFigureServices.h"

#include <thread>

namespace {

CFigureServices defaults;
CFigureServices* installed = nullptr;
// The first thread that asks is taken as the user-interface thread.
const std::thread::id uiThread = std::this_thread::get_id();

} // namespace

CFigureServices& CFigureServices::Current() {
    return installed ? *installed : defaults;
}

void CFigureServices::Install(CFigureServices* services) {
    installed = services;
}

COLORREF CFigureServices::GetPaletteColor(int index) {
    // Until the map's palette is connected: eight base colours, then a ramp of hues and shades.
    static const COLORREF base[8] = {RGB(0, 0, 0),     RGB(255, 0, 0), RGB(255, 255, 0), RGB(0, 255, 0),
                                     RGB(0, 255, 255), RGB(0, 0, 255), RGB(255, 0, 255), RGB(255, 255, 255)};
    if (index >= 0 && index < 8) return base[index];
    const int hue = (index * 37) % 360, shade = 255 - (index % 5) * 40;
    const auto ramp = [&](int offset) {
        const int h = (hue + offset) % 360;
        const int v = h < 120 ? 255 - h * 2 : h < 240 ? 15 + (h - 120) * 2 : 255;
        return v * shade / 255;
    };
    return RGB(ramp(0), ramp(120), ramp(240));
}

CString CFigureServices::FormatLength(double value) {
    CString text;
    text.Format(L"%.3f", value);
    return text;
}

CString CFigureServices::FormatAngle(double degrees) {
    CString text;
    text.Format(L"%.4f", degrees);
    return text;
}

bool CFigureServices::OnUiThread() {
    return std::this_thread::get_id() == uiThread;
}
