#pragma once
// The LandXML Profile element of an alignment: a named container of the alignment's profile
// surfaces and vertical alignments, which draw into the profile's graphics segment.
#include "program/projectmodel/KeyedCollectionQV.h"
#include "program/projectmodel/ProfAlignCollectionQV.h"
#include "shared-library/model/FeatureCollection.h"
#include "shared-library/model/FlaggedAttribute.h"
#include "shared-library/model/ProfSurfCollection.h"

class Profile : public Object {
public:
    explicit Profile(Object* parent = nullptr);
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;
    ~Profile() override = default;

    void toXml(FStream& stream) const override;
    void OnStartElement(const wchar_t* const* attrs);
    // Makes the profile's segment and gives it to both collections.
    void CreateSegment(const CString& name);

    ProfSurfCollection& ProfSurfs() { return surfaces_; }
    const ProfSurfCollection& ProfSurfs() const { return surfaces_; }
    ProfAlignCollectionQV& ProfAligns() { return alignments_; }
    const ProfAlignCollectionQV& ProfAligns() const { return alignments_; }
    FeatureCollection& Feature() { return features_; }

    PL_FLAGGED_ATTRIBUTE(Desc, CString, const CString&, desc_)
    PL_FLAGGED_ATTRIBUTE(Name, CString, const CString&, name_)
    PL_FLAGGED_ATTRIBUTE(StaStart, double, double, staStart_)
    PL_FLAGGED_ATTRIBUTE(State, int, int, state_)

private:
    FlaggedAttribute<CString> desc_, name_;
    FlaggedAttribute<double> staStart_;
    FlaggedAttribute<int> state_;
    ProfSurfCollection surfaces_;
    ProfAlignCollectionQV alignments_;
    FeatureCollection features_;
};

// An alignment's profiles, by name.
class ProfileCollection : public KeyedCollectionQV<Profile> {
public:
    using KeyedCollectionQV<Profile>::KeyedCollectionQV;
};
