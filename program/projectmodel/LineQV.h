#pragma once
// The project's straight element: its points at a distance and offset with the elevation graded
// along the line, the crossing with a bearing, moving its start, its figure vertices and drawing.
#include "shared-library/model/Line.h"

class Pnt;
class SegmentPnt;

class LineQV : public Line {
public:
    explicit LineQV(Object* parent = nullptr) : Line(parent) {}
    LineQV(const Line& other) : Line(other) {}
    ~LineQV() override = default;

    void getHUDInfo(CString& text) const override;
    int getPntAtDistanceOffset(Pnt* result, double distance, double offset) override;
    int getDistanceOffsetAtPnt(double* distance, double* offset, double easting, double northing) override;
    // 1 when the line's bearing from the start meets the bearing from the point within the
    // element; the crossing in intersection.
    int IntersectWithBearing(const Pnt& from, double azimuth, Pnt* intersection, Pnt* second);
    // Both end points, start station 0; returns the length.
    double SetPoints(const Pnt& start, const Pnt& end);
    // Moves the start (a point reference, else the coordinates it has) and carries the end along
    // the direction (set when setDirection is 1) for the length.
    void SetStart(const PointType* start, double direction, int setDirection);
    void UpdateEnd();
    // Two linked straight vertices (start, end) that the caller owns.
    SegmentPnt* GetSegment() const;
    // Draws into the open segment; the key of the line or 0.
    long CreateSegment();
    // Draws the line again in its own segment; a line needs both its points.
    void Redraw();
    // At the element's end tag: validated, then drawn once when it is to be drawn.
    void FinishElement();
};
