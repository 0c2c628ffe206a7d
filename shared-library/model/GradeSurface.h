#pragma once
// A grading surface: which design surface a road template builds, along which alignment and
// from which start point. The main program's subclass keeps the templates and writes the element.
#include "shared-library/model/FeatureCollection.h"
#include "shared-library/model/FlaggedAttribute.h"
#include "shared-library/model/Object.h"
#include "shared-library/model/Start.h"

class GradeSurface : public Object {
public:
    explicit GradeSurface(Object* parent = nullptr);
    GradeSurface(const GradeSurface&) = delete;
    GradeSurface& operator=(const GradeSurface&) = delete;
    ~GradeSurface() override = default;

    virtual const FeatureCollection& Feature() const { return features_; }
    virtual FeatureCollection& Feature() { return features_; }
    // Never null while the grading surface exists.
    virtual Start* getStart() { return &start_; }
    PL_FLAGGED_ATTRIBUTE(AlignmentRef, CString, const CString&, alignmentRef_)
    PL_FLAGGED_ATTRIBUTE(StationAlignmentRef, CString, const CString&, stationAlignmentRef_)
    PL_FLAGGED_ATTRIBUTE(SurfaceType, int, int, surfaceType_)
    PL_FLAGGED_ATTRIBUTE(SurfaceRef, CString, const CString&, surfaceRef_)
    PL_FLAGGED_ATTRIBUTE(Name, CString, const CString&, name_)
    PL_FLAGGED_ATTRIBUTE(Desc, CString, const CString&, desc_)
    PL_FLAGGED_ATTRIBUTE(State, int, int, state_)

    // Copies the point into the owned start point; null changes nothing.
    void setStart(const Start* start);

    virtual void OnStartElement(const wchar_t* const* attrs);
    virtual void OnEndElement();

private:
    Start start_;
    FeatureCollection features_;
    FlaggedAttribute<CString> alignmentRef_, stationAlignmentRef_;
    FlaggedAttribute<int> surfaceType_;
    FlaggedAttribute<CString> surfaceRef_, name_, desc_;
    FlaggedAttribute<int> state_;
};
