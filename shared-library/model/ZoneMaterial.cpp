#include "shared-library/model/ZoneMaterial.h"

namespace {
constexpr int kZoneMaterialFlags = 0x4;
} // namespace

ZoneMaterial::ZoneMaterial(Object* parent) : ZoneEntry(parent) {
    setLoadFlag(kZoneMaterialFlags);
}

bool ZoneMaterial::operator==(const ZoneMaterial& other) const {
    return rangeEquals(other, GetLinearTol()) && material_ == other.material_;
}
