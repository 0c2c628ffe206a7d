#include "launcher/SplashLayout.h"

namespace splash {

namespace {

constexpr double kTallestRatio = 0.6;

} // namespace

UINT BitmapFor(SIZE screen) {
    return screen.cx <= screen.cy ? kPortraitBitmap : kLandscapeBitmap;
}

Placement Place(SIZE screen, SIZE bitmap) {
    if (screen.cx <= 0 || screen.cy <= 0 || bitmap.cx <= 0 || bitmap.cy <= 0) return {bitmap, false};
    if (screen.cy > screen.cx && double(screen.cx) / screen.cy <= kTallestRatio) return {screen, true};
    const double ratio =
        bitmap.cx > bitmap.cy ? double(bitmap.cx) / screen.cx : double(bitmap.cy) / screen.cy;
    if (ratio == 1.0) return {bitmap, false};
    return {SIZE{LONG(bitmap.cx / ratio), LONG(bitmap.cy / ratio)}, false};
}

TextOrigins Origins(SIZE screen, bool stretchedFull) {
    TextOrigins origins{{80, 56}, {10, 80}};
    if (screen.cx > screen.cy)
        origins.version = {144, 61};
    else if (stretchedFull)
        origins.version = {80, 66};
    return origins;
}

} // namespace splash
