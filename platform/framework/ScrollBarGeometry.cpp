/*
 * Converts between scroll positions and pixels along a bar made of an arrow, a trough and another
 * arrow. Hit and PosAt both take the thumb from Thumb, so presses and drags agree with what is
 * drawn.
 */
#include "platform/framework/ScrollBarGeometry.h"

#include <algorithm>

ScrollBarGeometry::ScrollBarGeometry(int extent, int thickness)
    : extent_(std::max(extent, 0)),
      arrow_(std::max(
          std::min(std::max(thickness, WindowSystem::ScaleToDpi(WindowSystem::kStylusTarget)), extent_ / 3),
          0)) {}

int ScrollBarGeometry::MaxPos(const WindowScrollBar& bar) {
    const int page = int(bar.page);
    // A page of 10 in a range of 0 to 99 leaves 99 - 9 = 90, where the last page just fits.
    return std::max(bar.min, bar.max - std::max(page - 1, 0));
}

std::pair<int, int> ScrollBarGeometry::Thumb(const WindowScrollBar& bar, int pos) const {
    const int trough = extent_ - 2 * arrow_;
    const long long span = (long long)bar.max - bar.min + 1;
    int length = bar.page ? std::max(8, int((long long)trough * bar.page / span)) : std::min(trough, 12);
    length = std::max(std::min(length, trough), 0);
    const int room = trough - length;
    const long long range = (long long)MaxPos(bar) - bar.min;
    // With an extent of 140, arrows of 20, that range and page, the trough is 100, the thumb 10
    // and the room 90; position 45 starts at 20 + 45 = 65.
    const int start =
        range > 0 ? int((long long)(std::clamp(pos, bar.min, MaxPos(bar)) - bar.min) * room / range) : 0;
    return {arrow_ + start, length};
}

UINT ScrollBarGeometry::Hit(const WindowScrollBar& bar, int at) const {
    if (at < arrow_) return SB_LINEUP;
    if (at >= extent_ - arrow_) return SB_LINEDOWN;
    const auto [start, length] = Thumb(bar, bar.pos);
    if (at < start) return SB_PAGEUP;
    if (at >= start + length) return SB_PAGEDOWN;
    return SB_THUMBTRACK;
}

int ScrollBarGeometry::PosAt(const WindowScrollBar& bar, int start) const {
    const int room = extent_ - 2 * arrow_ - Thumb(bar, bar.pos).second;
    if (room <= 0) return bar.min;
    const long long range = (long long)MaxPos(bar) - bar.min;
    const int offset = std::clamp(start - arrow_, 0, room);
    // Adding half the room rounds to the nearest position: a start of 65 gives (45 * 90 + 45) / 90
    // = 45 again.
    return bar.min + int((offset * range + room / 2) / room);
}
