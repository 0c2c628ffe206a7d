/*
 * Reads the name, description and state of an alignment's cross section set, opens its graphics
 * segment if needed, and marks it built and visible once the element ends.
 */
#include "shared-library/model/CrossSects.h"

#include "shared-library/model/ElementAttributes.h"
#include "shared-library/model/Enumerations.h"

CrossSects::CrossSects(Object* parent) : Object(parent) {
    setType(kCrossSects);
}

void CrossSects::OnStartElement(const wchar_t* const* attrs) {
    using namespace ElementAttributes;
    readNameDescState(*this, attrs);
    if (loadNDC() && getNDCkey() == 0) CreateNDCSegment(getName());
}

void CrossSects::OnEndElement() {
    if (loadCache()) setCache();
    if (!loadNDC()) return;
    setNDC();
    setVisible();
}
