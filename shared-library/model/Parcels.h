#pragma once
// A group of land parcels: name, description and state with presence flags, and its features.
// The main program's subclass keeps the parcels and writes the group.
#include "shared-library/model/FeatureCollection.h"
#include "shared-library/model/FlaggedAttribute.h"
#include "shared-library/model/Object.h"

class Parcels : public Object {
public:
    explicit Parcels(Object* parent = nullptr);
    Parcels(const Parcels& other) = default;
    Parcels& operator=(const Parcels& other) = default;
    ~Parcels() override = default;

    // Reads "name", "desc" and "state", and makes the graphics segment when one is wanted.
    void OnStartElement(const wchar_t* const* attrs);

    virtual const FeatureCollection& Feature() const { return features_; }
    virtual FeatureCollection& Feature() { return features_; }
    PL_FLAGGED_ATTRIBUTE(Desc, CString, const CString&, desc_)
    PL_FLAGGED_ATTRIBUTE(Name, CString, const CString&, name_)
    PL_FLAGGED_ATTRIBUTE(State, int, int, state_)

private:
    FeatureCollection features_;
    FlaggedAttribute<CString> name_, desc_;
    FlaggedAttribute<int> state_;
};
