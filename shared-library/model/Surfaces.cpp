#include "shared-library/model/Surfaces.h"

#include "shared-library/model/ElementAttributes.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/SurfVolumes.h"

Surfaces::Surfaces(Object* parent) : Object(parent) {
    setType(kSurfaces);
}

void Surfaces::OnStartElement(const wchar_t* const* attrs) {
    using namespace ElementAttributes;
    readText(L"name", attrs, [this](const CString& v) { setName(v); });
    readText(L"desc", attrs, [this](const CString& v) { setDesc(v); });
    readEnum<EnumStateType>(L"state", attrs, [this](int v) { setState(v); });
    if (loadNDC() && getNDCkey() == 0) CreateNDCSegment(getName());
}

void Surfaces::OnEndElement() {
    if (loadNDC()) setNDC();
}
