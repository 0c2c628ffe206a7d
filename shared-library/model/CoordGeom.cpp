/*
 * Holds the geometry elements of an alignment, writes them as XML and sums their lengths. On
 * loading, the start handler reads the attributes and opens a graphics segment if one is wanted,
 * and the end handler marks the finished element. The list belongs to this object from
 * construction to destruction, and copying leaves it out.
 */
#include "shared-library/model/CoordGeom.h"

#include "shared-library/model/AttributeWriter.h"
#include "shared-library/model/CoordGeomType.h"
#include "shared-library/model/ElementAttributes.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/FStream.h"

CoordGeom::CoordGeom(Object* parent) : Object(parent), list_(new ObjectCollection) {
    setType(kCoordGeom);
    setLoadFlag(5);
}

// Each object allocates its own list because the destructor deletes it; a shared pointer would be
// deleted twice. Assignment likewise leaves the target's elements as they were.
CoordGeom::CoordGeom(const CoordGeom& other) : Object(other), list_(new ObjectCollection) {
    *this = other;
}

CoordGeom& CoordGeom::operator=(const CoordGeom& other) {
    if (this == &other) return *this;
    Object::operator=(other);
    hasDesc_ = other.hasDesc_;
    hasName_ = other.hasName_;
    hasState_ = other.hasState_;
    name_ = other.name_;
    desc_ = other.desc_;
    state_ = other.state_;
    return *this;
}

CoordGeom::~CoordGeom() {
    delete list_;
}

void CoordGeom::toXml(FStream& stream) const {
    stream.write(L"<CoordGeom");
    if (hasValue_Desc()) AttributeWriter::writeText(stream, L"desc", getDesc());
    if (hasValue_Name()) AttributeWriter::writeText(stream, L"name", getName());
    if (hasValue_State()) AttributeWriter::writeEnum<EnumStateType>(stream, L"state", getState());
    stream.write(L">");
    GeomList().toXml(stream);
    stream.write(L"</CoordGeom>");
}

void CoordGeom::OnStartElement(const wchar_t* const* attrs) {
    // What toXml writes is read back, so a save and reload keeps the list's identity.
    ElementAttributes::readNameDescState(*this, attrs);
    // The name must already be read, as it names the segment; a key of 0 means there is none yet.
    if (loadNDC() && getNDCkey() == 0) CreateNDCSegment(getName());
}

void CoordGeom::OnEndElement() {
    if (loadCache()) setCache();
    if (loadNDC()) {
        setNDC();
        setVisible();
    }
}

// List entries that are not geometry elements fail the cast and add nothing.
double CoordGeom::getLength() const {
    double length = 0.0;
    for (int i = 0; i < list_->GetCount(); ++i)
        if (auto* element = dynamic_cast<CoordGeomType*>(list_->GetAt(i))) length += element->getLength();
    return length;
}
