#pragma once
// A profile surface: the line of a surface (existing ground, say) cut along an alignment, as
// lists of (station, elevation) pairs.
#include "shared-library/model/FeatureCollection.h"
#include "shared-library/model/FlaggedAttribute.h"
#include "shared-library/model/Object.h"
#include "shared-library/model/PntList2DCollection.h"

class ProfSurf : public Object {
public:
    explicit ProfSurf(Object* parent = nullptr);
    ProfSurf(const ProfSurf&) = delete;
    ProfSurf& operator=(const ProfSurf&) = delete;
    ~ProfSurf() override = default;

    void toXml(FStream& stream) const override;
    // Makes the display segment under the name it has so far, then reads name, desc and state.
    void OnStartElement(const wchar_t* const* attrs);
    void OnEndElement(const wchar_t* text);

    virtual PntList2DCollection& getPntList2D() { return lines_; }
    virtual const PntList2DCollection& getPntList2D() const { return lines_; }
    virtual FeatureCollection& Feature() { return features_; }
    virtual const FeatureCollection& Feature() const { return features_; }
    PL_FLAGGED_ATTRIBUTE(Name, CString, const CString&, name_)
    PL_FLAGGED_ATTRIBUTE(Desc, CString, const CString&, desc_)
    PL_FLAGGED_ATTRIBUTE(State, int, int, state_)

private:
    PntList2DCollection lines_;
    FeatureCollection features_;
    FlaggedAttribute<CString> name_, desc_;
    FlaggedAttribute<int> state_;
};
