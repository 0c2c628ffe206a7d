#include "platform/display/Display.h"

#include "platform/display/HeadlessDisplay.h"

#include <png.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace {

std::mutex currentMutex;
std::unique_ptr<Display> current;
// Read without the lock on every turn of the message loop: another thread's wake holds the lock
// while it wakes the loop, which would otherwise wait for it once more.
std::atomic<Display*> currentDisplay{nullptr};

} // namespace

Display& Display::Current() {
    if (Display* display = currentDisplay.load(std::memory_order_acquire)) return *display;
    std::lock_guard lock(currentMutex);
    if (!current) current = std::make_unique<HeadlessDisplay>();
    currentDisplay.store(current.get(), std::memory_order_release);
    return *current;
}

std::unique_ptr<Display> Display::SetCurrent(std::unique_ptr<Display> display) {
    std::lock_guard lock(currentMutex);
    std::unique_ptr<Display> old = std::move(current);
    current = std::move(display);
    currentDisplay.store(current.get(), std::memory_order_release);
    return old;
}

namespace {

// A rectangle inside an RGB24 surface as an 8-bit RGB PNG in libpng's fast mode: screenshots are
// written on every step of a headless script, where the time counts more than the file's size.
bool writeFastPng(const std::filesystem::path& path, cairo_surface_t* surface, const RECT& area) {
    cairo_surface_flush(surface);
    const int width = area.right - area.left, height = area.bottom - area.top;
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<unsigned char> rgb(size_t(width) * size_t(height) * 3);
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + size_t(area.top + y) * size_t(stride)) + area.left;
        unsigned char* out = rgb.data() + size_t(y) * size_t(width) * 3;
        for (int x = 0; x < width; ++x, out += 3) {
            out[0] = static_cast<unsigned char>(row[x] >> 16);
            out[1] = static_cast<unsigned char>(row[x] >> 8);
            out[2] = static_cast<unsigned char>(row[x]);
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGB;
    image.flags = PNG_IMAGE_FLAG_FAST;
    const bool written =
        png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), width * 3, nullptr) != 0;
    png_image_free(&image);
    return written;
}

} // namespace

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
    // Read from the screen itself: a copy of it first would only add a frame's worth of pages.
    return writeFastPng(path, Surface(), RECT{left, top, right, bottom});
}
