/*
 * Manages one feature definition shared between an entry and its copies. A copy takes the pointer
 * but not the ownership, so the owning entry must outlive the copies that use it.
 */
#include "shared-library/model/AutomapObject.h"

#include "shared-library/model/FeatureControl.h"

namespace {
constexpr DWORD kAutomapFlags = 0x820;
}

AutomapObject::AutomapObject() : Object(nullptr) {
    setType(kAutomap);
    setLoadFlag(int(loadAny() | kAutomapFlags));
}

AutomapObject::AutomapObject(const AutomapObject& other) : Object(other) {
    *this = other;
}

AutomapObject& AutomapObject::operator=(const AutomapObject& other) {
    if (this == &other) return *this;
    // A definition both entries already share is kept, since it is still in use after the
    // assignment.
    if (ownsFeature_ && feature_ != other.feature_) delete feature_;
    Object::operator=(other);
    feature_ = other.feature_;
    name_ = other.name_;
    text_ = other.text_;
    ownsFeature_ = false;
    return *this;
}

AutomapObject::~AutomapObject() {
    if (ownsFeature_) delete feature_;
}

CString AutomapObject::getName() const {
    // Without a definition the name is empty.
    return feature_ ? feature_->code : CString();
}
