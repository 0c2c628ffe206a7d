#include "platform/display/HeadlessDisplay.h"

#include <algorithm>
#include <chrono>
#include <cstring>

HeadlessDisplay::HeadlessDisplay(int width, int height, int dpi) {
    CreateScreen(std::max(width, 1), std::max(height, 1), dpi > 0 ? dpi : 96);
}

bool HeadlessDisplay::PollEvent(InputEvent& event) {
    std::lock_guard lock(mutex_);
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

bool HeadlessDisplay::WaitEvent(InputEvent& event, int timeoutMs) {
    std::unique_lock lock(mutex_);
    auto ready = [this] { return !events_.empty() || woken_; };
    if (timeoutMs < 0) {
        ready_.wait(lock, ready);
    } else if (!ready_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready)) {
        return false;
    }
    woken_ = false;
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

void HeadlessDisplay::Inject(const InputEvent& event) {
    {
        std::lock_guard lock(mutex_);
        events_.push_back(event);
    }
    ready_.notify_one();
}

void HeadlessDisplay::Wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    ready_.notify_one();
}

void HeadlessDisplay::Present(const RECT&) {
    ++presents_;
}

bool HeadlessDisplay::PlaySound(const std::vector<std::uint8_t>& wave) {
    ++sounds_;
    return !wave.empty();
}

COLORREF HeadlessDisplay::Pixel(int x, int y) {
    const SIZE size = Size();
    if (x < 0 || y < 0 || x >= size.cx || y >= size.cy) return 0;
    cairo_surface_t* screen = Surface();
    cairo_surface_flush(screen);
    const unsigned char* row =
        cairo_image_surface_get_data(screen) + y * cairo_image_surface_get_stride(screen);
    std::uint32_t v;
    std::memcpy(&v, row + 4 * x, 4);
    return RGB(BYTE(v >> 16), BYTE(v >> 8), BYTE(v));
}
