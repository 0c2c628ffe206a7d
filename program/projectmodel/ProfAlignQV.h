#pragma once
// The project's vertical alignment: elevation and grade at a distance along its alignment, high
// and low points, curve conflicts and extents, the 2D profile view and the 3D line in the map.
// Distances are stations less the alignment's start station; grades are ratios. Every query
// answers 1 or 0 and writes its outputs only on success.
#include "shared-library/model/ProfAlign.h"

class AlignmentQV;
class Pnt;

class ProfAlignQV : public ProfAlign {
public:
    static constexpr double kUndefined = -99999999.0;
    enum Extent { kLeastElevation, kGreatestElevation, kLeastStation, kGreatestStation };

    // The elements around a distance, as indexes into the element list (-1: none).
    struct Segment {
        int prev = -1;
        int start = -1;
        int end = -1;
        int next = -1;
    };

    explicit ProfAlignQV(Object* parent = nullptr);
    ~ProfAlignQV() override = default;

    void getHUDInfo(CString& text) const override;
    // At the end tag: the 3D line, once per load.
    void OnEndElement() override;

    // The alignment up the parent chain (profile collection, profile, profile list), or null.
    AlignmentQV* GetAlignment() const;
    // Without an alignment stations are taken as distances.
    double StationToDistance(double station) const;

    int GetElevationAtStation(double* elevation, double distance);
    double GetGrade(const Object* a, const Object* b) const;
    int FindSegment(double distance, Segment& segment) const;
    // The pair of consecutive elements around the distance and the element after the pair (for a
    // curve inside the profile: the element before it and the curve): 1 when both of the pair
    // were found; after stays null at the end.
    int FindNeighbours(double distance, Object** first, Object** second, Object** after) const;

    // The formulas; P and E are the curve element's distance and elevation.
    static int TangentElevation(double* elevation, double x, double P, double E, double g);
    static int ParabolaElevation(double* elevation, double x, double P, double E, double L, double g1,
                                 double g2);
    static int UnsymParabolaElevation(double* elevation, double x, double P, double E, double Li, double Lo,
                                      double g1, double g2);
    static int CircularElevation(double* elevation, double x, double P, double E, double R, double g1,
                                 double g2);

    int ResetHighLowPoints();
    // The next high or low point (a station, not a distance); 0 at the end of the walk.
    int NextHighLowPoint(double* station, double* elevation, int* high);
    // The first element that breaks the profile (stations out of order or curves overlapping).
    Object* FindConflictingElement();

    void ComputeExtents();
    void UpdateExtents(double value, Extent which);
    double GetExtent(Extent which) const { return extents_[which]; }

    // The profile view into the open segment: station against elevation times exaggeration.
    void DrawProfileView(double exaggeration);
    void DrawRange(double fromStation, double toStation);

    // The 3D point at a distance: plan position on the alignment, the profile's elevation.
    int GetPointAtStation(Pnt* point, double distance);
    // The 3D line between two distances into the open segment; the key of the last item.
    long Draw3DRange(double from, double to);
    // Rebuilds the 3D line in the profile's own segment.
    void CreateSegment();

private:
    class PlanPath;
    // The alignment's start station (0 without an alignment) and an element's distance from it.
    double origin() const;
    double dist(int index, double origin) const;
    double elev(int index) const;
    Object* at(int index) const { return PVIElements().GetAt(index); }
    double gradeAt(int a, int b) const;
    bool pairHolds(int first, double x, double origin) const;
    // The search tries the hinted pair first.
    int findSegment(double x, double origin, int hint, Segment& segment) const;
    // The segment found is left in s, as the next call's hint.
    int elevationAt(double x, double origin, Segment& s, double* elevation);
    int elevationIn(const Segment& s, double x, double origin, double* elevation);
    void drawRange(double from, double to, Segment& hint, int steps);
    // Computes a circular curve's lengths from the grades on both of its sides.
    void circLengths(int index, int before, int after);
    int extremeOf(int index, double* station, double* elevation);
    double curveLength(int index) const;
    long draw3D(PlanPath& path, double from, double to, int steps);
    int viewResolution() const;

    double extents_[4] = {99999999.0, -99999999.0, 99999999.0, -99999999.0};
};
