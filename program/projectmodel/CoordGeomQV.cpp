#include "program/projectmodel/CoordGeomQV.h"

#include "shared-library/model/Alignment.h"

Alignment* CoordGeomQV::GetAlignmentFromParent() const {
    for (Object* up = getParent(); up; up = up->getParent())
        if (auto* alignment = dynamic_cast<Alignment*>(up)) return alignment;
    return nullptr;
}
