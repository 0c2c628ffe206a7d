#include "shared-library/model/ZoneWidth.h"

#include "shared-library/computation/Tolerance.h"
#include "shared-library/model/ElementAttributes.h"

namespace {
// Entries make no graphics segment of their own.
constexpr int kZoneWidthFlags = 0x4;
} // namespace

ZoneWidth::ZoneWidth(Object* parent) : ZoneEntry(parent) {
    setLoadFlag(kZoneWidthFlags);
}

bool ZoneWidth::operator==(const ZoneWidth& other) const {
    const double t = GetLinearTol();
    return rangeEquals(other, t) && dblsWithinTolerance(&startWidth_, &other.startWidth_, t) &&
           dblsWithinTolerance(&endWidth_, &other.endWidth_, t);
}

void ZoneWidth::OnStartElement(const wchar_t* const* attrs) {
    using namespace ElementAttributes;
    readRange(attrs);
    readDouble(L"startWidth", attrs, [this](double v) { setStartWidth(v); });
    readDouble(L"endWidth", attrs, [this](double v) { setEndWidth(v); });
}

void ZoneWidth::toXml(FStream& stream) const {
    using namespace ElementAttributes;
    stream.write(L"<ZoneWidth");
    writeRange(stream);
    if (hasValue_StartWidth()) writeDouble(stream, L"startWidth", getStartWidth());
    if (hasValue_EndWidth()) writeDouble(stream, L"endWidth", getEndWidth());
    stream.write(L"></ZoneWidth>");
}
