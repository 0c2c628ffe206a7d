#pragma once
// The circular arc of a coordinate geometry, with its centre and PI, and the solver that
// completes it from the values its calculation method says are given.
#include "shared-library/model/CoordGeomType.h"
#include "shared-library/model/FlaggedAttribute.h"

class Center;
class LXFeature;
class POI;
class SegmentPnt;

class Curve : public CoordGeomType {
public:
    // Given-value flags; a calculation method is their sum.
    enum Given : unsigned {
        kStartPoint = 1,
        kCentrePoint = 2,
        kEndPoint = 4,
        kRot = 8,
        kRadius = 16,
        kLength = 32,
        kChord = 64,
        kChordDirection = 128,
        kDegreeArc = 256,
        kDegreeChord = 512,
        kDelta = 1024,
        kDirStart = 2048,
    };
    static constexpr unsigned kThreePoints = kStartPoint + kCentrePoint + kEndPoint + kRot;
    static constexpr unsigned kRadiusLength = 2105;

    explicit Curve(Object* parent = nullptr);
    Curve(const Curve& other);
    Curve& operator=(const Curve& other);
    int operator==(const Curve& other) const;
    ~Curve() override;

    void toXml(FStream& stream) const override;
    CString GetTypeStr() const override;
    // The stored length; without one, the length solved from the three points.
    double getLength() override;
    void setLength(double value) override;
    bool hasValue_Length() const override { return hasLength_; }
    void resetValue_Length() override { hasLength_ = false; }
    int getPntAtDistanceOffset(Pnt* result, double distance, double offset) override;
    int getDistanceOffsetAtPnt(double* distance, double* offset, double easting, double northing) override;

    // The meeting points of the curve's circle with the line through `from` at that azimuth.
    virtual int getIntersect(Pnt* from, double azimuth, Pnt* first, Pnt* second);
    // A new chain of figure nodes owned by the caller: start, centre (marked as an arc centre) and
    // end, linked by their next links. The previous node is not used.
    virtual SegmentPnt* getSegment(SegmentPnt* previous);
    virtual Center* getCenter() const { return center_; }
    // Replaces the pointer; the caller keeps the old point.
    virtual void setCenter(Center* point) { center_ = point; }
    virtual POI* getPI() const { return pi_; }
    virtual void setPI(POI* point) { pi_ = point; }
    virtual LXFeature* getFeature();
    // Copies the feature's values; null is ignored.
    virtual void setFeature(const LXFeature* feature);

    PL_FLAGGED_MEMBER(Rot, int, rot_)
    PL_FLAGGED_MEMBER(Chord, double, chord_)
    PL_FLAGGED_MEMBER(CrvType, int, crvType_)
    PL_FLAGGED_MEMBER(Delta, double, delta_)
    PL_FLAGGED_MEMBER(Desc, CString, desc_)
    PL_FLAGGED_MEMBER(DirEnd, double, dirEnd_)
    PL_FLAGGED_MEMBER(DirStart, double, dirStart_)
    PL_FLAGGED_MEMBER(External, double, external_)
    PL_FLAGGED_MEMBER(MidOrd, double, midOrd_)
    PL_FLAGGED_MEMBER(Name, CString, name_)
    PL_FLAGGED_MEMBER(Radius, double, radius_)
    PL_FLAGGED_MEMBER(StaStart, double, staStart_)
    PL_FLAGGED_MEMBER(State, int, state_)
    PL_FLAGGED_MEMBER(Tangent, double, tangent_)
    PL_FLAGGED_MEMBER(OID, CString, oID_)

    void setDegreeOfCurveArc(double value) { degreeArc_ = value; }
    double getDegreeOfCurveArc() const { return degreeArc_; }
    void setDegreeOfCurveChord(double value) { degreeChord_ = value; }
    double getDegreeOfCurveChord() const { return degreeChord_; }
    void setDirChord(double value) { dirChord_ = value; }
    double getDirChord() const { return dirChord_; }
    void SetCalcMethod(unsigned method) { calcMethod_ = method; }
    unsigned GetCalcMethod() const { return calcMethod_; }

    // After reading: the values follow the three points.
    void Validate();
    // Moves the start (and start direction when setDirection is 1) and re-solves keeping radius
    // and length.
    void UpdateStart(const PointType* from, double dirStart, int setDirection);
    // Points at the origin, station 0, clockwise.
    void Init();
    void Init(const Pnt* start, const Pnt* centre, const Pnt* end, int clockwise);
    void OnStartElement(const wchar_t* const* attrs);

    // Completes the curve from its given values: 1 solved, else 0 with the curve unchanged.
    int CalcCurv();

protected:
    void lowInit();

private:
    struct Solution;
    int solveWith(unsigned method);
    int initStationing() const;
    void commit(const Solution& solution);

    Center* center_ = nullptr;
    POI* pi_ = nullptr;
    LXFeature* feature_ = nullptr;
    int rot_ = 0;
    CString desc_;
    CString name_;
    CString oID_;
    int state_ = 0;
    int crvType_ = 0;
    bool hasLength_ = false;
    bool hasRot_ = false;
    bool hasChord_ = false;
    bool hasCrvType_ = false;
    bool hasDelta_ = false;
    bool hasDesc_ = false;
    bool hasDirEnd_ = false;
    bool hasDirStart_ = false;
    bool hasExternal_ = false;
    bool hasMidOrd_ = false;
    bool hasName_ = false;
    bool hasRadius_ = false;
    bool hasStaStart_ = false;
    bool hasState_ = false;
    bool hasTangent_ = false;
    bool hasOID_ = false;
    double dirStart_ = 0.0;
    double dirEnd_ = 0.0;
    double delta_ = 0.0;
    double external_ = 0.0;
    double chord_ = 0.0;
    double midOrd_ = 0.0;
    double length_ = 0.0;
    double radius_ = 0.0;
    double staStart_ = 0.0;
    double tangent_ = 0.0;
    double degreeArc_ = 0.0;
    double degreeChord_ = 0.0;
    double dirChord_ = 0.0;
    unsigned calcMethod_ = kRadiusLength;
};
