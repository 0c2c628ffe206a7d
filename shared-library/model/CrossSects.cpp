#include "shared-library/model/CrossSects.h"

#include "shared-library/model/ElementAttributes.h"
#include "shared-library/model/Enumerations.h"

CrossSects::CrossSects(Object* parent) : Object(parent) {
    setType(kCrossSects);
}

void CrossSects::OnStartElement(const wchar_t* const* attrs) {
    using namespace ElementAttributes;
    readText(L"name", attrs, [this](const CString& v) { setName(v); });
    readText(L"desc", attrs, [this](const CString& v) { setDesc(v); });
    readEnum<EnumStateType>(L"state", attrs, [this](int v) { setState(v); });
    if (loadNDC() && getNDCkey() == 0) CreateNDCSegment(getName());
}

void CrossSects::OnEndElement() {
    if (loadCache()) setCache();
    if (!loadNDC()) return;
    setNDC();
    setVisible();
}
