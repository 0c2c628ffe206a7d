#include "program/projectmodel/AlignmentCrossSects.h"

#include "program/projectmodel/CrossSectsQV.h"

namespace {
AlignmentCrossSects::Factory& factory() {
    static AlignmentCrossSects::Factory installed;
    return installed;
}
} // namespace

std::unique_ptr<AlignmentCrossSects> AlignmentCrossSects::Make(Object* parent) {
    std::unique_ptr<AlignmentCrossSects> made = factory() ? factory()(parent) : nullptr;
    return made ? std::move(made) : std::make_unique<CrossSectsQV>(parent);
}

void AlignmentCrossSects::InstallFactory(Factory made) {
    factory() = std::move(made);
}
