#include "program/projectmodel/CoordGeomCollectionQV.h"

#include "program/projectmodel/CoordGeomQV.h"

CoordGeom* CoordGeomCollectionQV::GetFirst() {
    if (lists_.IsEmpty()) lists_.AddTail(new CoordGeomQV(this));
    return lists_.GetAt(0);
}

void CoordGeomCollectionQV::Add(CoordGeom* geometry) {
    if (!geometry) return;
    geometry->setParent(this);
    lists_.AddTail(geometry);
}
