#include "program/projectmodel/Alignments.h"

#include "shared-library/model/ElementAttributes.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/FStream.h"

Alignments::Alignments(Object* parent) : Object(parent) {
    setLoadFlag(0x805);
}

void Alignments::OnStartElement(const wchar_t* const* attrs) {
    ElementAttributes::readNameDescState(*this, attrs);
    if (loadNDC() && !isLoadedNDC()) CreateSegment(getName());
}

void Alignments::OnLoaded() {
    if (loadNDC()) setNDC();
}

void Alignments::toXml(FStream& stream) const {
    stream.write(L"<Alignments");
    if (hasValue_Desc()) ElementAttributes::writeText(stream, L"desc", getDesc());
    if (hasValue_Name()) ElementAttributes::writeText(stream, L"name", getName());
    if (hasValue_State()) ElementAttributes::writeEnum<EnumStateType>(stream, L"state", getState());
    stream.write(L">");
    alignments_.toXml(stream);
    features_.toXml(stream);
    stream.write(L"</Alignments>");
}
