#pragma once
// A region: a set of pixels made of rectangles.
#include "platform/framework/CGdiObject.h"
#include "platform/framework/CRect.h"

class CRgn : public CGdiObject {
public:
    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(const RECT* rect);
    // An ellipse inside the rectangle, made of one run of pixels per row.
    BOOL CreateEllipticRgn(int left, int top, int right, int bottom);
    BOOL CreateEllipticRgnIndirect(const RECT* rect);
    void SetRectRgn(int left, int top, int right, int bottom);
    void SetRectRgn(const RECT* rect);
    // Sets this region to a combination of two others; answers the kind of result (NULLREGION ...).
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    int CopyRgn(const CRgn* source);
    BOOL EqualRgn(const CRgn* other) const;
    int OffsetRgn(int dx, int dy);
    int OffsetRgn(POINT p) { return OffsetRgn(p.x, p.y); }
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT p) const { return PtInRegion(p.x, p.y); }
    BOOL RectInRegion(const RECT* rect) const;
    int GetRgnBox(RECT* rect) const;
    int GetRectCount() const;
    CRect GetRect(int index) const;
    static CRgn* FromHandle(HRGN handle);
};
