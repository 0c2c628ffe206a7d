/*
 * Writes a face list with its optional attributes and reads those attributes back; the faces
 * themselves are written by the collection.
 */
#include "shared-library/model/Faces.h"

#include "shared-library/model/ElementAttributes.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/LXF.h"

namespace {
// Not shown and not loaded into the graphics: the surface library draws the faces.
constexpr int kFacesFlags = 0x4;
} // namespace

Faces::Faces(Object* parent) : Object(parent) {
    setLoadFlag(kFacesFlags);
}

void Faces::toXml(FStream& stream) const {
    using namespace ElementAttributes;
    stream.write(L"<Faces");
    // An attribute without a value is left out, not written empty.
    if (hasValue_Name()) writeText(stream, L"name", getName());
    if (hasValue_Desc()) writeText(stream, L"desc", getDesc());
    if (hasValue_State()) writeEnum<EnumStateType>(stream, L"state", getState());
    stream.write(L">");
    // Even an empty list gives an opening and a closing tag.
    faces_.toXml(stream);
    stream.write(L"</Faces>");
}

void Faces::OnStartElement(const wchar_t* const* attrs) {
    using namespace ElementAttributes;
    // An absent attribute calls no setter, so the earlier value stays.
    readNameDescState(*this, attrs);
}
