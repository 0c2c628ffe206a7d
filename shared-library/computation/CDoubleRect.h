#pragma once
// An axis-parallel plan rectangle in double precision. Northing grows upwards, so `top` is the
// larger northing; an unset side holds the undefined value.

class Pnt;

class CDoubleRect {
public:
    CDoubleRect();
    CDoubleRect(double left, double top, double right, double bottom);
    CDoubleRect(const CDoubleRect&) = default;
    CDoubleRect& operator=(const CDoubleRect&) = default;
    virtual ~CDoubleRect() = default;

    // Orders the sides; 1 when the rectangle is then valid.
    int Normalize();
    // 0 for a rectangle without width or height or with an unset side.
    int IsValid() const;
    int SetRect(double left, double top, double right, double bottom);
    // Top-left, top-right, bottom-right, bottom-left at elevation 0; 1 when valid. Each may be null.
    int GetCornerPnts(Pnt* topLeft, Pnt* topRight, Pnt* bottomRight, Pnt* bottomLeft) const;
    // 1 when the point lies inside or within 0.0001 of the border.
    int PtInRect(const Pnt* p) const;
    // Clips the infinite line through p1 and p2 to the border, with elevations interpolated along
    // the line: 1 when both crossings were found.
    int SnapLineToEdge(const Pnt* p1, const Pnt* p2, Pnt* first, Pnt* second) const;

    double left;
    double top;
    double right;
    double bottom;

private:
    // Height difference from the line start at `a`; 0 for a line without plan length.
    double ComputeElev(const Pnt* a, const Pnt* start, const Pnt* end) const;
};
