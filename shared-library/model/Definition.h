#pragma once
// The model of a surface: its kind and summary values, its points and its named face lists.
// The points go to the surface library; the first face list gives the edges the map draws.
#include "shared-library/model/FacesCollection.h"
#include "shared-library/model/FeatureCollection.h"
#include "shared-library/model/FlaggedAttribute.h"
#include "shared-library/model/Object.h"

class Faces;
class LXPnts;

class Definition : public Object {
public:
    // The key of a face list read without a name, from the resource texts.
    enum : unsigned { kTextDefaultFacesName = 16170 };

    explicit Definition(Object* parent = nullptr);
    Definition(const Definition&) = delete;
    Definition& operator=(const Definition&) = delete;
    ~Definition() override;

    void toXml(FStream& stream) const override;
    // Releases the points only when the element cache has them, which it never does here.
    void CacheUnload() override;
    // Reads the summary values and the kind.
    virtual void OnStartElement(const wchar_t* const* attrs);
    virtual void OnEndElement();

    virtual const FacesCollection& Faces() const { return faces_; }
    virtual FacesCollection& Faces() { return faces_; }
    virtual const FeatureCollection& Feature() const { return features_; }
    virtual FeatureCollection& Feature() { return features_; }
    virtual LXPnts* getPnts() const { return points_; }
    // Takes the points over; points held before are deleted.
    virtual void setPnts(LXPnts* points);
    PL_FLAGGED_ATTRIBUTE(SurfType, int, int, surfType_)
    PL_FLAGGED_ATTRIBUTE(Area2DSurf, double, double, area2DSurf_)
    PL_FLAGGED_ATTRIBUTE(Area3DSurf, double, double, area3DSurf_)
    PL_FLAGGED_ATTRIBUTE(ElevMax, double, double, elevMax_)
    PL_FLAGGED_ATTRIBUTE(ElevMin, double, double, elevMin_)

    // Files a face list under its name, or the default name when it has none. A name already
    // used gets a numbered key, so no face list of the file is lost. Returns the key.
    CString AddFaces(::Faces* faces);

private:
    LXPnts* points_ = nullptr;
    FacesCollection faces_;
    FeatureCollection features_;
    FlaggedAttribute<int> surfType_;
    FlaggedAttribute<double> area2DSurf_, area3DSurf_, elevMax_, elevMin_;
};
