#include "shared-library/model/Zones.h"

#include "shared-library/model/ElementAttributes.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/Zone.h"
#include "shared-library/model/ZoneHinge.h"

namespace {

// A template makes its graphics segment when its element is read.
constexpr int kZonesFlags = 0x5;
// Priorities from here on are never reached by the outward walk.
constexpr int kPriorityBound = 99999999;
constexpr double kPercent = 100.0;
constexpr int kAtStation = 1;

double widthOf(const Zone& zone, double station, int mode) {
    return mode == kAtStation ? zone.getWidthAtSta(station) : zone.getStartWidth();
}

} // namespace

Zones::Zones(Object* parent) : Object(parent), zones_(this), hinges_(this) {
    setLoadFlag(kZonesFlags);
}

Zones::~Zones() {
    zones_.DeleteContents();
    hinges_.DeleteContents();
}

void Zones::OnStartElement(const wchar_t* const* attrs) {
    using namespace ElementAttributes;
    readText(L"name", attrs, [this](const CString& v) { setName(v); });
    readText(L"desc", attrs, [this](const CString& v) { setDesc(v); });
    readEnum<EnumStateType>(L"state", attrs, [this](int v) { setState(v); });
    readEnum<EnumSideofRoadType>(L"side", attrs, [this](int v) { setSide(v); });
    if (loadNDC() && !isLoadedNDC()) CreateNDCSegment(getName());
}

void Zones::toXml(FStream& stream) const {
    using namespace ElementAttributes;
    stream.write(L"<Zones");
    if (hasValue_Side()) writeEnum<EnumSideofRoadType>(stream, L"side", getSide());
    if (hasValue_Desc()) writeText(stream, L"desc", getDesc());
    if (hasValue_Name()) writeText(stream, L"name", getName());
    if (hasValue_State()) writeEnum<EnumStateType>(stream, L"state", getState());
    stream.write(L">");
    zones_.toXml(stream);
    hinges_.toXml(stream);
    stream.write(L"</Zones>");
}

void Zones::Copy(const Zones* source) {
    if (!source || source == this) return;
    if (source->hasValue_Desc()) setDesc(source->getDesc());
    if (source->hasValue_Name()) setName(source->getName());
    if (source->hasValue_Side()) setSide(source->getSide());
    if (source->hasValue_State()) setState(source->getState());
    if (source->zones_.IsEmpty()) {
        zones_.DeleteContents();
        return;
    }
    zones_.AppendCopiesOf(source->zones_);
}

Zone* Zones::getZoneByPriority(int priority) const {
    Zone* next = nullptr;
    for (int i = 0; i < zones_.GetCount(); ++i) {
        Zone* zone = zones_.GetAt(i);
        if (!zone || !zone->hasValue_Priority()) continue;
        const int c = zone->getPriority();
        if (priority < c && c < kPriorityBound && (!next || c < next->getPriority())) next = zone;
    }
    return next;
}

Zone* Zones::getZoneByReversePriority(int priority) const {
    Zone* next = nullptr;
    for (int i = 0; i < zones_.GetCount(); ++i) {
        Zone* zone = zones_.GetAt(i);
        if (!zone || !zone->hasValue_Priority()) continue;
        const int c = zone->getPriority();
        if (0 < c && c < priority && (!next || c > next->getPriority())) next = zone;
    }
    return next;
}

double Zones::getZoneOffset(const Zone* zone, double station, int mode) const {
    if (!zone) return 0.0;
    double total = 0.0;
    for (Zone* z = getZoneByPriority(0); z; z = getZoneByPriority(z->getPriority())) {
        if (z == zone || z->getPriority() > zone->getPriority()) break;
        total += widthOf(*z, station, mode);
    }
    return total + widthOf(*zone, station, mode);
}

double Zones::getZoneVertOffset(const Zone* zone, double station, double* inner, int mode) const {
    if (!zone) return 0.0;
    double total = 0.0, slope = 0.0;
    for (Zone* z = getZoneByPriority(0); z; z = getZoneByPriority(z->getPriority())) {
        if (z->getPriority() > zone->getPriority()) break;
        const double width = widthOf(*z, station, mode);
        if (mode == kAtStation) {
            slope = z->getSlopeAtSta(station);
        } else if (z->getStartVertType() == EnumZoneVertType::kSlope) {
            slope = z->getStartVertValue();
        } else if (z->getStartVertType() == EnumZoneVertType::kVertDistance) {
            slope = width == 0 ? 0.0 : z->getStartVertValue() / width * kPercent;
        }
        // Without a type the slope of the zone before stays in force.
        if (inner) *inner = total;
        total += slope * width / kPercent;
        if (z == zone) break;
    }
    return total;
}
