#pragma once
// The LandXML Chain element: an ordered list of point names with the attributes of a point-like
// element, used as a geometry element of an alignment and in the document's chains.
#include "shared-library/model/CoordGeomType.h"

#include <vector>

class Chain : public CoordGeomType {
public:
    explicit Chain(Object* parent = nullptr);
    Chain(const Chain& other);
    Chain& operator=(const Chain& other);
    // 1 when equal in every part, the has-value flags included, and staStart within the linear
    // tolerance; else 0.
    int operator==(const Chain& other) const;
    ~Chain() override = default;

    void toXml(FStream& stream) const override;
    CString GetTypeStr() const override;

    virtual CString getName() const { return name_; }
    virtual void setName(CString value);
    virtual bool hasValue_Name() const { return hasName_; }
    virtual void resetValue_Name() { hasName_ = false; }
    virtual CString getDesc() const { return desc_; }
    virtual void setDesc(CString value);
    virtual bool hasValue_Desc() const { return hasDesc_; }
    virtual void resetValue_Desc() { hasDesc_ = false; }
    virtual CString getCode() const { return code_; }
    virtual void setCode(CString value);
    virtual bool hasValue_Code() const { return hasCode_; }
    virtual void resetValue_Code() { hasCode_ = false; }
    virtual int getState() const { return state_; }
    virtual void setState(int value);
    virtual bool hasValue_State() const { return hasState_; }
    virtual void resetValue_State() { hasState_ = false; }
    virtual int getPointGeometry() const { return pointGeometry_; }
    virtual void setPointGeometry(int value);
    virtual bool hasValue_PointGeometry() const { return hasPointGeometry_; }
    virtual void resetValue_PointGeometry() { hasPointGeometry_ = false; }
    virtual int getDTMAttribute() const { return dtmAttribute_; }
    virtual void setDTMAttribute(int value);
    virtual bool hasValue_DTMAttribute() const { return hasDTMAttribute_; }
    virtual void resetValue_DTMAttribute() { hasDTMAttribute_ = false; }
    virtual CString getTimeStamp() const { return timeStamp_; }
    virtual void setTimeStamp(CString value);
    virtual bool hasValue_TimeStamp() const { return hasTimeStamp_; }
    virtual void resetValue_TimeStamp() { hasTimeStamp_ = false; }
    virtual int getRole() const { return role_; }
    virtual void setRole(int value);
    virtual bool hasValue_Role() const { return hasRole_; }
    virtual void resetValue_Role() { hasRole_ = false; }
    // Not part of the element's XML form.
    virtual double getStaStart() const { return staStart_; }
    virtual void setStaStart(double value) { staStart_ = value; }

    std::vector<CString>& getList() { return names_; }
    const std::vector<CString>& getList() const { return names_; }

    // The element text: every point name followed by one blank.
    void toStream(FStream& stream) const;
    void OnStartElement(const wchar_t* const* attrs);
    // Appends the point names of the element text, which white space of any kind separates. The
    // main program's chains read their names by its own rules.
    virtual void OnEndElement(const wchar_t* text);

private:
    std::vector<CString> names_;
    CString name_;
    CString desc_;
    CString code_;
    CString timeStamp_;
    int state_ = 0;
    int pointGeometry_ = 0;
    int dtmAttribute_ = 0;
    int role_ = 0;
    bool hasName_ = false;
    bool hasDesc_ = false;
    bool hasCode_ = false;
    bool hasState_ = false;
    bool hasPointGeometry_ = false;
    bool hasDTMAttribute_ = false;
    bool hasTimeStamp_ = false;
    bool hasRole_ = false;
    double staStart_ = 0.0;
};
