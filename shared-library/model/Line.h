#pragma once
// The straight element of a coordinate geometry: from its start point to its end point.
#include "shared-library/model/CoordGeomType.h"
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
    virtual CString getDesc() const { return desc_; }
    virtual void setDesc(CString value);
    virtual bool hasValue_Desc() const { return hasDesc_; }
    virtual void resetValue_Desc() { hasDesc_ = false; }
    // The stored direction, else the azimuth of the points (then stored and set).
    virtual double getDir();
    virtual void setDir(double value);
    virtual bool hasValue_Dir() const { return hasDir_; }
    virtual void resetValue_Dir() { hasDir_ = false; }
    virtual CString getName() const { return name_; }
    virtual void setName(CString value);
    virtual bool hasValue_Name() const { return hasName_; }
    virtual void resetValue_Name() { hasName_ = false; }
    virtual double getStaStart() const { return staStart_; }
    virtual void setStaStart(double value);
    virtual bool hasValue_StaStart() const { return hasStaStart_; }
    virtual void resetValue_StaStart() { hasStaStart_ = false; }
    virtual int getState() const { return state_; }
    virtual void setState(int value);
    virtual bool hasValue_State() const { return hasState_; }
    virtual void resetValue_State() { hasState_ = false; }
    virtual CString getOID() const { return oID_; }
    virtual void setOID(CString value);
    virtual bool hasValue_OID() const { return hasOID_; }
    virtual void resetValue_OID() { hasOID_ = false; }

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
