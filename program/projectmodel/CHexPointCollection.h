#pragma once
// The HeXML points a document read, in the order they came; it owns them and deletes them from the
// last to the first.
#include "program/projectmodel/CHexPoint.h"
#include "program/projectmodel/OwnedVector.h"
#include "shared-library/model/Object.h"

#include <memory>

class CHexPointCollection : public Object {
public:
    explicit CHexPointCollection(Object* parent = nullptr) : Object(parent) {}
    CHexPointCollection(const CHexPointCollection&) = delete;
    CHexPointCollection& operator=(const CHexPointCollection&) = delete;

    // The points are read, never written back.
    void toXml(FStream&) const override {}

    // Takes the point over: 1; a null point is ignored (0).
    int Add(std::unique_ptr<CHexPoint> point) { return points_.Add(std::move(point)) ? 1 : 0; }
    int GetCount() const { return points_.GetCount(); }
    // The point at the index, or null past the end.
    CHexPoint* GetAt(int index) const { return points_.GetAt(index); }

private:
    OwnedVector<CHexPoint> points_;
};
