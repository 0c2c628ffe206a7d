#pragma once
// A land parcel: its attributes with presence flags, its centre point and its features. The
// LandXML writer is the main program's subclass.
#include "shared-library/model/Center.h"
#include "shared-library/model/FeatureCollection.h"
#include "shared-library/model/FlaggedAttribute.h"
#include "shared-library/model/Object.h"

#include <memory>

class Parcel : public Object {
public:
    explicit Parcel(Object* parent = nullptr);
    // Copies own copies of the centre and the features.
    Parcel(const Parcel& other);
    Parcel& operator=(const Parcel& other);
    ~Parcel() override = default;

    // Reads "name" and "desc", and makes the graphics segment when one is wanted.
    void OnStartElement(const wchar_t* const* attrs);

    virtual const FeatureCollection& Feature() const { return features_; }
    virtual FeatureCollection& Feature() { return features_; }
    virtual Center* getCenter() const { return center_.get(); }
    // The parcel takes the centre over; an earlier one is deleted.
    virtual void setCenter(Center* center);

    PL_FLAGGED_ATTRIBUTE(Name, CString, const CString&, name_)
    PL_FLAGGED_ATTRIBUTE(OID, CString, const CString&, oid_)
    PL_FLAGGED_ATTRIBUTE(Area, double, double, area_)
    PL_FLAGGED_ATTRIBUTE(Desc, CString, const CString&, desc_)
    PL_FLAGGED_ATTRIBUTE(DirClosure, double, double, dirClosure_)
    PL_FLAGGED_ATTRIBUTE(DistClosure, double, double, distClosure_)
    PL_FLAGGED_ATTRIBUTE(Owner, CString, const CString&, owner_)
    PL_FLAGGED_ATTRIBUTE(ParcelType, CString, const CString&, parcelType_)
    PL_FLAGGED_ATTRIBUTE(SetbackFront, double, double, setbackFront_)
    PL_FLAGGED_ATTRIBUTE(SetbackRear, double, double, setbackRear_)
    PL_FLAGGED_ATTRIBUTE(SetbackSide, double, double, setbackSide_)
    PL_FLAGGED_ATTRIBUTE(State, int, int, state_)
    PL_FLAGGED_ATTRIBUTE(TaxId, CString, const CString&, taxId_)
    PL_FLAGGED_ATTRIBUTE(Class, int, int, class_)

private:
    std::unique_ptr<Center> center_;
    FeatureCollection features_;
    FlaggedAttribute<CString> name_, oid_, desc_, owner_, parcelType_, taxId_;
    FlaggedAttribute<double> area_, dirClosure_, distClosure_, setbackFront_, setbackRear_, setbackSide_;
    FlaggedAttribute<int> state_, class_;
};
