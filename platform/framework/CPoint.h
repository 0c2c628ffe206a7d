#pragma once
// A position in pixels, with the arithmetic the drawing and window code uses.
#include "platform/framework/CSize.h"
#include "platform/system/Types.h"

class CPoint : public POINT {
public:
    constexpr CPoint() : POINT{0, 0} {}
    constexpr CPoint(int x, int y) : POINT{x, y} {}
    constexpr CPoint(const POINT& p) : POINT(p) {}
    constexpr explicit CPoint(const SIZE& s) : POINT{s.cx, s.cy} {}
    // The packed form of mouse messages: x in the low word, y in the high word, both signed.
    constexpr explicit CPoint(LPARAM packed)
        : POINT{SHORT(LOWORD(DWORD_PTR(packed))), SHORT(HIWORD(DWORD_PTR(packed)))} {}

    void Offset(int dx, int dy) {
        x += dx;
        y += dy;
    }
    void Offset(const POINT& p) { Offset(p.x, p.y); }
    void Offset(const SIZE& s) { Offset(s.cx, s.cy); }
    void SetPoint(int nx, int ny) {
        x = nx;
        y = ny;
    }

    constexpr bool operator==(const POINT& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const POINT& o) const { return !(*this == o); }
    CPoint& operator+=(const SIZE& s) {
        Offset(s);
        return *this;
    }
    CPoint& operator-=(const SIZE& s) {
        Offset(-s.cx, -s.cy);
        return *this;
    }
    CPoint& operator+=(const POINT& p) {
        Offset(p);
        return *this;
    }
    CPoint& operator-=(const POINT& p) {
        Offset(-p.x, -p.y);
        return *this;
    }
    constexpr CPoint operator+(const SIZE& s) const { return CPoint(x + s.cx, y + s.cy); }
    constexpr CPoint operator-(const SIZE& s) const { return CPoint(x - s.cx, y - s.cy); }
    constexpr CPoint operator+(const POINT& p) const { return CPoint(x + p.x, y + p.y); }
    // The difference of two points is an extent.
    constexpr CSize operator-(const POINT& p) const { return CSize(x - p.x, y - p.y); }
    constexpr CPoint operator-() const { return CPoint(-x, -y); }
};
