/*
 * Gives a road its display segment when its start tag arrives and writes it back as an element
 * without children.
 */
#include "shared-library/model/Roadway.h"

#include "shared-library/model/AttributeWriter.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/FStream.h"

namespace {
constexpr int kRoadwayFlags = 0x5;
} // namespace

Roadway::Roadway(Object* parent) : Object(parent) {
    setLoadFlag(kRoadwayFlags);
}

void Roadway::OnStartElement(const wchar_t* const*) {
    // The segment is made once, while the key is still 0, and only if graphics are loaded.
    if (loadNDC() && getNDCkey() == 0) CreateNDCSegment(getName());
}

void Roadway::toXml(FStream& stream) const {
    using namespace AttributeWriter;
    stream.write(L"<Roadway");
    if (hasValue_Name()) writeText(stream, L"name", getName());
    // Both stations start out as UnsetValue::kDouble, a marker that must not reach the output as a
    // number.
    if (hasValue_StaStart()) writeDouble(stream, L"staStart", getStaStart());
    if (hasValue_StaEnd()) writeDouble(stream, L"staEnd", getStaEnd());
    if (hasValue_Desc()) writeText(stream, L"desc", getDesc());
    if (hasValue_State()) writeEnum<EnumStateType>(stream, L"state", getState());
    stream.write(L"></Roadway>");
}
