#pragma once
// The project's horizontal alignment: station and offset to a point and back, display stations
// through station equations, re-stationing, the move to a new start and the LandXML element.
#include "program/projectmodel/CoordGeomCollectionQV.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/Alignment.h"

#include <memory>
#include <vector>

class AlignmentStation;
class ProfAlignQV;
class ProfileCollection;
class Alignments;
class CoordGeom;
class CrossSectsQV;

class AlignmentQV : public Alignment {
public:
    // A missing station, offset or azimuth.
    static constexpr double kUndefined = -99999999.0;

    explicit AlignmentQV(Object* parent = nullptr);
    AlignmentQV(const AlignmentQV&) = delete;
    AlignmentQV& operator=(const AlignmentQV&) = delete;
    ~AlignmentQV() override;

    void toXml(FStream& stream) const override;
    // The project's alignments draw in a segment of their own under their group's.
    void CreateNDCSegment(const CString& name) override { Object::CreateNDCSegment(name); }

    CoordGeomCollectionQV& CoordGeoms() { return coordGeoms_; }
    // The profiles, made empty on the first request.
    ProfileCollection& Profiles();
    // The current vertical profile; without one the first vertical alignment of the first profile
    // that has one becomes current. Null when there is none.
    ProfAlignQV* GetVerticalProfile();
    // The first element list, or null.
    CoordGeom* Geometry() const { return coordGeoms_.Head(); }

    CoordGeomType* GetElementByIdx(int index) override { return GetElement(index); }
    int GetElementCount() override;
    CoordGeomType* GetElement(int index) const;
    double GetLength() const;

    // 1 with the point at an internal station and offset; without noExtension a station before
    // the start or beyond the end is carried on the first or last element.
    int StationOffsetToPoint(double station, double offset, Pnt* result, int noExtension = 0);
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
    // Turns the rest of the alignment from the element (or the one after it) by the angle.
    int ForceTangency(CoordGeomType* element, double angle, int includeElement, int setDirection);
    int SetStartPointAndStation(double staStart, double easting, double northing);
    int HasValidStart();
    void getHUDInfo(CString& text) const override;
    // Draws every element into the open segment.
    void CreateElementSegments();
    // Draws the alignment and, when it is the one being staked out, its station marks.
    void Draw();
    // Clears the station marks and, unless clearOnly, draws them for this alignment.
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

private:
    std::vector<CoordGeomType*> elementList() const;
    template <class Visit> void forEachElement(Visit visit) const;

    CoordGeomCollectionQV coordGeoms_;
    std::unique_ptr<ProfileCollection> profiles_;
    CString verticalProfileName_;
    struct CrossSectsDeleter {
        void operator()(CrossSectsQV* sections) const;
    };
    std::unique_ptr<CrossSectsQV, CrossSectsDeleter> crossSects_;
};
