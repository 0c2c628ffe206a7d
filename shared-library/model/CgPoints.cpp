#include "shared-library/model/CgPoints.h"

#include "shared-library/model/FeatureCollection.h"

CgPoints::CgPoints(Object* parent) : Object(parent), features_(std::make_unique<FeatureCollection>()) {
    setType(kCgPoints);
}

CgPoints::~CgPoints() = default;

void CgPoints::setDesc(CString value) {
    desc_ = std::move(value);
    hasDesc_ = true;
}

void CgPoints::setName(CString value) {
    name_ = std::move(value);
    hasName_ = true;
}

void CgPoints::setState(int value) {
    state_ = value;
    hasState_ = true;
}

void CgPoints::setCode(CString value) {
    code_ = std::move(value);
    hasCode_ = true;
}

void CgPoints::setZoneNumber(UINT value) {
    zoneNumber_ = value;
    hasZoneNumber_ = true;
}

void CgPoints::setDTMAttribute(int value) {
    dtmAttribute_ = value;
    hasDTMAttribute_ = true;
}

void CgPoints::setDatabase(CString path) {
    database_ = std::move(path);
    hasDatabase_ = true;
}
