#pragma once
// The LandXML point element "End": the end point of a horizontal geometry element.
#include "shared-library/model/PointType.h"

class End : public PointType {
public:
    explicit End(Object* parent = nullptr);
    End(const End& other) : PointType(other) {}
    End& operator=(const End& other) = default;
    ~End() override = default;

    void toXml(FStream& stream) const override;
};
