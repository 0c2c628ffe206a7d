#pragma once
// The project's horizontal alignment: station and offset to a point and back, display stations
// through station equations, re-stationing, the move to a new start and the LandXML element.
#include "program/projectmodel/CoordGeomCollectionQV.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/Alignment.h"

#include <memory>
#include <vector>

class AlignmentCrossSects;
class AlignmentStation;
class CComboBox;
class CrossSect;
class CrossSectSurf;
class ProfAlignQV;
class ProfileCollection;
class Alignments;
class CoordGeom;
class CrossSectsQV;
class GradeSurfaceQV;
class SurfaceQV;

class AlignmentQV : public Alignment {
public:
    // A missing station, offset or azimuth.
    static constexpr double kUndefined = -99999999.0;

    explicit AlignmentQV(Object* parent = nullptr);
    AlignmentQV(const AlignmentQV&) = delete;
    AlignmentQV& operator=(const AlignmentQV&) = delete;
    ~AlignmentQV() override;

    void toXml(FStream& stream) const override;
    // The project's alignments draw in a segment of their own under their group's, which their
    // geometry lists and profiles share.
    void CreateNDCSegment(const CString& name) override;
    // Removes the alignment's segment, with everything drawn in it, from the map.
    void DeleteNDCSegment(const CString& name) override;

    CoordGeomCollectionQV& CoordGeoms() { return coordGeoms_; }
    // The profiles, made empty on the first request.
    ProfileCollection& Profiles();
    // The current vertical profile; without one the first vertical alignment of the first profile
    // that has one becomes current. Null when there is none.
    ProfAlignQV* GetVerticalProfile();
    // Makes the vertical alignment of that name current.
    void SetVerticalProfileName(const CString& name) { verticalProfileName_ = name; }
    // The cross sections, made empty on the first request.
    AlignmentCrossSects& GetCrossSects();
    // The cross section whose station lies within 0.001 of the station, or null.
    CrossSect* GetCrossSectAtStation(double station);
    // One entry per cross section that has a surface of the label (an empty label takes each
    // section's first surface): the section's station, with the surface as its item data.
    void FillCrossSectStationCombo(CComboBox& combo, const CString& label);
    // Appends every distinct surface label of the cross sections; the list's count.
    int ListCrossSectSurfaceNames(std::vector<CString>& labels);
    // "name (desc)", or the name without a desc.
    static CString SurfaceLabel(const CrossSectSurf& surface);
    // The first vertical alignment of the first profile that has one becomes current: 1, or 0.
    int SelectFirstProfAlign();
    // The first element list, or null.
    CoordGeom* Geometry() const { return coordGeoms_.Head(); }

    CoordGeomType* GetElementByIdx(int index) override { return GetElement(index); }
    int GetElementCount() override;
    CoordGeomType* GetElement(int index) const;
    double GetLength() const;

    // 1 with the point at an internal station and offset; without noExtension a station before
    // the start or beyond the end is carried on the first or last element.
    int StationOffsetToPoint(double station, double offset, Pnt* result, int noExtension = 0);
    // An element with the distance along the alignment where it starts and its length (both in
    // the alignment's unit).
    struct ElementSpan {
        CoordGeomType* element;
        double start;
        double length;
    };
    // The elements in order with their spans, for many lookups on an alignment that stays as it
    // is: an element's length is worked out from its points at every ask.
    std::vector<ElementSpan> ElementSpans() const;
    // As StationOffsetToPoint, at a distance along the spans.
    static int SpanOffsetToPoint(const std::vector<ElementSpan>& spans, double distance, double offset,
                                 Pnt* result, int noExtension = 0);
    // 1 with the internal station and offset of the point; else 0 and both undefined. A reference
    // station given keeps the answer nearest to it among equally good candidates.
    int PointToStationOffset(const Pnt& point, double* station, double* offset, int noExtension = 0,
                             const double* reference = nullptr);
    double GetNormalAzimuth(double station);
    double GetInternalStartSta_Element(CoordGeomType* element) override;
    double GetInternalEndSta_Element(CoordGeomType* element) override;
    int GetElementIndexAtStation(double station);
    double GetDistanceToElement(int n);

    // Station equations: regions, candidates of a display station, text to internal station.
    int GetInternalStation(CString text, double* result, CString* message) override;
    int GetStationRegions(std::vector<double>& starts, std::vector<double>& ends,
                          std::vector<double>& offsets);
    int GetRegionStations(std::vector<AlignmentStation>& starts, std::vector<AlignmentStation>& ends);
    int GetStationCandidates(double display, std::vector<double>& candidates);
    int AddUniqueStation(double station, std::vector<double>& stations) const;
    int GetSortedElements(std::vector<CoordGeomType*>& elements);

