#pragma once
// What the entries of a zone share: the station range over which they apply, on the stations of
// the zone's alignment.
#include "shared-library/model/MarkedAttribute.h"

class ZoneEntry : public Object {
public:
    explicit ZoneEntry(Object* parent) : Object(parent) {}
    ZoneEntry(const ZoneEntry& other) = default;
    ZoneEntry& operator=(const ZoneEntry& other) = default;

    PL_MARKED_NUMBER(StaStart, staStart_)
    PL_MARKED_NUMBER(StaEnd, staEnd_)

    // Whether the station lies inside the range, its ends included.
    bool covers(double station) const { return staStart_ <= station && station <= staEnd_; }

protected:
    bool rangeEquals(const ZoneEntry& other, double tolerance) const;
    void readRange(const wchar_t* const* attrs);
    void writeRange(FStream& stream) const;

private:
    double staStart_ = UnsetValue::kDouble;
    double staEnd_ = UnsetValue::kDouble;
};
