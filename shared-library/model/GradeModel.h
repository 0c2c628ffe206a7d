#pragma once
// A grading model: a group of grading surfaces. The main program's subclass keeps the surfaces
// by name and writes the element.
#include "shared-library/model/FeatureCollection.h"
#include "shared-library/model/FlaggedAttribute.h"
#include "shared-library/model/Object.h"

class GradeModel : public Object {
public:
    explicit GradeModel(Object* parent = nullptr);
    GradeModel(const GradeModel&) = delete;
    GradeModel& operator=(const GradeModel&) = delete;
    ~GradeModel() override = default;

    virtual const FeatureCollection& Feature() const { return features_; }
    virtual FeatureCollection& Feature() { return features_; }
    PL_FLAGGED_ATTRIBUTE(Desc, CString, const CString&, desc_)
    PL_FLAGGED_ATTRIBUTE(Name, CString, const CString&, name_)
    PL_FLAGGED_ATTRIBUTE(State, int, int, state_)

    virtual void OnStartElement(const wchar_t* const* attrs);
    virtual void OnEndElement();

    // Start and end tags of the grading elements share these steps.
    static constexpr int kGradingFlags = 0x5;
    // Asks for a segment once: not again after the end tag has marked it built.
    static void CreateSegmentOnce(Object& element, const CString& name);
    static void EndElement(Object& element);

private:
    FeatureCollection features_;
    FlaggedAttribute<CString> desc_, name_;
    FlaggedAttribute<int> state_;
};
