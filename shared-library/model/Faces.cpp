#include "shared-library/model/Faces.h"

#include "shared-library/model/ElementAttributes.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/LXF.h"

#include <climits>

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
    if (hasValue_Name()) writeText(stream, L"name", getName());
    if (hasValue_Desc()) writeText(stream, L"desc", getDesc());
    if (hasValue_State()) writeEnum<EnumStateType>(stream, L"state", getState());
    stream.write(L">");
    faces_.toXml(stream);
    stream.write(L"</Faces>");
}

void Faces::OnStartElement(const wchar_t* const* attrs) {
    using namespace ElementAttributes;
    readNameDescState(*this, attrs);
}

int Faces::FListStart() {
    walk_ = 0;
    return faces_.IsEmpty() ? 0 : 1;
}

int Faces::GetNextFList(int* id1, int* id2, int* id3, int* id4) {
    if (walk_ >= faces_.GetCount()) return 0;
    const LXF* face = faces_.GetAt(walk_++);
    if (!face || face->GetSize() < 3) {
        // The walk ends here, even when faces follow.
        walk_ = INT_MAX;
        return 0;
    }
    if (id1) *id1 = face->GetAt(0);
    if (id2) *id2 = face->GetAt(1);
    if (id3) *id3 = face->GetAt(2);
    if (id4 && face->GetSize() > 3) *id4 = face->GetAt(3);
    return 1;
}
