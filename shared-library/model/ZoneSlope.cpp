#include "shared-library/model/ZoneSlope.h"

#include "shared-library/computation/Tolerance.h"
#include "shared-library/model/ElementAttributes.h"
#include "shared-library/model/Enumerations.h"

namespace {
constexpr int kZoneSlopeFlags = 0x4;
// Slope entries compare at this whatever the project's units.
constexpr double kSlopeTolerance = 1e-6;
} // namespace

ZoneSlope::ZoneSlope(Object* parent) : ZoneEntry(parent) {
    setLoadFlag(kZoneSlopeFlags);
}

bool ZoneSlope::operator==(const ZoneSlope& other) const {
    const double t = kSlopeTolerance;
    return rangeEquals(other, t) && dblsWithinTolerance(&startVertValue_, &other.startVertValue_, t) &&
           dblsWithinTolerance(&endVertValue_, &other.endVertValue_, t) &&
           dblsWithinTolerance(&parabolicStartStation_, &other.parabolicStartStation_, t) &&
           dblsWithinTolerance(&parabolicEndStation_, &other.parabolicEndStation_, t) &&
           startVertType_ == other.startVertType_ && endVertType_ == other.endVertType_;
}

void ZoneSlope::GetSlopeTypes(int* startType, int* endType) const {
    int start = startVertType_, end = endVertType_;
    if (!hasValue_StartVertType()) {
        if (hasValue_EndVertType())
            start = end;
        else
            start = end = EnumZoneVertType::kSlope;
    }
    if (startType) *startType = start;
    if (endType) *endType = end;
}

void ZoneSlope::OnStartElement(const wchar_t* const* attrs) {
    using namespace ElementAttributes;
    readRange(attrs);
    readDouble(L"startVertValue", attrs, [this](double v) { setStartVertValue(v); });
    readDouble(L"parabolicStartStation", attrs, [this](double v) { setParabolicStartStation(v); });
    readDouble(L"parabolicEndStation", attrs, [this](double v) { setParabolicEndStation(v); });
    readDouble(L"endVertValue", attrs, [this](double v) { setEndVertValue(v); });
    readEnum<EnumZoneVertType>(L"startVertType", attrs, [this](int v) { setStartVertType(v); });
    readEnum<EnumZoneVertType>(L"endVertType", attrs, [this](int v) { setEndVertType(v); });
}

void ZoneSlope::toXml(FStream& stream) const {
    using namespace ElementAttributes;
    stream.write(L"<ZoneSlope");
    writeRange(stream);
    if (hasValue_StartVertValue()) writeDouble(stream, L"startVertValue", getStartVertValue());
    if (hasValue_EndVertValue()) writeDouble(stream, L"endVertValue", getEndVertValue());
    if (hasValue_ParabolicStartStation())
        writeDouble(stream, L"parabolicStartStation", getParabolicStartStation());
    if (hasValue_ParabolicEndStation()) writeDouble(stream, L"parabolicEndStation", getParabolicEndStation());
    if (hasValue_StartVertType()) writeEnum<EnumZoneVertType>(stream, L"startVertType", getStartVertType());
    if (hasValue_EndVertType()) writeEnum<EnumZoneVertType>(stream, L"endVertType", getEndVertType());
    stream.write(L"></ZoneSlope>");
}
