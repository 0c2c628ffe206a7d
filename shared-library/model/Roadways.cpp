/*
 * Gives a road group its display segment, writes the group with its roads nested inside, and
 * deletes those roads when the group goes.
 */
#include "shared-library/model/Roadways.h"

#include "shared-library/model/AttributeWriter.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/FStream.h"
#include "shared-library/model/Roadway.h"

namespace {
constexpr int kRoadwaysFlags = 0x5;
} // namespace

Roadways::Roadways(Object* parent) : Object(parent) {
    setLoadFlag(kRoadwaysFlags);
}

Roadways::~Roadways() {
    // The group owns its roads, so a road still in the map must not be deleted elsewhere.
    roads_.DeleteContents();
}

void Roadways::OnStartElement(const wchar_t* const*) {
    if (loadNDC() && getNDCkey() == 0) CreateNDCSegment(getName());
}

void Roadways::toXml(FStream& stream) const {
    using namespace AttributeWriter;
    stream.write(L"<Roadways");
    if (hasValue_Name()) writeText(stream, L"name", getName());
    if (hasValue_Desc()) writeText(stream, L"desc", getDesc());
    if (hasValue_State()) writeEnum<EnumStateType>(stream, L"state", getState());
    stream.write(L">");
    // The roads must go out before the closing tag to stay children of the group.
    roads_.toXml(stream);
    stream.write(L"</Roadways>");
}
