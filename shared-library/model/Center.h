#pragma once
// The LandXML point element "Center": the centre of a curve or parcel.
#include "shared-library/model/PointType.h"

class Center : public PointType {
public:
    explicit Center(Object* parent = nullptr);
    Center(const Center& other) : PointType(other) {}
    Center& operator=(const Center& other) = default;
    ~Center() override = default;

    void toXml(FStream& stream) const override;
};
