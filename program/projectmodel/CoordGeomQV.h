#pragma once
// The project's coordinate geometry: an element list that knows the alignment holding it, built
// from a figure's vertices or from two points, turned back into project points and a figure,
// copied, and drawn element by element.
#include "shared-library/model/CoordGeom.h"

class FigInfo;
class Pnt;
class SegmentPnt;

class CoordGeomQV : public CoordGeom {
public:
    explicit CoordGeomQV(Object* parent = nullptr) : CoordGeom(parent) {}
    // Deletes its elements.
    ~CoordGeomQV() override = default;

    // The alignment above the collection that holds this list, or null.
    Alignment* GetAlignmentFromParent() const override;

    // A line from start to end, stationed at the end of the elements before it.
    void AddLine(const Pnt& start, const Pnt& end);
    double NextLineStation() const;
    void AddArcByCentre(const Pnt& start, const Pnt& centre, const Pnt& end, int major);
    // Nothing is added when the three points give no circle.
    void AddArcThroughPoint(const Pnt& start, const Pnt& onArc, const Pnt& end);
    // Appends the lines and arcs that the figure's vertices describe (spline runs give none).
    void BuildFromFigure(const SegmentPnt* first);
    // Stores the element points as project points and, unless withoutFigure, links them into a
    // new open figure; the figure or null.
    FigInfo* ToFigure(int withoutFigure);
    // Takes the other's description, name and state and replaces the elements (freed) by copies of
    // its chains, spirals, curves and lines.
    void CopyFrom(const CoordGeom& other);
    // Draws every spiral, curve and line into the open segment.
    void DrawElements();
};
