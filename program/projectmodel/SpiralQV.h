#pragma once
// The project's transition spiral: drawn from its tangent end as a polyline of "ViewRes" steps,
// rebuilt in its own segment and finished when read.
#include "shared-library/model/Spiral.h"

#include <vector>

class SpiralQV : public Spiral {
public:
    explicit SpiralQV(Object* parent = nullptr) : Spiral(parent) {}
    SpiralQV(const Spiral& other) : Spiral(other) {}
    ~SpiralQV() override = default;

    void getHUDInfo(CString& text) const override;
    // The drawn points from the start to the end; empty for a spiral that cannot be drawn (not
    // exactly one infinite radius, no length, or a finite radius of 0).
    std::vector<Pnt> DrawnPoints() const;
    // Draws into the open segment; the key of the polyline or 0.
    long CreateSegment();
    void Redraw();
    void FinishElement();
};
