/*
 * Reads a profile's attributes, gives the profile a graphics segment and writes it back as XML.
 * The attributes are filled before the segment is made, because the segment takes the profile's
 * name; its key then goes to both child collections.
 */
#include "program/projectmodel/Profile.h"

#include "shared-library/model/ElementAttributes.h"
#include "shared-library/model/FStream.h"

Profile::Profile(Object* parent) : Object(parent), surfaces_(this), alignments_(this) {
    setType(kProfile);
}

void Profile::OnStartElement(const wchar_t* const* attrs) {
    ElementAttributes::readNameDescState(*this, attrs);
    ElementAttributes::readDouble(L"staStart", attrs, [&](double value) { setStaStart(value); });
    // A key already present is kept, so a repeated start element makes no second segment.
    if (loadNDC() && getNDCkey() == 0) CreateSegment(getName());
}

void Profile::CreateSegment(const CString& name) {
    CreateNDCSegment(name);
    // When no segment came about, the collections keep the keys they had.
    if (getNDCkey() == 0) return;
    for (Object* collection : {static_cast<Object*>(&alignments_), static_cast<Object*>(&surfaces_)}) {
        collection->setNDCkey(getNDCkey());
        collection->setNDC();
    }
}

void Profile::toXml(FStream& stream) const {
    stream.write(L"<Profile");
    if (hasValue_Desc()) ElementAttributes::writeText(stream, L"desc", getDesc());
    if (hasValue_Name()) ElementAttributes::writeText(stream, L"name", getName());
    if (hasValue_StaStart()) ElementAttributes::writeDouble(stream, L"staStart", getStaStart());
    if (hasValue_State()) ElementAttributes::writeEnum<EnumStateType>(stream, L"state", getState());
    stream.write(L">");
    surfaces_.toXml(stream);
    alignments_.toXml(stream);
    stream.write(L"</Profile>");
}
