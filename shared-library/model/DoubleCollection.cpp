/*
 * Compares coordinate triples within the linear tolerance and writes the coordinates that are set
 * as one line of text.
 */
#include "shared-library/model/DoubleCollection.h"

#include "shared-library/model/DoubleObject.h"
#include "shared-library/model/FStream.h"

namespace {
bool within(double a, double b, double tolerance) {
    double d = a - b;
    // Both bounds are strict: a difference equal to the tolerance is unequal, and a NaN matches
    // nothing.
    return -tolerance < d && d < tolerance;
}
} // namespace

bool DoubleCollection::operator==(const DoubleCollection& other) const {
    double tolerance = GetLinearTol();
    return Object::operator==(other) && within(northing_, other.northing_, tolerance) &&
           within(easting_, other.easting_, tolerance) && within(elevation_, other.elevation_, tolerance);
}

void DoubleCollection::toStream(FStream& stream) const {
    bool written = false;
    for (double value : {northing_, easting_, elevation_}) {
        if (!UnsetValue::isSet(value)) continue;
        // The blank goes before every value but the first one written, so skipped coordinates
        // leave no stray blanks.
        if (written) stream.write(L" ");
        DoubleObject::streamOut(value, stream);
        written = true;
    }
}
