#pragma once
// The cross sections of an alignment with the settings of their earthwork quantities. The main
// program's subclass keeps the sections and writes the element.
#include "shared-library/model/FeatureCollection.h"
#include "shared-library/model/FlaggedAttribute.h"
#include "shared-library/model/Object.h"

class CrossSects : public Object {
public:
    explicit CrossSects(Object* parent = nullptr);
    CrossSects(const CrossSects&) = delete;
    CrossSects& operator=(const CrossSects&) = delete;
    ~CrossSects() override = default;

    virtual const FeatureCollection& Feature() const { return features_; }
    virtual FeatureCollection& Feature() { return features_; }
    PL_FLAGGED_ATTRIBUTE(Desc, CString, const CString&, desc_)
    PL_FLAGGED_ATTRIBUTE(Name, CString, const CString&, name_)
    PL_FLAGGED_ATTRIBUTE(State, int, int, state_)
    PL_FLAGGED_ATTRIBUTE(CalcMethod, int, int, calcMethod_)
    PL_FLAGGED_ATTRIBUTE(CurveCorrection, bool, bool, curveCorrection_)
    PL_FLAGGED_ATTRIBUTE(SwellFactor, double, double, swellFactor_)
    PL_FLAGGED_ATTRIBUTE(ShrinkFactor, double, double, shrinkFactor_)

    // Reads "name", "desc" and "state"; the quantity settings come only through their setters.
    virtual void OnStartElement(const wchar_t* const* attrs);
    // Marks the segment built and shown when the element is loaded into the graphics.
    virtual void OnEndElement();

private:
    FeatureCollection features_;
    FlaggedAttribute<CString> desc_, name_;
    FlaggedAttribute<int> state_, calcMethod_;
    FlaggedAttribute<bool> curveCorrection_;
    FlaggedAttribute<double> swellFactor_, shrinkFactor_;
};
