#pragma once
// The horizontal alignment: the named line along which a road is stationed. The project model
// derives from it, owns the coordinate geometry and writes the element; this base holds the
// identity attributes, the start station and point, and the child lists.
#include "shared-library/model/FlaggedAttribute.h"
#include "shared-library/model/Object.h"

class CoordGeomType;
class FeatureCollection;
class StaEquation;
class StaEquationCollection;
class Start;
class SuperelevationCollection;

class Alignment : public Object {
public:
    explicit Alignment(Object* parent);
    Alignment(const Alignment&) = delete;
    Alignment& operator=(const Alignment&) = delete;
    ~Alignment() override;

    virtual double GetInternalStartSta_Element(CoordGeomType* element) { return 0.0; }
    virtual double GetInternalEndSta_Element(CoordGeomType* element) { return 0.0; }
    // The display station of an internal station. Mode 1 looks from behind an equation standing
    // at the station (its back station), any other mode from ahead of it.
    virtual double ApplyStationEquations(double internal, int mode, StaEquation* leaveOut);
    // The internal station of a typed station text; the project model decides among candidates.
    virtual int GetInternalStation(CString text, double* result, CString* message) { return 0; }
    virtual CoordGeomType* GetElementByIdx(int index) = 0;
    virtual int GetElementCount() = 0;
    // The start point; takes the first element's start when the alignment has no position.
    virtual Start* getStart();
    virtual StaEquationCollection* staequation();
    virtual SuperelevationCollection& Superelevation();
    virtual FeatureCollection& Feature();

    PL_FLAGGED_MEMBER(Name, CString, name_)
    PL_FLAGGED_MEMBER(StaStart, double, staStart_)
    PL_FLAGGED_MEMBER(Desc, CString, desc_)
    PL_FLAGGED_MEMBER(OID, CString, oID_)
    PL_FLAGGED_MEMBER(State, int, state_)

    // The drawing is the project model's.
    void CreateNDCSegment(const CString& name) override {}
    virtual void DeleteNDCSegment(const CString& name) {}

    // The start point as it is held, without the first element's start filled in; null when the
    // alignment has none.
    Start* GetStartPoint() const { return start_; }
    // Copies the plan position of the point; null makes the start position unset.
    void setStart(const Start* point);
    double StationToDistance(double station) { return station - getStaStart(); }
    double DistanceToStation(double distance) { return distance + getStaStart(); }
    void OnStartElement(const wchar_t* const* attrs);

    // Kept for the stakeout and editing screens: [0] and [1] the horizontal and vertical stake
    // offsets, [2] the station being staked, [3] its centre-line design elevation, [4] the total
    // (unsigned) offset of the target, text [0] the vertical profile in use.
    double m_workValues[5] = {};
    CString m_workTexts[3];
    int m_workFlags[5] = {};

    // The road stakeout choices of the open project, in memory only (never written): the names
    // of the vertical profile, cross-section surface and template, and the one design mode
    // (0/1 each) that station and offset stakeout uses.
    CString RoadProfileName;
    CString RoadXsSurfName;
    CString RoadTemplateName;
    int RoadUseXsSurf = 0;
    int RoadUseTemplate = 0;
    int RoadUseSurface = 0;
    int RoadUseRefLine = 0;
    // 1 when the design point is staked as a slope stake (catch point), 0 for a plain stake.
    int StakeSlope = 0;

private:
    CString name_;
    bool hasName_ = false;
    CString desc_;
    bool hasDesc_ = false;
    CString oID_;
    bool hasOID_ = false;
    int state_ = 0;
    bool hasState_ = false;
    double staStart_ = 0.0;
    bool hasStaStart_ = false;
    Start* start_ = nullptr;
    StaEquationCollection* staEquations_ = nullptr;
    SuperelevationCollection* superelevation_ = nullptr;
    FeatureCollection* features_ = nullptr;
};
