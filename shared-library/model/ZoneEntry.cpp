/*
 * Compares, reads and writes the station range for the derived entries, which call these helpers
 * from their own operators and XML methods.
 */
#include "shared-library/model/ZoneEntry.h"

#include "shared-library/computation/Tolerance.h"
#include "shared-library/model/ElementAttributes.h"

// Includes the Object part, so derived operators need to add only their own fields.
bool ZoneEntry::rangeEquals(const ZoneEntry& other, double tolerance) const {
    return Object::operator==(other) && dblsWithinTolerance(&staStart_, &other.staStart_, tolerance) &&
           dblsWithinTolerance(&staEnd_, &other.staEnd_, tolerance);
}

void ZoneEntry::readRange(const wchar_t* const* attrs) {
    using namespace ElementAttributes;
    readDouble(L"staStart", attrs, [this](double v) { setStaStart(v); });
    readDouble(L"staEnd", attrs, [this](double v) { setStaEnd(v); });
}

// Expects an open start tag and leaves it open for the caller's further attributes.
void ZoneEntry::writeRange(FStream& stream) const {
    using namespace ElementAttributes;
    if (hasValue_StaStart()) writeDouble(stream, L"staStart", getStaStart());
    if (hasValue_StaEnd()) writeDouble(stream, L"staEnd", getStaEnd());
}
