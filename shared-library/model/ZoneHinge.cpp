/*
 * Stores a hinge's type and the priority of its zone on top of the range from ZoneEntry, and
 * carries them to and from XML attributes. The zone is held as a number, not as a pointer, so
 * nothing here looks it up.
 */
#include "shared-library/model/ZoneHinge.h"

#include "shared-library/computation/Tolerance.h"
#include "shared-library/model/ElementAttributes.h"
#include "shared-library/model/Enumerations.h"

namespace {
constexpr int kZoneHingeFlags = 0x4;
} // namespace

ZoneHinge::ZoneHinge(Object* parent) : ZoneEntry(parent) {
    setLoadFlag(kZoneHingeFlags);
}

// Only the stations get a tolerance; the type and the priority reference are integers and must
// match exactly.
bool ZoneHinge::operator==(const ZoneHinge& other) const {
    return rangeEquals(other, GetLinearTol()) && hingeType_ == other.hingeType_ &&
           zonePriorityRef_ == other.zonePriorityRef_;
}

void ZoneHinge::OnStartElement(const wchar_t* const* attrs) {
    using namespace ElementAttributes;
    readRange(attrs);
    readEnum<EnumZoneHingeType>(L"hingeType", attrs, [this](int v) { setHingeType(v); });
    MarkedAttribute::readInteger(L"zonePriorityRef", attrs, [this](int v) { setZonePriorityRef(v); });
}

void ZoneHinge::toXml(FStream& stream) const {
    using namespace ElementAttributes;
    stream.write(L"<ZoneHinge");
    writeRange(stream);
    if (hasValue_HingeType()) writeEnum<EnumZoneHingeType>(stream, L"hingeType", getHingeType());
    // Priority reference 0 names the innermost zone and must survive a round trip.
    if (hasValue_ZonePriorityRef()) writeInteger(stream, L"zonePriorityRef", getZonePriorityRef());
    // Closes the start tag and the element at once, so new attributes belong above this write.
    stream.write(L"></ZoneHinge>");
}
