/*
 * Builds and copies a parcel with the centre it owns, and reads its name and description from XML.
 * The start element also makes and shows the graphics segment if the load flag asks for one and
 * none exists.
 */
#include "shared-library/model/Parcel.h"

namespace {
// Load a graphics segment; not visible until it is made.
constexpr int kParcelFlags = 0x5;
} // namespace

Parcel::Parcel(Object* parent) : Object(parent) {
    setType(kParcel);
    setLoadFlag(kParcelFlags);
}

Parcel::Parcel(const Parcel& other) : Object(other) {
    *this = other;
}

Parcel& Parcel::operator=(const Parcel& other) {
    if (this == &other) return *this;
    Object::operator=(other);
    // A source without a centre clears this parcel's centre too.
    center_ = other.center_ ? std::make_unique<Center>(*other.center_) : nullptr;
    features_ = other.features_;
    name_ = other.name_;
    oid_ = other.oid_;
    desc_ = other.desc_;
    owner_ = other.owner_;
    parcelType_ = other.parcelType_;
    taxId_ = other.taxId_;
    area_ = other.area_;
    dirClosure_ = other.dirClosure_;
    distClosure_ = other.distClosure_;
    setbackFront_ = other.setbackFront_;
    setbackRear_ = other.setbackRear_;
    setbackSide_ = other.setbackSide_;
    state_ = other.state_;
    class_ = other.class_;
    return *this;
}

void Parcel::setCenter(Center* center) {
    // Setting the centre already held must do nothing: reset would delete it and keep the dangling
    // pointer.
    if (center != center_.get()) center_.reset(center);
}

void Parcel::OnStartElement(const wchar_t* const* attrs) {
    CString text;
    if (xmlGetAttr(text, L"name", attrs)) setName(text);
    if (xmlGetAttr(text, L"desc", attrs)) setDesc(text);
    // This comes after the attributes because the segment is made with the name just read.
    if (!loadNDC() || getNDCkey() != 0) return;
    CreateNDCSegment(getName());
    setVisible();
}
