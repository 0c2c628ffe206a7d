/*
 * Keeps points by plain pointer: once Add() returns 1 the destructor deletes the point, so the
 * caller must not. GetAt() also gives null for negative indexes.
 */
#include "program/projectmodel/CHexPointCollection.h"

#include "program/projectmodel/CHexPoint.h"

CHexPointCollection::~CHexPointCollection() {
    for (auto it = points_.rbegin(); it != points_.rend(); ++it)
        delete *it;
}

int CHexPointCollection::Add(CHexPoint* point) {
    if (!point) return 0;
    points_.push_back(point);
    return 1;
}

CHexPoint* CHexPointCollection::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? points_[size_t(index)] : nullptr;
}
