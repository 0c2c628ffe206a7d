/*
 * Sets the load flag and makes the graphics segment at the start element.
 */
#include "shared-library/model/PlanFeatureBase.h"

namespace {
// Load a graphics segment; not visible.
constexpr int kPlanFeatureFlags = 0x5;
} // namespace

PlanFeatureBase::PlanFeatureBase(Object* parent) : Object(parent) {
    setLoadFlag(kPlanFeatureFlags);
}

void PlanFeatureBase::OnStartElement(const wchar_t* const* attrs) {
    // The segment takes the name held now, so setName has to come first.
    if (loadNDC() && getNDCkey() == 0) CreateNDCSegment(getName());
}
