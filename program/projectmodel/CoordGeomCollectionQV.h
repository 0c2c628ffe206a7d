#pragma once
// The coordinate-geometry lists of an alignment; the first is its geometry.
#include "shared-library/model/CoordGeom.h"
#include "shared-library/model/Object.h"
#include "shared-library/model/TypedPtrList.h"

class CoordGeomCollectionQV : public Object {
public:
    explicit CoordGeomCollectionQV(Object* parent = nullptr) : Object(parent) {
        setType(kCoordgeomCollection);
    }
    CoordGeomCollectionQV(const CoordGeomCollectionQV&) = delete;
    CoordGeomCollectionQV& operator=(const CoordGeomCollectionQV&) = delete;
    ~CoordGeomCollectionQV() override = default;

    void toXml(FStream& stream) const override { lists_.toXml(stream); }
    // Deletes every list.
    void RemoveAll() { lists_.DeleteContents(); }
    // The first list, made empty when there is none.
    CoordGeom* GetFirst();
    // The first list, or null; makes nothing.
    CoordGeom* Head() const { return lists_.GetAt(0); }
    // Takes over a list.
    void Add(CoordGeom* geometry);
    int GetCount() const { return lists_.GetCount(); }

private:
    TypedPtrList<CoordGeom> lists_;
};
