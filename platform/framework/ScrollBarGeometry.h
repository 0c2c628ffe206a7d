#pragma once
// Where the arrows, page areas and thumb of a scroll bar lie along its length, shared by the
// scroll bar control and the bars a window keeps of its own.
#include "platform/framework/WindowSystem.h"

#include <utility>

class ScrollBarGeometry {
public:
    // A bar `extent` long and `thickness` wide; its arrows are as long as it is wide, and at least a
    // stylus target long, unless the bar is short.
    ScrollBarGeometry(int extent, int thickness);

    // The highest position the bar's page allows.
    static int MaxPos(const WindowScrollBar& bar);

    int Extent() const { return extent_; }
    int Arrow() const { return arrow_; }
    // Start and length of the thumb standing at pos.
    std::pair<int, int> Thumb(const WindowScrollBar& bar, int pos) const;
    // What a press at `at` does: SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, or SB_THUMBTRACK
    // on the thumb.
    UINT Hit(const WindowScrollBar& bar, int at) const;
    // The position of a thumb dragged so that it starts at `start`.
    int PosAt(const WindowScrollBar& bar, int start) const;

private:
    int extent_;
    int arrow_;
};
