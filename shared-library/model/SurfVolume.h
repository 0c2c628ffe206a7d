/*
 * Holds one volume record between two surfaces: names, three stored volumes and nested features.
 * The amounts are independent fields, and nothing here derives the total from cut and fill.
 * Readers ask the has-value flag before the value, as toXml does.
 */
#pragma once
// The cut, fill and total volume between a base and a compared surface, as stored.
#include "shared-library/model/FeatureCollection.h"
#include "shared-library/model/FlaggedAttribute.h"
#include "shared-library/model/Object.h"

class SurfVolume : public Object {
public:
    explicit SurfVolume(Object* parent = nullptr) : Object(parent) {}
    // Copying is ruled out; SurfVolumeCollection holds its volumes by pointer and deletes them
    // itself.
    SurfVolume(const SurfVolume&) = delete;
    SurfVolume& operator=(const SurfVolume&) = delete;
    ~SurfVolume() override = default;

    void toXml(FStream& stream) const override;

    virtual const FeatureCollection& Feature() const { return features_; }
    virtual FeatureCollection& Feature() { return features_; }
    PL_FLAGGED_ATTRIBUTE(SurfBase, CString, const CString&, surfBase_)
    PL_FLAGGED_ATTRIBUTE(SurfCompare, CString, const CString&, surfCompare_)
    PL_FLAGGED_ATTRIBUTE(VolCut, double, double, volCut_)
    PL_FLAGGED_ATTRIBUTE(VolFill, double, double, volFill_)
    PL_FLAGGED_ATTRIBUTE(VolTotal, double, double, volTotal_)
    PL_FLAGGED_ATTRIBUTE(Desc, CString, const CString&, desc_)
    PL_FLAGGED_ATTRIBUTE(Name, CString, const CString&, name_)

private:
    // Held by value, so the features end with the volume.
    FeatureCollection features_;
    FlaggedAttribute<CString> surfBase_, surfCompare_;
    FlaggedAttribute<double> volCut_, volFill_, volTotal_;
    FlaggedAttribute<CString> desc_, name_;
};
