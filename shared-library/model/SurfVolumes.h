/*
 * Holds a group of surface volumes, keyed by name, together with its own features and optional
 * attributes. Callers fill the two collections through the non-const accessors, and toXml later
 * walks them.
 */
#pragma once
// A group of surface volumes with its volume method.
#include "shared-library/model/FeatureCollection.h"
#include "shared-library/model/FlaggedAttribute.h"
#include "shared-library/model/Object.h"
#include "shared-library/model/SurfVolumeCollection.h"

class SurfVolumes : public Object {
public:
    explicit SurfVolumes(Object* parent = nullptr) : Object(parent) {}
    // The volume map cannot be copied, so the group cannot be either.
    SurfVolumes(const SurfVolumes&) = delete;
    SurfVolumes& operator=(const SurfVolumes&) = delete;
    ~SurfVolumes() override = default;

    // The method code is written as its number.
    void toXml(FStream& stream) const override;

    // The map still owns what is reached through here; use RemoveKey to take a volume out without
    // deleting it.
    virtual const SurfVolumeCollection& surfvolume() const { return volumes_; }
    virtual SurfVolumeCollection& surfvolume() { return volumes_; }
    virtual const FeatureCollection& Feature() const { return features_; }
    virtual FeatureCollection& Feature() { return features_; }
    PL_FLAGGED_ATTRIBUTE(Desc, CString, const CString&, desc_)
    PL_FLAGGED_ATTRIBUTE(Name, CString, const CString&, name_)
    PL_FLAGGED_ATTRIBUTE(SurfVolCalcMethod, int, int, calcMethod_)

private:
    SurfVolumeCollection volumes_;
    FeatureCollection features_;
    FlaggedAttribute<CString> desc_, name_;
    FlaggedAttribute<int> calcMethod_;
};
