/*
 * Keeps a profile's name, description and state along with a collection of vertical elements that
 * it owns and deletes. Copy rebuilds that collection kind by kind through copyOf. GetStation and
 * GetElev accept an object of any kind and use verticalElement to turn away those without a
 * position.
 */
#include "shared-library/model/ProfAlign.h"

#include "shared-library/model/CircCurve.h"
#include "shared-library/model/ElementAttributes.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/PVI.h"
#include "shared-library/model/ParaCurve.h"
#include "shared-library/model/UnsymParaCurve.h"

namespace {

// Profiles take no graphics segment until the project model draws them.
constexpr int kProfAlignFlags = 0x4;

// A new element of the source's kind under the parent, then assigned from the source (so it
// names the source's parent); null for a kind that is not a vertical element.
template <class T> Object* copyAs(const Object& source, Object* parent) {
    // The type number chose T, but the cast decides: an object that is not a T gives null.
    const T* from = dynamic_cast<const T*>(&source);
    if (!from) return nullptr;
    T* made = new T(parent);
    *made = *from;
    return made;
}

Object* copyOf(const Object& source, Object* parent) {
    switch (source.getType()) {
    case kPVI:
        return copyAs<PVI>(source, parent);
    case kParaCurve:
        return copyAs<ParaCurve>(source, parent);
    case kUnsymParaCurve:
        return copyAs<UnsymParaCurve>(source, parent);
    case kCircCurve:
        return copyAs<CircCurve>(source, parent);
    default:
        return nullptr;
    }
}

const VerticalElement* verticalElement(const Object* element) {
    // The range test spares other objects the cast. It counts on the vertical kinds lying from
    // kPVI to kCircCurve in the enumeration: a new kind placed outside would get no station or
    // elevation.
    if (!element || element->getType() < kPVI || element->getType() > kCircCurve) return nullptr;
    return dynamic_cast<const VerticalElement*>(element);
}

} // namespace

ProfAlign::ProfAlign(Object* parent) : Object(nullptr), elements_(new PVIElementCollection(nullptr)) {
    setLoadFlag(kProfAlignFlags);
    setType(kProfAlign);
    setParent(parent);
}

ProfAlign::~ProfAlign() {
    delete elements_;
}

void ProfAlign::OnStartElement(const wchar_t* const* attrs) {
    using namespace ElementAttributes;
    // Read first, since the segment below is made under the name. A key other than 0 keeps a
    // second segment from being made.
    readNameDescState(*this, attrs);
    if (loadNDC() && getNDCkey() == 0) CreateNDCSegment(getName());
}

void ProfAlign::toXml(FStream& stream) const {
    using namespace ElementAttributes;
    stream.write(L"<ProfAlign");
    if (hasValue_Name()) writeText(stream, L"name", getName());
    if (hasValue_Desc()) writeText(stream, L"desc", getDesc());
    if (hasValue_State()) writeEnum<EnumStateType>(stream, L"state", getState());
    stream.write(L">");
    elements_->toXml(stream);
    stream.write(L"</ProfAlign>");
}

void ProfAlign::Copy(const ProfAlign* source) {
    // Copying from itself has to stop here, as DeleteContents would remove the elements about to
    // be read.
    if (!source || source == this) return;
    // A field without a value in the source keeps what this profile had.
    if (source->hasValue_Desc()) setDesc(source->getDesc());
    if (source->hasValue_Name()) setName(source->getName());
    if (source->hasValue_State()) setState(source->getState());
    // Nothing else holds the replaced elements once the copy is made.
    elements_->DeleteContents();
    const PVIElementCollection& from = source->PVIElements();
    for (int i = 0; i < from.GetCount(); ++i) {
        const Object* element = from.GetAt(i);
        // Empty places and other kinds are left out, so positions can shift: a PVI, a null and a
        // ParaCurve become two elements.
        if (!element) continue;
        if (Object* copy = copyOf(*element, elements_)) elements_->AddTail(copy);
    }
}

// Null and objects that are not vertical elements give the undefined value, so callers test the
// result rather than the object.
double ProfAlign::GetStation(const Object* element) {
    const VerticalElement* vertical = verticalElement(element);
    return vertical ? vertical->getStation() : UnsetValue::kDouble;
}

double ProfAlign::GetElev(const Object* element) {
    const VerticalElement* vertical = verticalElement(element);
    return vertical ? vertical->getElevation() : UnsetValue::kDouble;
}
