/*
 * Represents the surface group while it is loaded: the start handler reads attributes into the
 * flagged fields, and the end handler finishes the segment. Volume groups and features sit in
 * owned collections that callers fill through the accessors.
 */
#pragma once
// The group "Surfaces" with its surface volumes. The main program's subclass keeps the surfaces
// and writes the element.
#include "shared-library/model/FeatureCollection.h"
#include "shared-library/model/FlaggedAttribute.h"
#include "shared-library/model/Object.h"
#include "shared-library/model/SurfVolumesCollection.h"

class Surfaces : public Object {
public:
    explicit Surfaces(Object* parent = nullptr);
    // The owning map of volume groups cannot be copied, so neither can this.
    Surfaces(const Surfaces&) = delete;
    Surfaces& operator=(const Surfaces&) = delete;
    ~Surfaces() override = default;

    virtual const SurfVolumesCollection& surfvolumes() const { return volumes_; }
    virtual SurfVolumesCollection& surfvolumes() { return volumes_; }
    virtual const FeatureCollection& Feature() const { return features_; }
    virtual FeatureCollection& Feature() { return features_; }
    PL_FLAGGED_ATTRIBUTE(Desc, CString, const CString&, desc_)
    PL_FLAGGED_ATTRIBUTE(Name, CString, const CString&, name_)
    PL_FLAGGED_ATTRIBUTE(State, int, int, state_)

    virtual void OnStartElement(const wchar_t* const* attrs);
    // Call after OnStartElement, which creates the segment this one relies on when segments are
    // loaded.
    virtual void OnEndElement();

private:
    SurfVolumesCollection volumes_;
    FeatureCollection features_;
    FlaggedAttribute<CString> desc_, name_;
    FlaggedAttribute<int> state_;
};
