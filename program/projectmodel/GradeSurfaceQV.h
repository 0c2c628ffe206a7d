#pragma once
// A grade surface of a road design: the templates of each side of its alignment, their section
// extents, the design cross section at a station and the ribbons along the alignment.
#include "program/projectmodel/KeyedCollectionQV.h"
#include "program/projectmodel/ZonesQV.h"
#include "shared-library/model/GradeModel.h"
#include "shared-library/model/GradeSurface.h"

class AlignmentQV;
class CrossSectQV;
class CrossSectSurfQV;

class GradeSurfaceQV : public GradeSurface {
public:
    // The mark of an extent that no zone widened.
    static constexpr double kNoExtent = 99999999.0;

    explicit GradeSurfaceQV(Object* parent = nullptr) : GradeSurface(parent), templates_(this) {}

    void toXml(FStream& stream) const override;
    ZonesCollectionQV& GetTemplates() { return templates_; }
    const ZonesCollectionQV& GetTemplates() const { return templates_; }
    // The alignment the grade surface names, or null.
    AlignmentQV* GetAlignment() const;

    void ComputeSectionExtents(double station, int mode);
    double GetMinOffset() const { return extents_[0]; }
    double GetMaxOffset() const { return extents_[1]; }
    double GetMinVertOffset() const { return extents_[2]; }
    double GetMaxVertOffset() const { return extents_[3]; }

    // The design section surface at the station, added to the alignment's section there (a new
    // section, handed out through newSection, is kept by the alignment only when addToAlignment
    // is set). Null without the alignment.
    // A section that holds a surface built so before gets that surface rebuilt, not another one.
    CrossSectSurfQV* BuildCrossSection(double station, int addToAlignment, CrossSectQV** newSection);
    void DrawTemplates(int withElevations, int facesOn);
    // The section extents at the station (ComputeSectionExtents), then each template's cross
    // section drawn into the open segment from the base elevation with the vertical scale.
    void DrawSection(double station, double baseElevation, double verticalScale, int mode);
    // Deletes the drawn geometry of every zone of every template.
    void EraseZoneGraphics();
    void CopyFrom(const GradeSurfaceQV& source);
    void SetTemplateStations(double startStation, double length);

private:
    ZonesQV* firstTemplateOfSide(int side) const;
    static CrossSectSurfQV* designSurfaceOf(CrossSectQV& section);

    ZonesCollectionQV templates_;
    double extents_[4] = {kNoExtent, -kNoExtent, kNoExtent, -kNoExtent};
};

class GradeSurfaceCollectionQV : public KeyedCollectionQV<GradeSurface> {
public:
    using KeyedCollectionQV<GradeSurface>::KeyedCollectionQV;
};

class GradeModelQV : public GradeModel {
public:
    explicit GradeModelQV(Object* parent = nullptr) : GradeModel(parent), surfaces_(this) {}

    void toXml(FStream& stream) const override;
    // The grade surfaces draw under the model's segment.
    void CreateNDCSegment(const CString& name) override {
        GradeModel::CreateNDCSegment(name);
        surfaces_.setNDCkey(getNDCkey());
    }
    GradeSurfaceCollectionQV& GetGradeSurfaces() { return surfaces_; }

private:
    GradeSurfaceCollectionQV surfaces_;
};
