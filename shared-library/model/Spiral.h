#pragma once
// The transition spiral of a coordinate geometry: from a tangent into a curve (start radius
// infinite) or from a curve into a tangent (end radius infinite). Only the clothoid is solved.
#include "shared-library/model/CoordGeomType.h"
#include "shared-library/model/FlaggedAttribute.h"

class FeatureCollection;
class POI;

class Spiral : public CoordGeomType {
public:
    // Calculation methods: from the start, end and PI points, or from the start point, start
    // direction, length and finite radius.
    static constexpr unsigned kFromPoints = 15;
    static constexpr unsigned kFromStart = 369;

    explicit Spiral(Object* parent = nullptr);
    Spiral(const Spiral& other);
    Spiral& operator=(const Spiral& other);
    int operator==(const Spiral& other) const;
    ~Spiral() override;

    void toXml(FStream& stream) const override;
    CString GetTypeStr() const override;
    double getLength() override { return length_; }
    void setLength(double value) override;
    bool hasValue_Length() const override { return hasLength_; }
    void resetValue_Length() override { hasLength_ = false; }
    int getPntAtDistanceOffset(Pnt* result, double distance, double offset) override;
    int getDistanceOffsetAtPnt(double* distance, double* offset, double easting, double northing) override;

    virtual int getIntersect(Pnt* from, double azimuth, Pnt* first, Pnt* second) { return 0; }
    virtual FeatureCollection& Feature();
    virtual POI* getPI() const { return pi_; }
    // The spiral owns the point from then on.
    virtual void setPI(POI* point);

    PL_FLAGGED_MEMBER(RadiusEnd, double, radiusEnd_)
    PL_FLAGGED_MEMBER(RadiusStart, double, radiusStart_)
    PL_FLAGGED_MEMBER(Rot, int, rot_)
    PL_FLAGGED_MEMBER(SpiType, int, spiType_)
    PL_FLAGGED_MEMBER(Chord, double, chord_)
    PL_FLAGGED_MEMBER(Constant, double, constant_)
    PL_FLAGGED_MEMBER(Desc, CString, desc_)
    PL_FLAGGED_MEMBER(DirEnd, double, dirEnd_)
    PL_FLAGGED_MEMBER(DirStart, double, dirStart_)
    PL_FLAGGED_MEMBER(Name, CString, name_)
    // Degrees between the end tangents, never negative: the rotation gives the turn, as it does
    // for a curve's delta.
    PL_FLAGGED_MEMBER(Theta, double, theta_)
    PL_FLAGGED_MEMBER(TotalY, double, totalY_)
    PL_FLAGGED_MEMBER(TotalX, double, totalX_)
    PL_FLAGGED_MEMBER(StaStart, double, staStart_)
    PL_FLAGGED_MEMBER(State, int, state_)
    PL_FLAGGED_MEMBER(TanLong, double, tanLong_)
    PL_FLAGGED_MEMBER(TanShort, double, tanShort_)
    PL_FLAGGED_MEMBER(OID, CString, oID_)

    // The markers mark the radius as given; its value stays as it was.
    virtual void setRadiusStartInfinite(bool infinite);
    virtual void setRadiusEndInfinite(bool infinite);
    virtual bool radiusStartIsInfinite() const { return radiusStartInfinite_; }
    virtual bool radiusEndIsInfinite() const { return radiusEndInfinite_; }

    void SetCalcMethod(unsigned method) { calcMethod_ = method; }
    unsigned GetCalcMethod() const { return calcMethod_; }
    // A spiral about to be entered: points at the origin, cw clothoid of zero length and radii.
    void Init();
    void OnStartElement(const wchar_t* const* attrs);

    // Solves by the calculation method: 1 solved, else 0. *ok (may be null) becomes 0 only when
    // the length or finite radius is still zero.
    int CalcSpiral(int* ok);
    // After reading: chord, directions and theta follow the points.
    void Validate();
    // Moves the start (and start direction when useDirection is 1) and solves from the start.
    void UpdateStart(const PointType* start, double dirStart, int useDirection);

    // The clothoid series at distance s from the tangent point with deflection theta (degrees).
    static double SpiralStationX(double s, double theta, int terms);
    static double SpiralStationY(double s, double theta, int terms);
    static double Factorial(double x);

private:
    // The stepped search of the spiral point nearest to the target; see getDistanceOffsetAtPnt.
    void Iterate(double from, double tangentAzimuth, const Pnt& tangentPoint, double to, double step,
                 double radius, const Pnt& target, double* bestOffset, double* bestDistance, Pnt* bestPoint);
    bool isEntering() const { return radiusStartInfinite_ && !radiusEndInfinite_; }
    bool isSolvable() const;
    double finiteRadius() const { return isEntering() ? radiusEnd_ : radiusStart_; }
    int solveFromPoints();
    int solveFromStart(int* ok);
    int solveWith(unsigned method, int* ok);

    POI* pi_;
    FeatureCollection* features_;
    double length_ = 0.0;
    bool hasLength_ = false;
    double radiusEnd_ = 0.0;
    bool hasRadiusEnd_ = false;
    double radiusStart_ = 0.0;
    bool hasRadiusStart_ = false;
    int rot_ = 0;
    bool hasRot_ = false;
    int spiType_ = 0;
    bool hasSpiType_ = false;
    double chord_ = 0.0;
    bool hasChord_ = false;
    double constant_ = 0.0;
    bool hasConstant_ = false;
    CString desc_;
    bool hasDesc_ = false;
    double dirEnd_ = 0.0;
    bool hasDirEnd_ = false;
    double dirStart_ = 0.0;
    bool hasDirStart_ = false;
    CString name_;
    bool hasName_ = false;
    double theta_ = 0.0;
    bool hasTheta_ = false;
    double totalY_ = 0.0;
    bool hasTotalY_ = false;
    double totalX_ = 0.0;
    bool hasTotalX_ = false;
    double staStart_ = 0.0;
    bool hasStaStart_ = false;
    int state_ = 0;
    bool hasState_ = false;
    double tanLong_ = 0.0;
    bool hasTanLong_ = false;
    double tanShort_ = 0.0;
    bool hasTanShort_ = false;
    CString oID_;
    bool hasOID_ = false;
    bool radiusStartInfinite_ = true;
    bool radiusEndInfinite_ = false;
    unsigned calcMethod_ = kFromStart;
};
