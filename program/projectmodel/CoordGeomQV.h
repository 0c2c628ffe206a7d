#pragma once
// The project's coordinate geometry: an element list that knows the alignment holding it.
#include "shared-library/model/CoordGeom.h"

class CoordGeomQV : public CoordGeom {
public:
    explicit CoordGeomQV(Object* parent = nullptr) : CoordGeom(parent) {}
    // The alignment above the collection that holds this list, or null.
    Alignment* GetAlignmentFromParent() const override;
};