    // Chains the elements from the start again, restations them and, with the ForceTangential
    // stake-out setting, turns them tangent; 1 when an element was turned (reported when asked).
    int UpdateGeometry(int report);
    // Asks each line, curve and spiral in turn for the crossings with the line through the point
    // at the azimuth: the count of the first that finds any, with the points; 0 when none does.
    int IntersectLine(const Pnt& from, double azimuth, Pnt* first, Pnt* second);
    // Turns the rest of the alignment from the element (or the one after it) by the angle.
    int ForceTangency(CoordGeomType* element, double angle, int includeElement, int setDirection);
    int SetStartPointAndStation(double staStart, double easting, double northing);
    int HasValidStart();
    void getHUDInfo(CString& text) const override;
    // Draws every element into the open segment.
    void CreateElementSegments();
    // Draws the alignment and, when it is the one being staked out, its station marks.
    void Draw();
    // The highlighted copy in the work area's "alignment" layer, emptied first; show 0 only empties.
    void DrawCurrent(int show);
    // Every element draws its own segment again, the current alignment its copy; the map redraws.
    void UpdateDisplay();
    // Clears the station marks and, unless clearOnly, draws them for this alignment: one walk
    // over the elements, then each mark found by a binary search of the element starts.
    void DrawStationMarks(int clearOnly);
    double GetLabelAngle(double station);
    double GetLabelTextSize();

    // Stores the alignment in the group under the name and starts its empty geometry: 1. A name
    // the group holds already refuses it (0) and the caller frees it.
    int AddToGroup(Alignments& group, const CString& name);
    // Called at the end of the element when read: the map segment and the current alignment.
    void OnLoaded();
    // The cross sections, made empty on the first request.
    CrossSectsQV& CrossSections();

    // The objects named by the road stakeout choices; the design document owns them.
    ProfAlignQV* RoadProfile = nullptr;
    GradeSurfaceQV* RoadTemplate = nullptr;
    SurfaceQV* RoadSurface = nullptr;
    // The section surface station and offset stakeout uses at its station (cross sections or
    // template), or null; the stake bar reads it. Not owned.
    CrossSectSurf* RoadSectionSurface = nullptr;

    // Hand editing of the elements.
    CoordGeomCollectionQV& GetCoordGeoms() { return coordGeoms_; }
    ProfileCollection& GetProfiles() { return Profiles(); }
    // The end point and end direction (azimuth, degrees) of a line, curve, spiral or chain: 1, or
    // 0 when it has no end point (a chain whose last point is missing, a station equation).
    static int GetElementEnd(CoordGeomType* element, Pnt* end, double* direction);
    // Makes a line, curve or spiral continue from its predecessor (start station, end point, end
    // direction); without one it starts at the alignment's start point and station, direction 0.
    // A predecessor without an end point leaves it as it is; chains are left as they are.
    void ChainElement(CoordGeomType* element, CoordGeomType* predecessor);
    // Chains every element after `from` (null: from the first, which is re-based) to the one before.
    void RechainElements(CoordGeomType* from);
    // Moves every element after `edited` to its predecessor's end and re-solves it; with turn 1 its
    // start direction also turns by rotation (degrees). Start stations are kept.
    void UpdateFollowingElements(CoordGeomType* edited, double rotation, int turn);
    // One row of the element list: an element of the first geometry or a station equation, its
    // internal start station and its display station: an element's end with the equations at or
    // before it, an equation's back station.
    struct StationedEntry {
        CoordGeomType* element = nullptr;
        int equation = 0;
        double start = kUndefined;
        double display = kUndefined;
    };
    // The elements and equations by internal start station (stable; an equation before an element
    // at the same station within the linear tolerance). One walk and one sort.
    std::vector<StationedEntry> CollectElementsByStation();

private:
    std::vector<CoordGeomType*> elementList() const;
    void shiftProfileStations(double delta);
    int isCurrent() const;
    template <class Visit> void forEachElement(Visit visit) const;

    CoordGeomCollectionQV coordGeoms_;
    std::unique_ptr<ProfileCollection> profiles_;
    std::unique_ptr<AlignmentCrossSects> crossSects_;
    CString verticalProfileName_;
};
