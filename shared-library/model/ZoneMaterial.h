#pragma once
// The material of a zone over part of its range. It has no LandXML form: it is neither read nor
// written, and its material code has no text.
#include "shared-library/model/ZoneEntry.h"

class ZoneMaterial : public ZoneEntry {
public:
    explicit ZoneMaterial(Object* parent = nullptr);
    ZoneMaterial(const ZoneMaterial& other) : ZoneEntry(nullptr) { *this = other; }
    ZoneMaterial& operator=(const ZoneMaterial& other) = default;
    bool operator==(const ZoneMaterial& other) const;
    ~ZoneMaterial() override = default;

    void toXml(FStream& stream) const override {}

    PL_MARKED_ENUM(Material, material_)

private:
    int material_ = UnsetValue::kEnum;
};
