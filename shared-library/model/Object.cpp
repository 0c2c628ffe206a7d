#include "shared-library/model/Object.h"

#include "shared-library/model/LXDoc.h"
#include "shared-library/model/ModelHost.h"
#include "shared-library/model/SegmentAccessServices.h"

#include <cwctype>

Object::Object(Object* parent) : parent_(parent) {}

bool Object::operator==(const Object& other) const {
    return parent_ == other.parent_ && flags_ == other.flags_ && type_ == other.type_ && key_ == other.key_;
}

void Object::getHUDInfo(CString& text) const {
    if (parent_) parent_->getHUDInfo(text);
}

void Object::CreateNDCSegment(const CString& name) {
    if (!parent_ || parent_->getNDCkey() == 0) return;
    SegmentAccessServices& graphics = SegmentAccessServices::Current();
    graphics.OpenSegmentByKey(parent_->getNDCkey());
    key_ = graphics.OpenSubSegment("");
    // A pick in the view leads back to the element through this.
    graphics.SetUserData(0, this);
    graphics.CloseSegment();
    graphics.CloseSegment();
    flags_ |= kFacesVisible | kTextVisible | kLinesVisible | kMarkersVisible;
}

int Object::IsMetric(int* decided) const {
    if (parent_) return parent_->IsMetric(decided);
    return IsMetricProject(decided);
}

LXDoc* Object::GetLXDocParent() const {
    for (Object* o = parent_; o; o = o->getParent())
        if (o->getType() == kLandXML) return dynamic_cast<LXDoc*>(o);
    return nullptr;
}

double Object::GetLinearTol() const {
    return IsMetric(nullptr) ? 0.000001 : 0.0001;
}

int Object::IsMetricProject(int* decided) {
    bool notMetric = ModelHost::Current().ProjectLengthUnit() == ModelHost::LengthUnit::NotMetric;
    if (decided) *decided = notMetric ? 1 : 0;
    return notMetric ? 0 : 1;
}

namespace {

wint_t lower(wchar_t c) {
    if (c < 0x80) return c >= L'A' && c <= L'Z' ? wint_t(c - L'A' + L'a') : wint_t(c);
    return std::towlower(wint_t(c));
}

// As CString::CompareNoCase finds them equal, without making a CString of every attribute name.
bool sameNameNoCase(const wchar_t* a, const wchar_t* b) {
    for (;; ++a, ++b) {
        if (*a != *b && lower(*a) != lower(*b)) return false;
        if (!*a) return true;
    }
}

} // namespace

int Object::xmlGetAttr(CString& out, const wchar_t* name, const wchar_t* const* attrs) {
    const wchar_t* value = xmlFindAttr(name, attrs);
    if (!value) return 0;
    out = value;
    return 1;
}

bool Object::xmlNameIs(const wchar_t* name, const wchar_t* known) {
    return name && known && sameNameNoCase(name, known);
}

const wchar_t* Object::xmlFindAttr(const wchar_t* name, const wchar_t* const* attrs) {
    if (!attrs || !name) return nullptr;
    for (; attrs[0] && attrs[1]; attrs += 2)
        if (sameNameNoCase(attrs[0], name)) return attrs[1];
    return nullptr;
}

void Object::setVisible() {
    flags_ |= kVisible;
    UpdateVisibility();
}

void Object::resetVisible() {
    flags_ &= ~DWORD(kVisible);
    UpdateVisibility();
}

void Object::UpdateVisibility() {
    if (key_ == 0) return;
    SegmentAccessServices& graphics = SegmentAccessServices::Current();
    graphics.OpenSegmentByKey(key_);
    if (flags_ & kVisible) {
        graphics.UnsetVisibility();
        static const struct {
            DWORD bit;
            const char* option;
        } kinds[] = {{kFacesVisible, "faces=off"},
                     {kLinesVisible, "lines=off"},
                     {kEdgesVisible, "edges=off"},
                     {kTextVisible, "text=off"},
                     {kMarkersVisible, "markers=off"}};
        for (const auto& kind : kinds)
            if (!(flags_ & kind.bit)) graphics.SetVisibility(kind.option);
    } else {
        graphics.SetVisibility("off");
    }
    graphics.CloseSegment();
}
