#include "platform/display/Display.h"

#include "platform/display/HeadlessDisplay.h"

#include <algorithm>
#include <mutex>

namespace {

std::mutex currentMutex;
std::unique_ptr<Display> current;

} // namespace

Display& Display::Current() {
    std::lock_guard lock(currentMutex);
    if (!current) current = std::make_unique<HeadlessDisplay>();
    return *current;
}

std::unique_ptr<Display> Display::SetCurrent(std::unique_ptr<Display> display) {
    std::lock_guard lock(currentMutex);
    std::unique_ptr<Display> old = std::move(current);
    current = std::move(display);
    return old;
}

void Display::WakeCurrent() {
    std::lock_guard lock(currentMutex);
    if (current) current->Wake();
}

void Display::Painted(const RECT& area) {
    const SIZE s = Size();
    const RECT r{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0), std::min<LONG>(area.right, s.cx),
                 std::min<LONG>(area.bottom, s.cy)};
    if (r.right <= r.left || r.bottom <= r.top) return;
    if (!hasPainted_) {
        painted_ = r;
        hasPainted_ = true;
        return;
    }
    painted_ = RECT{std::min(painted_.left, r.left), std::min(painted_.top, r.top),
                    std::max(painted_.right, r.right), std::max(painted_.bottom, r.bottom)};
}

void Display::ShowPainted() {
    if (!hasPainted_) return;
    hasPainted_ = false;
    Present(painted_);
}

bool Display::SaveToPng(const std::filesystem::path& path) {
    const SIZE s = Size();
    return SaveToPng(path, RECT{0, 0, s.cx, s.cy});
}

bool Display::SaveToPng(const std::filesystem::path& path, const RECT& area) {
    const SIZE s = Size();
    const int left = std::max<int>(area.left, 0), top = std::max<int>(area.top, 0);
    const int right = std::min<int>(area.right, s.cx), bottom = std::min<int>(area.bottom, s.cy);
    if (right <= left || bottom <= top) return false;
    cairo_surface_t* screen = Surface();
    cairo_surface_flush(screen);
    cairo_surface_t* part = cairo_image_surface_create(CAIRO_FORMAT_RGB24, right - left, bottom - top);
    cairo_t* cr = cairo_create(part);
    cairo_set_source_surface(cr, screen, -left, -top);
    cairo_paint(cr);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(part, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(part);
    return ok;
}
