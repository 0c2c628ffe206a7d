#pragma once
// A chain of named project points used as an alignment element: a polyline through the points,
// where a curve point makes its neighbours and itself one circular arc.
#include "shared-library/model/Chain.h"

#include <functional>

class CgPoint;

class ChainQV : public Chain {
public:
    // Point names are point ids: longer names are refused on every path.
    static constexpr int kMaxNameLength = 32;

    explicit ChainQV(Object* parent = nullptr);
    explicit ChainQV(const Chain& other);
    ChainQV(const ChainQV& other) = default;
    ChainQV& operator=(const ChainQV& other);
    ~ChainQV() override = default;

    double getLength() override;
    int getPntAtDistanceOffset(Pnt* result, double distance, double offset) override;
    int getDistanceOffsetAtPnt(double* distance, double* offset, double easting, double northing) override;

    double GetStartDirection() const;
    double GetEndDirection() const;
    // The azimuth (degrees) from the first point to the second; 0 without both.
    double GetFirstLegAzimuth() const { return GetStartDirection(); }
    // 1 with the plan position of the last name's point; 0 when it is missing.
    int GetEndPoint(Pnt* end) const;
    // The End point referring to the last name, or null.
    End* ResolveEndPoint();
    int AllPointsResolve() const;
    void DrawGeometry();
    // The lines and arcs between the found points into the open segment.
    void DrawLinework() { DrawGeometry(); }
    void RebuildSegment();
    // Appends the blank-separated names of a Chain element's text.
    void SetPointNames(const CString& text);
    // The end of a read Chain element: its text goes to SetPointNames.
    void OnEndElement(const wchar_t* text) override { SetPointNames(text ? CString(text) : CString()); }
    // 1 when the name was appended; 0 for an empty or over-long name.
    int AddPointName(const CString& name);

    // One element of the walk: a line P-Q (arc false) or an arc P through Q to R.
    struct Element {
        bool arc = false;
        int first = 0;
        int last = 0;
        Pnt p, q, r;
    };

private:
    CgPoint* resolve(const CString& name) const;
    // Calls visit for each element along the chain; a false answer ends the walk.
    void walk(const std::function<bool(const Element&)>& visit) const;
    static double elementLength(const Element& element);
    static void setUpArc(const Element& element);
};
