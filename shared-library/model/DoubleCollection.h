/*
 * Holds three doubles in which absence is a marker value, not a separate flag, so testing,
 * resetting and writing a coordinate all turn on the number itself.
 */
#pragma once
// A point element's coordinate triple: northing, easting, elevation; -99999999.0 is absent.
#include "shared-library/model/Object.h"
#include "shared-library/model/UnsetValue.h"

class DoubleCollection : public Object {
public:
    explicit DoubleCollection(Object* parent = nullptr) : Object(parent) {}
    // The copy starts without a parent, then goes through assignment, which copies the three
    // numbers and runs Object's own assignment too.
    DoubleCollection(const DoubleCollection& other) : Object(nullptr) { *this = other; }
    DoubleCollection& operator=(const DoubleCollection& other) = default;
    bool operator==(const DoubleCollection& other) const;

    double getNorthing() const { return northing_; }
    void setNorthing(double v) { northing_ = v; }
    bool hasValue_Northing() const { return UnsetValue::isSet(northing_); }
    // Resetting stores the marker; calling setNorthing with that same number has the same effect.
    void resetValue_Northing() { northing_ = UnsetValue::kDouble; }
    double getEasting() const { return easting_; }
    void setEasting(double v) { easting_ = v; }
    bool hasValue_Easting() const { return UnsetValue::isSet(easting_); }
    void resetValue_Easting() { easting_ = UnsetValue::kDouble; }
    double getElevation() const { return elevation_; }
    void setElevation(double v) { elevation_ = v; }
    bool hasValue_Elevation() const { return UnsetValue::isSet(elevation_); }
    void resetValue_Elevation() { elevation_ = UnsetValue::kDouble; }

    // The owner writes the element around the coordinate text.
    void toXml(FStream& stream) const override {}
    // The present coordinates, separated by single blanks.
    virtual void toStream(FStream& stream) const;

private:
    // A new triple starts with all three coordinates absent, so toStream writes nothing until one
    // is set.
    double northing_ = UnsetValue::kDouble;
    double easting_ = UnsetValue::kDouble;
    double elevation_ = UnsetValue::kDouble;
};
