#pragma once
// The CoordGeom element: an alignment's geometry elements in document order. The project
// model derives from it to link the list back to its alignment.
#include "shared-library/model/FlaggedAttribute.h"
#include "shared-library/model/Object.h"
#include "shared-library/model/ObjectCollection.h"

class Alignment;

class CoordGeom : public Object {
public:
    explicit CoordGeom(Object* parent = nullptr);
    // The copy starts with an empty geometry list: elements have one owner.
    CoordGeom(const CoordGeom& other);
    CoordGeom& operator=(const CoordGeom& other);
    ~CoordGeom() override;

    void toXml(FStream& stream) const override;

    virtual const ObjectCollection& GeomList() const { return *list_; }
    virtual ObjectCollection& GeomList() { return *list_; }
    PL_FLAGGED_MEMBER(Desc, CString, desc_)
    PL_FLAGGED_MEMBER(Name, CString, name_)
    PL_FLAGGED_MEMBER(State, int, state_)
    // The alignment that owns the list; the project model's class knows it.
    virtual Alignment* GetAlignmentFromParent() const { return nullptr; }

    void OnStartElement(const wchar_t* const* attrs);
    void OnEndElement();
    // The sum of the element lengths: the alignment's length.
    double getLength() const;

private:
    bool hasDesc_ = false;
    bool hasName_ = false;
    bool hasState_ = false;
    CString name_;
    CString desc_;
    int state_ = 0;
    ObjectCollection* list_;
};
