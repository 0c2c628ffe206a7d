#pragma once
// A vertical alignment: the design profile of a road along a horizontal alignment, as an ordered
// list of vertical elements (grade breaks, parabolic and circular curves). The project model
// derives its profile from it and computes the elevations between the elements.
#include "shared-library/model/FeatureCollection.h"
#include "shared-library/model/FlaggedAttribute.h"
#include "shared-library/model/PVIElementCollection.h"

class ProfAlign : public Object {
public:
    explicit ProfAlign(Object* parent = nullptr);
    ProfAlign(const ProfAlign&) = delete;
    ProfAlign& operator=(const ProfAlign&) = delete;
    ~ProfAlign() override;

    void toXml(FStream& stream) const override;
    virtual void OnEndElement() {}
    virtual const PVIElementCollection& PVIElements() const { return *elements_; }
    virtual PVIElementCollection& PVIElements() { return *elements_; }
    virtual const FeatureCollection& Feature() const { return features_; }
    virtual FeatureCollection& Feature() { return features_; }
    PL_FLAGGED_ATTRIBUTE(Name, CString, const CString&, name_)
    PL_FLAGGED_ATTRIBUTE(Desc, CString, const CString&, desc_)
    PL_FLAGGED_ATTRIBUTE(State, int, int, state_)

    void OnStartElement(const wchar_t* const* attrs);
    // Takes over the source's name, desc and state where it has them and replaces the elements by
    // copies of the source's (each copy names the parent of its source element). Elements of an
    // unknown kind are skipped.
    void Copy(const ProfAlign* source);
    // The station and elevation of a vertical element of any kind; -99999999.0 for anything else.
    static double GetStation(const Object* element);
    static double GetElev(const Object* element);

    // The element in hand while the project model's profile walks the list.
    int GetElementCursor() const { return cursor_; }
    void SetElementCursor(int index) { cursor_ = index; }
    // The factor on elevations when the profile is drawn.
    double GetVerticalScale() const { return verticalScale_; }
    void SetVerticalScale(double scale) { verticalScale_ = scale; }

private:
    int cursor_ = 0;
    PVIElementCollection* elements_;
    FeatureCollection features_;
    FlaggedAttribute<CString> name_, desc_;
    FlaggedAttribute<int> state_;
    double verticalScale_ = 1.0;
};
