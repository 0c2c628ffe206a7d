/*
 * Builds the alignment's child objects and reads its own attributes from a start tag. The start
 * point is made with the object, while the three collections stay null until their accessor is
 * first called. All four are raw pointers that the destructor deletes, so callers must not delete
 * what the accessors hand out.
 */
#include "shared-library/model/Alignment.h"

#include "shared-library/model/CoordGeomType.h"
#include "shared-library/model/ElementAttributes.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/FeatureCollection.h"
#include "shared-library/model/StaEquationCollection.h"
#include "shared-library/model/Start.h"
#include "shared-library/model/SuperelevationCollection.h"
#include "shared-library/model/UnsetValue.h"

Alignment::Alignment(Object* parent) : Object(parent), start_(new Start(this)) {
    setType(kAlignment);
    setLoadFlag(0x805);
}

Alignment::~Alignment() {
    delete start_;
    delete staEquations_;
    delete superelevation_;
    delete features_;
}

double Alignment::ApplyStationEquations(double internal, int mode, StaEquation* leaveOut) {
    // Without a collection the station comes back unchanged, and asking does not create one.
    if (!staEquations_) return internal;
    return staEquations_->ApplyStationEquations(internal, mode, leaveOut);
}

Start* Alignment::getStart() {
    if (!start_) start_ = new Start(this);
    // A position with just one of its coordinates counts as none: both are then overwritten below.
    if (start_->hasValue_Northing() && start_->hasValue_Easting()) return start_;
    double northing = 0.0;
    double easting = 0.0;
    // With no elements, or a null first one, the start becomes 0, 0.
    if (GetElementCount() >= 1) {
        if (CoordGeomType* first = GetElementByIdx(0)) {
            northing = first->getStart()->getNorthing();
            easting = first->getStart()->getEasting();
        }
    }
    // The filled-in position is stored, so GetStartPoint shows it too from here on.
    start_->setNorthing(northing);
    start_->setEasting(easting);
    return start_;
}

void Alignment::setStart(const Start* point) {
    if (!start_) start_ = new Start(this);
    start_->setNorthing(point ? point->getNorthing() : UnsetValue::kDouble);
    start_->setEasting(point ? point->getEasting() : UnsetValue::kDouble);
}

StaEquationCollection* Alignment::staequation() {
    if (!staEquations_) staEquations_ = new StaEquationCollection(this);
    return staEquations_;
}

SuperelevationCollection& Alignment::Superelevation() {
    if (!superelevation_) superelevation_ = new SuperelevationCollection(this);
    return *superelevation_;
}

FeatureCollection& Alignment::Feature() {
    if (!features_) features_ = new FeatureCollection();
    return *features_;
}

void Alignment::OnStartElement(const wchar_t* const* attrs) {
    ElementAttributes::readNameDescState(*this, attrs);
    ElementAttributes::readFiniteDouble(L"staStart", attrs, [this](double v) { setStaStart(v); });
    // Comes after the attributes are read because the segment is created under the name; a key
    // other than 0 skips the creation.
    if (loadNDC() && getNDCkey() == 0) {
        CreateNDCSegment(getName());
        setVisible();
    }
}
