#pragma once
// The HeXML points a document read, in the order they came; it owns them.
#include "shared-library/model/Object.h"

#include <vector>

class CHexPoint;

class CHexPointCollection : public Object {
public:
    explicit CHexPointCollection(Object* parent = nullptr) : Object(parent) {}
    CHexPointCollection(const CHexPointCollection&) = delete;
    CHexPointCollection& operator=(const CHexPointCollection&) = delete;
    // Deletes the points from the last to the first.
    ~CHexPointCollection() override;

    // The points are read, never written back.
    void toXml(FStream&) const override {}

    // Takes the point over: 1; a null point is ignored (0).
    int Add(CHexPoint* point);
    int GetCount() const { return int(points_.size()); }
    // The point at the index, or null past the end.
    CHexPoint* GetAt(int index) const;

private:
    std::vector<CHexPoint*> points_;
};
