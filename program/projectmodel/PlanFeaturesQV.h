#pragma once
// Plan features of the project file: named groups of coordinate geometry, held in memory (not
// drawn) and written back with the design data so that a save keeps them.
#include "program/projectmodel/CoordGeomCollectionQV.h"
#include "program/projectmodel/KeyedCollectionQV.h"
#include "shared-library/model/PlanFeature.h"
#include "shared-library/model/PlanFeatures.h"
#include "shared-library/model/TypedPtrMap.h"

class PlanFeatureQV : public PlanFeature {
public:
    explicit PlanFeatureQV(Object* parent = nullptr) : PlanFeature(parent), geometries_(this) {}
    ~PlanFeatureQV() override = default;
    void toXml(FStream& stream) const override;
    CoordGeomCollectionQV& GetGeometries() { return geometries_; }

private:
    CoordGeomCollectionQV geometries_;
};

// The features of a group, by name; the group writes them.
class PlanFeatureCollectionQV : public TypedPtrMap<CString, PlanFeatureQV> {};

class PlanFeaturesQV : public PlanFeatures {
public:
    explicit PlanFeaturesQV(Object* parent = nullptr) : PlanFeatures(parent) {}
    ~PlanFeaturesQV() override = default;
    void toXml(FStream& stream) const override;
    PlanFeatureCollectionQV& GetFeatures() { return features_; }

private:
    PlanFeatureCollectionQV features_;
};
