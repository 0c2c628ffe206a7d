#pragma once
// The LandXML point element "Start": the start point of a geometry element or an alignment.
#include "shared-library/model/PointType.h"

class Start : public PointType {
public:
    explicit Start(Object* parent = nullptr);
    Start(const Start& other) : PointType(other) {}
    Start& operator=(const Start& other) = default;
    ~Start() override = default;

    void toXml(FStream& stream) const override;
};
