/*
 * Holds a list of point names with optional attributes and moves it to and from XML. Each
 * attribute is a value plus a flag: setters raise the flag, and toXml writes only flagged
 * attributes. On reading, OnStartElement fills the attributes through the same setters, and
 * OnEndElement splits the element text into names. Copying and comparing go field by field, so a
 * new member has to be added to both operators by hand.
 */
#include "shared-library/model/Chain.h"

#include "shared-library/computation/Tolerance.h"
#include "shared-library/model/AttributeWriter.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/ModelHost.h"
#include "shared-library/model/PointAttributeWriter.h"

namespace {

constexpr unsigned kTypeName = 20085;

// Sets the attribute only when its text is one of the enumeration's.
template <class E>
void readEnumeration(const wchar_t* name, const wchar_t* const* attrs, Chain& chain,
                     void (Chain::*set)(int)) {
    CString value;
    if (!Object::xmlGetAttr(value, name, attrs)) return;
    // Code 0 counts as a match; a negative one means the text is unknown, and then value and flag
    // stay untouched, as they do for a missing attribute.
    const int code = E::parseString(value);
    if (code >= 0) (chain.*set)(code);
}

bool isXmlSpace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

} // namespace

Chain::Chain(Object* parent) : CoordGeomType(parent) {
    setType(kChain);
}

// The base starts without a parent, and the assignment does the copying, so the fields are listed
// in one place.
Chain::Chain(const Chain& other) : CoordGeomType(nullptr) {
    *this = other;
}

Chain& Chain::operator=(const Chain& other) {
    if (this == &other) return *this;
    CoordGeomType::operator=(other);
    names_ = other.names_;
    name_ = other.name_;
    desc_ = other.desc_;
    code_ = other.code_;
    timeStamp_ = other.timeStamp_;
    state_ = other.state_;
    pointGeometry_ = other.pointGeometry_;
    dtmAttribute_ = other.dtmAttribute_;
    role_ = other.role_;
    hasName_ = other.hasName_;
    hasDesc_ = other.hasDesc_;
    hasCode_ = other.hasCode_;
    hasState_ = other.hasState_;
    hasPointGeometry_ = other.hasPointGeometry_;
    hasDTMAttribute_ = other.hasDTMAttribute_;
    hasTimeStamp_ = other.hasTimeStamp_;
    hasRole_ = other.hasRole_;
    staStart_ = other.staStart_;
    return *this;
}

// The names must match in order as well as in content.
int Chain::operator==(const Chain& other) const {
    if (!CoordGeomType::operator==(other)) return 0;
    if (names_ != other.names_) return 0;
    // The reset methods clear only the flag, so a value left behind by a reset still counts here.
    if (name_ != other.name_ || desc_ != other.desc_ || code_ != other.code_ ||
        timeStamp_ != other.timeStamp_)
        return 0;
    if (state_ != other.state_ || pointGeometry_ != other.pointGeometry_ || role_ != other.role_ ||
        dtmAttribute_ != other.dtmAttribute_)
        return 0;
    // Flags are compared apart from values: a role set to 0 differs from a role that was not set,
    // though both hold 0.
    if (hasName_ != other.hasName_ || hasDesc_ != other.hasDesc_ || hasCode_ != other.hasCode_ ||
        hasState_ != other.hasState_ || hasPointGeometry_ != other.hasPointGeometry_ ||
        hasDTMAttribute_ != other.hasDTMAttribute_ || hasTimeStamp_ != other.hasTimeStamp_ ||
        hasRole_ != other.hasRole_)
        return 0;
    return dblsWithinTolerance(&staStart_, &other.staStart_, GetLinearTol());
}

CString Chain::GetTypeStr() const {
    return ModelHost::Current().LoadText(kTypeName);
}

// Setting an empty text still raises the flag, so the attribute is written, as an empty one. The
// other setters work alike.
void Chain::setName(CString value) {
    name_ = std::move(value);
    hasName_ = true;
}

void Chain::setDesc(CString value) {
    desc_ = std::move(value);
    hasDesc_ = true;
}

void Chain::setCode(CString value) {
    code_ = std::move(value);
    hasCode_ = true;
}

void Chain::setState(int value) {
    state_ = value;
    hasState_ = true;
}

void Chain::setPointGeometry(int value) {
    pointGeometry_ = value;
    hasPointGeometry_ = true;
}

void Chain::setDTMAttribute(int value) {
    dtmAttribute_ = value;
    hasDTMAttribute_ = true;
}

void Chain::setTimeStamp(CString value) {
    timeStamp_ = std::move(value);
    hasTimeStamp_ = true;
}

void Chain::setRole(int value) {
    role_ = value;
    hasRole_ = true;
}

// The start tag stays open until all attributes are out; the names follow as element text. A chain
// without names still gets both tags.
void Chain::toXml(FStream& stream) const {
    using namespace AttributeWriter;
    stream.write(L"<Chain");
    if (hasName_) writeText(stream, L"name", name_);
    if (hasDesc_) writeText(stream, L"desc", desc_);
    if (hasCode_) writeText(stream, L"code", code_);
    if (hasState_) writeEnum<EnumStateType>(stream, L"state", state_);
    if (hasPointGeometry_) writeEnum<EnumPointGeometryType>(stream, L"pointGeometry", pointGeometry_);
    if (hasDTMAttribute_) writeEnum<EnumDTMAttributeType>(stream, L"DTMAttribute", dtmAttribute_);
    if (hasTimeStamp_) writeText(stream, L"timeStamp", timeStamp_);
    if (hasRole_) PointAttributeWriter::writeRole(stream, role_);
    stream.write(L">");
    toStream(stream);
    stream.write(L"</Chain>");
}

// Names "1" and "2A" give "1 2A " with a blank at the end, which OnEndElement skips. White space
// is what separates names on reading, so a name must not contain any.
void Chain::toStream(FStream& stream) const {
    for (const CString& name : names_) {
        StringObject::streamOut(name, stream);
        stream.write(L" ");
    }
}

// Attributes that are absent leave the chain's current values in place, so nothing is reset for an
// object that is read into twice.
void Chain::OnStartElement(const wchar_t* const* attrs) {
    CString value;
    if (xmlGetAttr(value, L"name", attrs)) setName(value);
    if (xmlGetAttr(value, L"desc", attrs)) setDesc(value);
    if (xmlGetAttr(value, L"code", attrs)) setCode(value);
    if (xmlGetAttr(value, L"timeStamp", attrs)) setTimeStamp(value);
    readEnumeration<EnumPointGeometryType>(L"pointGeometry", attrs, *this, &Chain::setPointGeometry);
    readEnumeration<EnumDTMAttributeType>(L"DTMAttribute", attrs, *this, &Chain::setDTMAttribute);
    readEnumeration<EnumSurveyRoleType>(L"role", attrs, *this, &Chain::setRole);
    readEnumeration<EnumStateType>(L"state", attrs, *this, &Chain::setState);
}

void Chain::OnEndElement(const wchar_t* text) {
    if (!text) return;
    CString name;
    // The loop has no end condition because the terminator must pass through the body too: it
    // closes the last name as a blank would, and only then does the method return. For "1  2A" the
    // first blank stores "1", the second finds nothing collected, and the terminator stores "2A".
    for (const wchar_t* p = text;; ++p) {
        if (*p && !isXmlSpace(*p)) {
            name += *p;
            continue;
        }
        if (!name.IsEmpty()) names_.push_back(name);
        name.Empty();
        if (!*p) return;
    }
}
