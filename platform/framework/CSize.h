#pragma once
// An extent in pixels, with the arithmetic the drawing code uses.
#include "platform/system/Types.h"

class CSize : public SIZE {
public:
    constexpr CSize() : SIZE{0, 0} {}
    constexpr CSize(int x, int y) : SIZE{x, y} {}
    constexpr CSize(const SIZE& s) : SIZE(s) {}

    constexpr bool operator==(const SIZE& o) const { return cx == o.cx && cy == o.cy; }
    constexpr bool operator!=(const SIZE& o) const { return !(*this == o); }
    CSize& operator+=(const SIZE& o) {
        cx += o.cx;
        cy += o.cy;
        return *this;
    }
    CSize& operator-=(const SIZE& o) {
        cx -= o.cx;
        cy -= o.cy;
        return *this;
    }
    constexpr CSize operator+(const SIZE& o) const { return CSize(cx + o.cx, cy + o.cy); }
    constexpr CSize operator-(const SIZE& o) const { return CSize(cx - o.cx, cy - o.cy); }
    constexpr CSize operator-() const { return CSize(-cx, -cy); }
};
