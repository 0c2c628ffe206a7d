#pragma once
// The LandXML point element "PI": the point of intersection of a curve or spiral.
#include "shared-library/model/PointType.h"

class POI : public PointType {
public:
    explicit POI(Object* parent = nullptr);
    POI(const POI& other) : PointType(other) {}
    POI& operator=(const POI& other) = default;
    ~POI() override = default;

    void toXml(FStream& stream) const override;
};
