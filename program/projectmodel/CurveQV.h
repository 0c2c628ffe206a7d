#pragma once
// The project's circular curve: drawn as a three-point arc through its middle, rebuilt in its own
// segment and finished when read.
#include "shared-library/model/Curve.h"

class CurveQV : public Curve {
public:
    explicit CurveQV(Object* parent = nullptr) : Curve(parent) {}
    CurveQV(const Curve& other) : Curve(other) {}
    ~CurveQV() override = default;

    void getHUDInfo(CString& text) const override;
    // The arc's middle point from start, end, centre and rotation; 0 when the arc is degenerate.
    int MiddlePoint(Pnt* middle) const;
    // Draws into the open segment; the key of the arc or 0.
    long CreateSegment();
    void Redraw();
    void FinishElement();
};
