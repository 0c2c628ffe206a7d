#include "platform/display/Display.h"

#include "platform/display/HeadlessDisplay.h"

#include <png.h>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

// As many RGB24 pixels as the row has room for, as red, green and blue bytes.
void toRgb(const unsigned char* pixels, std::vector<png_byte>& row) {
    png_byte* out = row.data();
    const png_byte* end = out + row.size();
    for (; out != end; out += 3, pixels += 4) {
        // A pixel is a 32-bit word 0x00RRGGBB whatever the machine's byte order.
        std::uint32_t pixel;
        std::memcpy(&pixel, pixels, sizeof pixel);
        out[0] = png_byte(pixel >> 16);
        out[1] = png_byte(pixel >> 8);
        out[2] = png_byte(pixel);
    }
}

// A rectangle inside an RGB24 surface as an 8-bit RGB PNG in libpng's fast mode, as its simple
// writer writes it (no filters, compression level 3, an sRGB chunk): screenshots are written on
// every step of a headless script, where the time counts more than the file's size. Each row is
// turned into RGB bytes in a buffer of one row, rather than through a frame-sized copy or
// libpng's own dropping and swapping of bytes, a pass of its own each that cost more than the
// turning.
bool writePngRows(std::FILE* file, cairo_surface_t* surface, const RECT& area, std::vector<png_byte>& row) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    const int width = area.right - area.left, height = area.bottom - area.top;
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // libpng ends an error by a jump back here; nothing between owns anything.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    png_write_info(png, info);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_NO_FILTERS);
    png_set_compression_level(png, 3);
    for (int y = 0; y < height; ++y) {
        toRgb(data + size_t(area.top + y) * size_t(stride) + size_t(area.left) * 4, row);
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The file is removed when it could not be written whole.
bool writeFastPng(const std::filesystem::path& path, cairo_surface_t* surface, const RECT& area) {
    cairo_surface_flush(surface);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    // The row's buffer is made outside the function that libpng may jump back into.
    std::vector<png_byte> row(std::size_t(std::max<LONG>(area.right - area.left, 0)) * 3);
    const bool written =
        writePngRows(file, surface, area, row) && std::fflush(file) == 0 && !std::ferror(file);
    if (std::fclose(file) == 0 && written) return true;
    std::remove(path.c_str());
    return false;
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
