#pragma once
// The scrolling of a window that shows rows (or columns) from a first one: the window's own bar,
// shown while there are more than fit when the window was made with it, the scroll bar codes, the
// wheel and bringing one into view. Controls and kits share it so that all scroll alike.
#include "platform/framework/WindowMessages.h"
#include "platform/framework/WindowTypes.h"

class ScrolledRows {
public:
    // bar: SB_VERT or SB_HORZ. The bar shows only if the window's style had it at this time, or
    // always when it is needed for a window that manages its bar itself.
    explicit ScrolledRows(HWND hwnd, int bar = SB_VERT, bool always = false);

    int First() const { return first_; }
    int Count() const { return count_; }
    int Page() const { return page_; }
    // How many there are and how many fit; the first one stays in range and the bar follows. A line
    // of the arrows and the wheel moves by line of them (pixels scroll by more than one).
    void SetExtent(int count, int page, int line = 1);
    // Each of these answers whether the first one moved.
    bool ScrollTo(int first);
    // A WM_VSCROLL or WM_HSCROLL code (thumb: the position of SB_THUMBTRACK and SB_THUMBPOSITION,
    // of which the message carries 16 bits; a dragged bar gives the rest).
    bool Scroll(UINT code, int thumb);
    // A WM_MOUSEWHEEL delta: three rows a notch, away from the user scrolls up.
    bool Wheel(int delta);
    bool EnsureVisible(int index);
    // A stylus drag of pixels (positive: down or right) over rows of unit pixels: the rows follow
    // the stylus, and what is left of a row carries over to the next move.
    bool Pan(int pixels, int unit);

private:
    int lastFirst() const;
    int wholeThumb(int thumb) const;
    void updateBar();

    HWND hwnd_;
    int bar_;
    bool wanted_;
    bool updating_ = false;
    int first_ = 0;
    int count_ = 0;
    int page_ = 1;
    int line_ = 1;
    int panRest_ = 0;
    // What the bar was last given.
    struct Shown {
        int count = -1, page = 0, first = 0;
        bool operator==(const Shown&) const = default;
    };
    Shown shown_;
};
