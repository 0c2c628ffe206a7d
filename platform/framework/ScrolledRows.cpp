#include "platform/framework/ScrolledRows.h"

#include "platform/framework/CommonControls.h"
#include "platform/framework/WindowApi.h"
#include "platform/framework/WindowMessages.h"
#include "platform/framework/WindowStyles.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kWheelNotch = 120;
constexpr int kRowsPerNotch = 3;

} // namespace

ScrolledRows::ScrolledRows(HWND hwnd, int bar, bool always)
    : hwnd_(hwnd), bar_(bar),
      wanted_(always ||
              (DWORD(::GetWindowLong(hwnd, GWL_STYLE)) & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0) {}

int ScrolledRows::lastFirst() const {
    return std::max(count_ - page_, 0);
}

void ScrolledRows::SetExtent(int count, int page, int line) {
    count_ = std::max(count, 0);
    page_ = std::max(page, 1);
    line_ = std::max(line, 1);
    first_ = std::clamp(first_, 0, lastFirst());
    updateBar();
}

bool ScrolledRows::ScrollTo(int first) {
    const int top = std::clamp(first, 0, lastFirst());
    if (top == first_) return false;
    first_ = top;
    updateBar();
    return true;
}

bool ScrolledRows::Scroll(UINT code, int thumb) {
    switch (code) {
    case SB_LINEUP:
        return ScrollTo(first_ - line_);
    case SB_LINEDOWN:
        return ScrollTo(first_ + line_);
    case SB_PAGEUP:
        return ScrollTo(first_ - page_);
    case SB_PAGEDOWN:
        return ScrollTo(first_ + page_);
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        return ScrollTo(wholeThumb(thumb));
    case SB_TOP:
        return ScrollTo(0);
    case SB_BOTTOM:
        return ScrollTo(count_);
    default:
        return false;
    }
}

int ScrolledRows::wholeThumb(int thumb) const {
    SCROLLINFO info;
    info.fMask = SIF_POS | SIF_TRACKPOS;
    if (!::GetScrollInfo(hwnd_, bar_, &info)) return thumb;
    const int low = thumb & 0xFFFF;
    if ((info.nTrackPos & 0xFFFF) == low) return info.nTrackPos;
    // No thumb dragged: the sender's own position.
    if (info.nTrackPos == info.nPos) return thumb;
    // A report of a drag that went on since it was posted: the position with its 16 bits nearest
    // to where the thumb is now.
    const int near = (info.nTrackPos & ~0xFFFF) | low;
    int best = near;
    for (int candidate : {near - 0x10000, near + 0x10000})
        if (std::abs(candidate - info.nTrackPos) < std::abs(best - info.nTrackPos)) best = candidate;
    return best;
}

bool ScrolledRows::Wheel(int delta) {
    return ScrollTo(first_ - delta * kRowsPerNotch * line_ / kWheelNotch);
}

bool ScrolledRows::Pan(int pixels, int unit) {
    if (unit <= 0) return false;
    panRest_ += pixels;
    const int rows = panRest_ / unit;
    panRest_ -= rows * unit;
    if (rows == 0) return false;
    const int before = first_;
    const bool moved = ScrollTo(first_ - rows);
    // Against an end the stylus keeps no debt to work off on its way back.
    if (first_ - before != -rows) panRest_ = 0;
    return moved;
}

bool ScrolledRows::EnsureVisible(int index) {
    if (index < first_) return ScrollTo(index);
    if (index >= first_ + page_) return ScrollTo(index - page_ + 1);
    return false;
}

void ScrolledRows::updateBar() {
    if (!wanted_ || updating_) return;
    // Showing or hiding the bar resizes the window, which may set the extent again meanwhile.
    updating_ = true;
    ::ShowScrollBar(hwnd_, bar_, count_ > page_);
    updating_ = false;
    // Filling a list sets the extent once a row: the bar changes only when its values do, and it is
    // drawn with the window's next paint, which every change here asks for.
    if (shown_ == Shown{count_, page_, first_}) return;
    shown_ = Shown{count_, page_, first_};
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = count_ - 1;
    info.nPage = UINT(page_);
    info.nPos = first_;
    ::SetScrollInfo(hwnd_, bar_, &info, FALSE);
}
