/*
 * Gives geometry elements their two end points and finds their stations on the owning alignment.
 * Both points are allocated at construction and live as long as the element; setters and
 * assignment copy into them, so pointers from getStart and getEnd stay valid. Station queries
 * climb from the element to its CoordGeom and from there to the alignment, which does the
 * calculation.
 */
#include "shared-library/model/CoordGeomType.h"

#include "shared-library/model/Alignment.h"
#include "shared-library/model/AlignmentStation.h"
#include "shared-library/model/CoordGeom.h"
#include "shared-library/model/End.h"
#include "shared-library/model/Start.h"
#include "shared-library/model/UnsetValue.h"

CoordGeomType::CoordGeomType(Object* parent) : Object(parent), start_(new Start(this)), end_(new End(this)) {}

CoordGeomType::CoordGeomType(const CoordGeomType& other)
    : Object(other), start_(new Start(this)), end_(new End(this)) {
    *this = other;
}

CoordGeomType& CoordGeomType::operator=(const CoordGeomType& other) {
    if (this == &other) return *this;
    Object::operator=(other);
    *start_ = *other.start_;
    *end_ = *other.end_;
    return *this;
}

bool CoordGeomType::operator==(const CoordGeomType& other) const {
    return Object::operator==(other) && *start_ == *other.start_ && *end_ == *other.end_;
}

CoordGeomType::~CoordGeomType() {
    delete start_;
    delete end_;
}

// The base knows no length and answers with the unset marker; derived elements override this.
double CoordGeomType::getLength() {
    return UnsetValue::kDouble;
}

void CoordGeomType::setStart(const Start* point) {
    if (point) *start_ = *point;
}

void CoordGeomType::setEnd(const End* point) {
    if (point) *end_ = *point;
}

// Returns 0 and leaves the station untouched when there is no parent, no station to fill or no
// alignment. Otherwise the internal station is stored together with what the station equations
// make of it.
int CoordGeomType::GetStartStation(AlignmentStation* station) {
    if (!getParent() || !station) return 0;
    Alignment* alignment = GetAlignmentFromParent();
    if (!alignment) return 0;
    const double internal = alignment->GetInternalStartSta_Element(this);
    station->SetStation(internal, alignment->ApplyStationEquations(internal, 0, nullptr));
    return 1;
}

int CoordGeomType::GetEndStation(AlignmentStation* station) {
    if (!getParent() || !station) return 0;
    Alignment* alignment = GetAlignmentFromParent();
    if (!alignment) return 0;
    const double internal = alignment->GetInternalEndSta_Element(this);
    station->SetStation(internal, alignment->ApplyStationEquations(internal, 0, nullptr));
    return 1;
}

Alignment* CoordGeomType::GetAlignmentFromParent() const {
    Object* parent = getParent();
    // The base CoordGeom answers null here too, so stations need a parent whose class overrides
    // GetAlignmentFromParent.
    if (!parent || parent->getType() != kCoordGeom) return nullptr;
    auto* geometry = dynamic_cast<CoordGeom*>(parent);
    return geometry ? geometry->GetAlignmentFromParent() : nullptr;
}

Pnt CoordGeomType::pntOf(const PointType* point) {
    Pnt pnt;
    if (point) point->getPnt(pnt);
    return pnt;
}
