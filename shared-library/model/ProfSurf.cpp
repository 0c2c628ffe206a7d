/*
 * Links a profile surface to its display segment while it is read and writes it back as XML: the
 * start tag makes the segment and takes the attributes, the end tag finishes the graphics work,
 * and neither touches graphics when loadNDC() is false.
 */
#include "shared-library/model/ProfSurf.h"

#include "shared-library/model/ElementAttributes.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/PntList2D.h"

ProfSurf::ProfSurf(Object* parent) : Object(parent) {
    setType(kProfSurf);
}

void ProfSurf::OnStartElement(const wchar_t* const* attrs) {
    using namespace ElementAttributes;
    // A nonzero key means a segment already exists, so no second one is made.
    if (loadNDC() && getNDCkey() == 0) CreateNDCSegment(getName());
    readNameDescState(*this, attrs);
}

void ProfSurf::OnEndElement(const wchar_t*) {
    if (!loadNDC()) return;
    setCache();
    setNDC();
}

void ProfSurf::toXml(FStream& stream) const {
    using namespace ElementAttributes;
    stream.write(L"<ProfSurf");
    if (hasValue_Name()) writeText(stream, L"name", getName());
    if (hasValue_Desc()) writeText(stream, L"desc", getDesc());
    if (hasValue_State()) writeEnum<EnumStateType>(stream, L"state", getState());
    stream.write(L">");
    lines_.toXml(stream);
    features_.toXml(stream);
    stream.write(L"</ProfSurf>");
}
