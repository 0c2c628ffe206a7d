#pragma once
// One cross section at a station: skew, cut and fill areas with their centroids, and volumes as
// stored; nothing is computed here. The main program's subclass keeps the section surfaces and
// writes the element.
#include "shared-library/model/FeatureCollection.h"
#include "shared-library/model/FlaggedAttribute.h"
#include "shared-library/model/Object.h"

class CrossSect : public Object {
public:
    explicit CrossSect(Object* parent = nullptr);
    CrossSect(const CrossSect&) = delete;
    CrossSect& operator=(const CrossSect&) = delete;
    ~CrossSect() override = default;

    virtual const FeatureCollection& Feature() const { return features_; }
    virtual FeatureCollection& Feature() { return features_; }
    PL_FLAGGED_ATTRIBUTE(Sta, double, double, sta_)
    PL_FLAGGED_ATTRIBUTE(AngleSkew, double, double, angleSkew_)
    PL_FLAGGED_ATTRIBUTE(AreaCut, double, double, areaCut_)
    PL_FLAGGED_ATTRIBUTE(AreaFill, double, double, areaFill_)
    PL_FLAGGED_ATTRIBUTE(CentroidCut, double, double, centroidCut_)
    PL_FLAGGED_ATTRIBUTE(CentroidFill, double, double, centroidFill_)
    PL_FLAGGED_ATTRIBUTE(Desc, CString, const CString&, desc_)
    PL_FLAGGED_ATTRIBUTE(Name, CString, const CString&, name_)
    PL_FLAGGED_ATTRIBUTE(SectType, CString, const CString&, sectType_)
    PL_FLAGGED_ATTRIBUTE(VolumeCut, double, double, volumeCut_)
    PL_FLAGGED_ATTRIBUTE(VolumeFill, double, double, volumeFill_)

    // Reads name, desc and the numbers; sectType comes only through its setter.
    virtual void OnStartElement(const wchar_t* const* attrs);

private:
    FeatureCollection features_;
    FlaggedAttribute<double> sta_, angleSkew_, areaCut_, areaFill_, centroidCut_, centroidFill_;
    FlaggedAttribute<CString> desc_, name_, sectType_;
    FlaggedAttribute<double> volumeCut_, volumeFill_;
};
