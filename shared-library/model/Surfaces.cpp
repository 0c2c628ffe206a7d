/*
 * Reads the surface group's attributes at the start of its element and completes its graphics
 * segment at the end.
 */
#include "shared-library/model/Surfaces.h"

#include "shared-library/model/ElementAttributes.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/SurfVolumes.h"

Surfaces::Surfaces(Object* parent) : Object(parent) {
    setType(kSurfaces);
}

void Surfaces::OnStartElement(const wchar_t* const* attrs) {
    using namespace ElementAttributes;
    readNameDescState(*this, attrs);
    // The key test avoids creating a second segment.
    if (loadNDC() && getNDCkey() == 0) CreateNDCSegment(getName());
}

void Surfaces::OnEndElement() {
    if (loadNDC()) setNDC();
}
