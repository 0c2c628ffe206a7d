/*
 * Builds a point group with its own feature collection and records the table path it is given.
 */
#include "shared-library/model/CgPoints.h"

#include "shared-library/model/FeatureCollection.h"

CgPoints::CgPoints(Object* parent) : Object(parent), features_(std::make_unique<FeatureCollection>()) {
    setType(kCgPoints);
}

// Defined here, where FeatureCollection is complete, as the unique_ptr needs to delete it.
CgPoints::~CgPoints() = default;

void CgPoints::setDatabase(CString path) {
    database_ = std::move(path);
    hasDatabase_ = true;
}
