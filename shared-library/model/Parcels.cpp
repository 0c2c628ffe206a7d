/*
 * Reads a parcel group's name, description and state, then makes its graphics segment under that
 * name if one is wanted and none exists.
 */
#include "shared-library/model/Parcels.h"

#include "shared-library/model/Enumerations.h"

Parcels::Parcels(Object* parent) : Object(parent) {
    setType(kParcels);
}

void Parcels::OnStartElement(const wchar_t* const* attrs) {
    CString text;
    if (xmlGetAttr(text, L"name", attrs)) setName(text);
    if (xmlGetAttr(text, L"desc", attrs)) setDesc(text);
    // A negative parse result is not stored, so the earlier state stays.
    if (xmlGetAttr(text, L"state", attrs))
        if (const int state = EnumStateType::parseString(text); state >= 0) setState(state);
    if (loadNDC() && getNDCkey() == 0) CreateNDCSegment(getName());
}
