#pragma once
// Base of every LandXML point element: coordinates, name and time stamp of its own, and an index
// into the project's point attribute table, which holds its desc, code, state, point reference,
// point geometry, DTM attribute and survey role. A coordinate the point does not hold is taken
// from the point its pntRef names, once.
#include "shared-library/model/DoubleCollection.h"
#include "shared-library/model/PointTexts.h"

#include <functional>
#include <memory>
#include <string_view>

class CEPDEdit;
class CEPDManager;
class CgPoint;
class Pnt;

class PointType : public DoubleCollection {
public:
    explicit PointType(Object* parent = nullptr);
    PointType(const PointType& other);
    // Copies share the attribute index, which is safe because records never change.
    PointType& operator=(const PointType& other);
    int operator==(const PointType& other) const;
    ~PointType() override = default;

    void toXml(FStream& stream) const override;
    void getHUDInfo(CString& text) const override;

    // Start tag attributes: null-terminated name and value pairs.
    virtual void OnStartElement(const wchar_t* const* attrs);
    // The element text: northing, easting and an optional elevation.
    virtual void OnEndElement(const wchar_t* text);

    virtual CString getName() const { return texts_ ? texts_->Name() : CString(); }
    // getName into name, its room reused: a pass over a whole table makes no text per point.
    void ReadName(CString& name) const {
        if (texts_)
            texts_->ReadName(name);
        else
            name.Empty();
    }
    virtual void setName(const CString& name);
    virtual bool hasValue_Name() const { return texts_ && texts_->HasName(); }
    virtual void resetValue_Name() {
        if (texts_) texts_->SetHasName(false);
    }
    virtual CString getDesc() const;
    virtual void setDesc(const CString& desc);
    virtual bool hasValue_Desc() const;
    virtual void resetValue_Desc();
    virtual CString getCode() const;
    virtual void setCode(const CString& code);
    virtual bool hasValue_Code() const;
    virtual void resetValue_Code();
    virtual int getState() const;
    virtual void setState(int state);
    virtual bool hasValue_State() const;
    virtual void resetValue_State();
    virtual CString getPntRef() const;
    // Also drops every own coordinate, so the reference stands in for them.
    virtual void setPntRef(const CString& name);
    virtual bool hasValue_PntRef() const;
    virtual void resetValue_PntRef();
    virtual int getPointGeometry() const;
    virtual void setPointGeometry(int geometry);
    virtual bool hasValue_PointGeometry() const;
    virtual void resetValue_PointGeometry();
    virtual int getDTMAttribute() const;
    virtual void setDTMAttribute(int attribute);
    virtual bool hasValue_DTMAttribute() const;
    virtual void resetValue_DTMAttribute();
    virtual CString getTimeStamp() const { return texts_ ? texts_->TimeStamp() : CString(); }
    virtual void setTimeStamp(const CString& timeStamp);
    virtual bool hasValue_TimeStamp() const { return texts_ && texts_->HasTimeStamp(); }
    virtual void resetValue_TimeStamp() {
        if (texts_) texts_->SetHasTimeStamp(false);
    }
    virtual int getRole() const;
    virtual void setRole(int role);
    virtual bool hasValue_Role() const;
    virtual void resetValue_Role();

    // Several table attributes written as one (CEPDManager::EPDM_Edit with the key key gives), for
    // a reader that sets them all; without an open project document nothing is written, as with
    // each set, and key is not asked.
    void editAttributes(const std::function<std::string_view()>& key,
                        const std::function<void(CEPDEdit&)>& edits);

    // Coordinates, following the point reference for one the point does not hold.
    double getEasting() const { return coordinate(kEastingAxis); }
    double getNorthing() const { return coordinate(kNorthingAxis); }
    double getElevation() const { return coordinate(kElevationAxis); }
    // A value drops the point reference; the undefined value only clears the coordinate.
    void setEasting(double v);
    void setNorthing(double v);
    void setElevation(double v);
    // All three as the setters above would set them, as a reader does for each point: the
    // reference dropped and the change told once.
    void setCoordinates(double northing, double easting, double elevation);
    // The three coordinates into the record; its other fields stay.
    void getPnt(Pnt& pnt) const;

    // Mode 1: only points to stake out, entered or calculated; any other mode: every point.
    int IsPointStakable(int mode) const;
    // Mode 1: points staked out (roles 3 and 8); any other mode: none.
    int IsPointStaked(int mode) const;

protected:
    // After the point's own coordinates changed; a copy of them kept elsewhere is then stale.
    virtual void coordinatesChanged() {}
    // The attribute table of the application's open project document, or null without one.
    CEPDManager* GetEPDManagerPtr() const;
    // Writes the whole element through the virtual accessors: "<name ...>coordinates</name>".
    void writeElement(FStream& stream, const wchar_t* elementName) const;
    // Equality without the graphics key, for points whose copies do not share a segment.
    int equalsIgnoringKey(const PointType& other) const;
    // The name as it is held, also when it counts as no name.
    CString heldName() const { return texts_ ? texts_->Name() : CString(); }

    int m_index = -1;

private:
    enum Axis { kNorthingAxis, kEastingAxis, kElevationAxis };

    CgPoint* resolvePntRef() const;
    // Throws nothing, so that the surface walks that call it stay cheap (see PCollection::rebuild).
    double coordinate(Axis axis) const noexcept;
    void setCoordinate(Axis axis, double v);
    int ownFieldsEqual(const PointType& other) const;

    // The name and time stamp are held apart, made by the first that is set: most points of a
    // surface (half a million in a large one) have neither.
    PointTexts& texts();
    std::unique_ptr<PointTexts> texts_;
};
