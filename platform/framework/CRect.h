#pragma once
// A rectangle in pixels: left and top inside, right and bottom just outside.
#include "platform/framework/CPoint.h"
#include "platform/framework/CSize.h"
#include "platform/system/Types.h"

#include <algorithm>

class CRect : public RECT {
public:
    constexpr CRect() : RECT{0, 0, 0, 0} {}
    constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& r) : RECT(r) {}
    constexpr CRect(const RECT* r) : RECT(r ? *r : RECT{}) {}
    constexpr CRect(const POINT& topLeft, const SIZE& size)
        : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    constexpr CRect(const POINT& topLeft, const POINT& bottomRight)
        : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return CSize(Width(), Height()); }
    constexpr CPoint TopLeft() const { return CPoint(left, top); }
    constexpr CPoint BottomRight() const { return CPoint(right, bottom); }
    constexpr CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // Empty when it holds no pixel (also when inverted).
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    constexpr bool PtInRect(const POINT& p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }

    void SetRect(int l, int t, int r, int b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void CopyRect(const RECT* r) {
        if (r) *static_cast<RECT*>(this) = *r;
    }
    bool EqualRect(const RECT* r) const { return r && *this == *r; }
    void NormalizeRect() {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }

    void OffsetRect(int dx, int dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void OffsetRect(const POINT& p) { OffsetRect(p.x, p.y); }
    void OffsetRect(const SIZE& s) { OffsetRect(s.cx, s.cy); }
    void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
    void MoveToXY(const POINT& p) { MoveToXY(p.x, p.y); }
    void MoveToX(int x) { OffsetRect(x - left, 0); }
    void MoveToY(int y) { OffsetRect(0, y - top); }

    void InflateRect(int dx, int dy) { InflateRect(dx, dy, dx, dy); }
    void InflateRect(const SIZE& s) { InflateRect(s.cx, s.cy); }
    void InflateRect(int l, int t, int r, int b) {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    void InflateRect(const RECT* r) {
        if (r) InflateRect(r->left, r->top, r->right, r->bottom);
    }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(const SIZE& s) { InflateRect(-s.cx, -s.cy); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    void DeflateRect(const RECT* r) {
        if (r) DeflateRect(r->left, r->top, r->right, r->bottom);
    }

    // The common part; an empty result is set to all zeros, and the answer says whether it holds a pixel.
    bool IntersectRect(const RECT* a, const RECT* b) {
        const CRect ra(a), rb(b);
        SetRect(std::max(ra.left, rb.left), std::max(ra.top, rb.top), std::min(ra.right, rb.right),
                std::min(ra.bottom, rb.bottom));
        if (!IsRectEmpty()) return true;
        SetRectEmpty();
        return false;
    }
    // The smallest rectangle that holds both; empty inputs do not count.
    bool UnionRect(const RECT* a, const RECT* b) {
        const CRect ra(a), rb(b);
        if (ra.IsRectEmpty()) {
            *this = rb.IsRectEmpty() ? CRect() : rb;
        } else if (rb.IsRectEmpty()) {
            *this = ra;
        } else {
            SetRect(std::min(ra.left, rb.left), std::min(ra.top, rb.top), std::max(ra.right, rb.right),
                    std::max(ra.bottom, rb.bottom));
        }
        return !IsRectEmpty();
    }

    operator RECT*() { return this; }
    operator const RECT*() const { return this; }

    constexpr bool operator==(const RECT& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    constexpr bool operator!=(const RECT& o) const { return !(*this == o); }
    CRect& operator+=(const POINT& p) {
        OffsetRect(p);
        return *this;
    }
    CRect& operator-=(const POINT& p) {
        OffsetRect(-p.x, -p.y);
        return *this;
    }
    CRect& operator&=(const RECT& o) {
        const CRect a(*this);
        IntersectRect(&a, &o);
        return *this;
    }
    CRect& operator|=(const RECT& o) {
        const CRect a(*this);
        UnionRect(&a, &o);
        return *this;
    }
    CRect operator+(const POINT& p) const {
        CRect r(*this);
        r.OffsetRect(p);
        return r;
    }
    CRect operator-(const POINT& p) const {
        CRect r(*this);
        r.OffsetRect(-p.x, -p.y);
        return r;
    }
    CRect operator&(const RECT& o) const {
        CRect r;
        r.IntersectRect(this, &o);
        return r;
    }
    CRect operator|(const RECT& o) const {
        CRect r;
        r.UnionRect(this, &o);
        return r;
    }
};

// The plain helpers over RECT that window code calls directly.
inline BOOL PtInRect(const RECT* r, POINT p) {
    return r && CRect(*r).PtInRect(p);
}
inline BOOL IsRectEmpty(const RECT* r) {
    return !r || CRect(*r).IsRectEmpty();
}
inline BOOL SetRect(RECT* r, int l, int t, int rr, int b) {
    if (!r) return FALSE;
    *r = RECT{l, t, rr, b};
    return TRUE;
}
inline BOOL SetRectEmpty(RECT* r) {
    return SetRect(r, 0, 0, 0, 0);
}
inline BOOL OffsetRect(RECT* r, int dx, int dy) {
    if (!r) return FALSE;
    CRect c(*r);
    c.OffsetRect(dx, dy);
    *r = c;
    return TRUE;
}
inline BOOL InflateRect(RECT* r, int dx, int dy) {
    if (!r) return FALSE;
    CRect c(*r);
    c.InflateRect(dx, dy);
    *r = c;
    return TRUE;
}
inline BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b) {
    if (!out) return FALSE;
    CRect c;
    const BOOL any = c.IntersectRect(a, b);
    *out = c;
    return any;
}
inline BOOL UnionRect(RECT* out, const RECT* a, const RECT* b) {
    if (!out) return FALSE;
    CRect c;
    const BOOL any = c.UnionRect(a, b);
    *out = c;
    return any;
}
inline BOOL EqualRect(const RECT* a, const RECT* b) {
    return a && b && CRect(*a) == *b;
}
inline BOOL CopyRect(RECT* out, const RECT* in) {
    if (!out || !in) return FALSE;
    *out = *in;
    return TRUE;
}
