#pragma once
// The straight element of a coordinate geometry: from its start point to its end point.
#include "shared-library/model/CoordGeomType.h"
#include "shared-library/model/FlaggedAttribute.h"
#include "shared-library/model/UnsetValue.h"

class FeatureCollection;

class Line : public CoordGeomType {
public:
    explicit Line(Object* parent = nullptr);
    Line(const Line& other);
    Line& operator=(const Line& other);
    int operator==(const Line& other) const;
    ~Line() override;

    void toXml(FStream& stream) const override;
    CString GetTypeStr() const override;
    // The stored length, else the plan distance of the points (kept, still unset).
    double getLength() override;
    void setLength(double value) override;
    bool hasValue_Length() const override { return hasLength_; }
    void resetValue_Length() override { hasLength_ = false; }
    int getPntAtDistanceOffset(Pnt* result, double distance, double offset) override;
    int getDistanceOffsetAtPnt(double* distance, double* offset, double easting, double northing) override;

    virtual FeatureCollection& Feature();
    PL_FLAGGED_MEMBER(Desc, CString, desc_)
    // The stored direction, else the azimuth of the points (then stored and set).
    virtual double getDir();
    virtual void setDir(double value);
    virtual bool hasValue_Dir() const { return hasDir_; }
    virtual void resetValue_Dir() { hasDir_ = false; }
    PL_FLAGGED_MEMBER(Name, CString, name_)
    PL_FLAGGED_MEMBER(StaStart, double, staStart_)
    PL_FLAGGED_MEMBER(State, int, state_)
    PL_FLAGGED_MEMBER(OID, CString, oID_)

    // After the user moved a point: length and direction from the points, flags unchanged.
    void UpdateLengthAndDir();
    // After reading: the direction follows the points.
    void Validate();
    void OnStartElement(const wchar_t* const* attrs);

private:
    CString desc_;
    CString name_;
    CString oID_;
    int state_ = 0;
    double length_ = 0.0;
    double staStart_ = UnsetValue::kDouble;
    double dir_ = UnsetValue::kDouble;
    FeatureCollection* features_ = nullptr;
    bool hasDesc_ = false;
    bool hasDir_ = false;
    bool hasLength_ = false;
    bool hasName_ = false;
    bool hasStaStart_ = false;
    bool hasState_ = false;
    bool hasOID_ = false;
};
