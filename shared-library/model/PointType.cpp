/*
 * Reads, holds, compares and writes a point whose data lies in three places: coordinates in the
 * DoubleCollection base, name and time stamp in texts_, the rest in the project's attribute table
 * under m_index. Reading takes the attributes in OnStartElement and then the numbers in
 * OnEndElement, both through the ordinary setters. Own coordinates and a point reference push each
 * other out: setting a coordinate value drops the reference, and setting a reference drops the
 * coordinates. The coordinate setters end in coordinatesChanged, so a subclass can keep its own
 * copy in step.
 */
#include "shared-library/model/PointType.h"

#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CEPDManager.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/ModelHost.h"
#include "shared-library/model/NumberList.h"
#include "shared-library/model/PointAttributeWriter.h"

#include <cwchar>

using namespace PointAttributeWriter;

namespace {

// Sets the enumeration when the text names one of its values.
template <class E, class Setter> void readEnum(const wchar_t* value, Setter set) {
    // A negative code sets nothing, so an unknown text leaves the attribute as it was.
    if (const int code = E::parseString(CString(value)); code >= 0) set(code);
}

// The search for the first letter also finds the terminating zero of the list, so an empty name
// passes it and needs the test of name[0] behind it. A new attribute with another first letter is
// not reached until that letter joins the list.
void readAttribute(PointType& point, const wchar_t* name, const wchar_t* value) {
    // Every name a point reads starts with one of these letters; most attributes of a surface's
    // points ("id") need no comparison.
    if (!std::wcschr(L"nNdDcCpPtTrRsS", name[0]) || !name[0]) return;
    const auto is = [name](const wchar_t* known) { return Object::xmlNameIs(name, known); };
    if (is(L"name"))
        point.setName(value);
    else if (is(L"desc"))
        point.setDesc(value);
    else if (is(L"code"))
        point.setCode(value);
    else if (is(L"pntRef"))
        point.setPntRef(value);
    else if (is(L"timeStamp"))
        point.setTimeStamp(value);
    else if (is(L"DTMAttribute"))
        readEnum<EnumDTMAttributeType>(value, [&](int v) { point.setDTMAttribute(v); });
    else if (is(L"pointGeometry"))
        readEnum<EnumPointGeometryType>(value, [&](int v) { point.setPointGeometry(v); });
    else if (is(L"role"))
        readEnum<EnumSurveyRoleType>(value, [&](int v) { point.setRole(v); });
    // The state is written, so it is read back too.
    else if (is(L"state"))
        readEnum<EnumStateType>(value, [&](int v) { point.setState(v); });
}

} // namespace

PointType::PointType(Object* parent) : DoubleCollection(parent) {}

// Starts without a parent and leaves the rest to the assignment. The coordinatesChanged called
// from there is the empty one of this class, as a subclass is not built yet.
PointType::PointType(const PointType& other) : DoubleCollection(nullptr) {
    *this = other;
}

PointType& PointType::operator=(const PointType& other) {
    if (this == &other) return *this;
    DoubleCollection::operator=(other);
    // The texts are copied, not shared, and a source without texts drops those held here.
    texts_ = other.texts_ ? std::make_unique<PointTexts>(*other.texts_) : nullptr;
    m_index = other.m_index;
    coordinatesChanged();
    return *this;
}

int PointType::operator==(const PointType& other) const {
    return DoubleCollection::operator==(other) && ownFieldsEqual(other) ? 1 : 0;
}

int PointType::equalsIgnoringKey(const PointType& other) const {
    // The comparison runs on a copy of the base part that is given the other's key, so the key
    // cannot tell the two apart and this point stays untouched.
    DoubleCollection mine(*this);
    mine.setNDCkey(other.getNDCkey());
    return mine == static_cast<const DoubleCollection&>(other) && ownFieldsEqual(other) ? 1 : 0;
}

// A point without texts compares as one with empty texts and no flags, so it makes no difference
// whether texts_ was ever made. The table attributes are compared by index alone, without a look
// at the records.
int PointType::ownFieldsEqual(const PointType& other) const {
    static const PointTexts none;
    return m_index == other.m_index && (texts_ ? *texts_ : none) == (other.texts_ ? *other.texts_ : none);
}

CEPDManager* PointType::GetEPDManagerPtr() const {
    return ModelHost::Current().AttributeManager();
}

void PointType::editAttributes(const std::function<std::string_view()>& key,
                               const std::function<void(CEPDEdit&)>& edits) {
    // The table gets the address of the index, so it can move the point to another record.
    if (CEPDManager* table = GetEPDManagerPtr()) table->EPDM_Edit(&m_index, key(), edits);
}

PointTexts& PointType::texts() {
    if (!texts_) texts_ = std::make_unique<PointTexts>();
    return *texts_;
}

void PointType::setName(const CString& name) {
    // An empty name on a point without texts makes none, which spares the allocation. Where texts
    // exist it replaces the name but leaves the flag as it was; resetValue_Name turns that off.
    if (!texts_ && name.IsEmpty()) return;
    texts().SetName(name);
    if (!name.IsEmpty()) texts_->SetHasName(true);
}

void PointType::setTimeStamp(const CString& timeStamp) {
    // An empty stamp does not clear: the old one stays, with its flag. resetValue_TimeStamp is
    // there to turn the flag off.
    if (timeStamp.IsEmpty()) return;
    texts().SetTimeStamp(timeStamp);
    texts_->SetHasTimeStamp(true);
}

// The table attributes: without an open project document reads give the defaults and writes do
// nothing.
#define PL_POINT_TABLE_ATTRIBUTE(Name, Type, ArgType, Default)                                               \
    Type PointType::get##Name() const {                                                                      \
        const CEPDManager* table = GetEPDManagerPtr();                                                       \
        return table ? table->EPDM_Get##Name(m_index) : Default;                                             \
    }                                                                                                        \
    void PointType::set##Name(ArgType v) {                                                                   \
        if (CEPDManager* table = GetEPDManagerPtr()) table->EPDM_Set##Name(&m_index, v);                     \
    }                                                                                                        \
    bool PointType::hasValue_##Name() const {                                                                \
        const CEPDManager* table = GetEPDManagerPtr();                                                       \
        return table && table->EPDM_GetValue_##Name(m_index);                                                \
    }                                                                                                        \
    void PointType::resetValue_##Name() {                                                                    \
        if (CEPDManager* table = GetEPDManagerPtr()) table->EPDM_SetValue_##Name(&m_index, false);           \
    }

// Each line makes four methods: getter, setter, hasValue_ and resetValue_. The getter and
// hasValue_ pass the index itself, the setter and the reset its address, so the table can change
// it. The last argument is what the getter returns without a table: an empty text for Desc, 0 for
// State.
PL_POINT_TABLE_ATTRIBUTE(Desc, CString, const CString&, CString())
PL_POINT_TABLE_ATTRIBUTE(Code, CString, const CString&, CString())
PL_POINT_TABLE_ATTRIBUTE(State, int, int, 0)
PL_POINT_TABLE_ATTRIBUTE(PointGeometry, int, int, 0)
PL_POINT_TABLE_ATTRIBUTE(DTMAttribute, int, int, 0)
PL_POINT_TABLE_ATTRIBUTE(Role, int, int, 0)
#undef PL_POINT_TABLE_ATTRIBUTE

CString PointType::getPntRef() const {
    const CEPDManager* table = GetEPDManagerPtr();
    return table ? table->EPDM_GetPntRef(m_index) : CString();
}

void PointType::setPntRef(const CString& name) {
    if (CEPDManager* table = GetEPDManagerPtr()) table->EPDM_SetPntRef(&m_index, name);
    if (DoubleCollection::hasValue_Northing()) DoubleCollection::resetValue_Northing();
    if (DoubleCollection::hasValue_Easting()) DoubleCollection::resetValue_Easting();
    if (DoubleCollection::hasValue_Elevation()) DoubleCollection::resetValue_Elevation();
    // Told once, after all three coordinates are dealt with, and also when there was none to drop.
    coordinatesChanged();
}

bool PointType::hasValue_PntRef() const {
    const CEPDManager* table = GetEPDManagerPtr();
    return table && table->EPDM_GetValue_PntRef(m_index);
}

void PointType::resetValue_PntRef() {
    if (CEPDManager* table = GetEPDManagerPtr()) table->EPDM_SetValue_PntRef(&m_index, false);
}

CgPoint* PointType::resolvePntRef() const {
    // Asked first, so a reference that was reset is not looked up.
    if (!hasValue_PntRef()) return nullptr;
    return ModelHost::Current().PointByName(getPntRef());
}

// Each axis is settled by itself: an own value wins, then the referenced point is asked, and with
// neither the result is the undefined value, which callers must expect. As the method is noexcept,
// an exception leaving the lookup would end the program, so overrides of hasValue_PntRef and
// getPntRef must let none out.
double PointType::coordinate(Axis axis) const noexcept {
    // In the order of the Axis enumeration, which indexes it; the two must change together.
    const double own[] = {DoubleCollection::getNorthing(), DoubleCollection::getEasting(),
                          DoubleCollection::getElevation()};
    if (UnsetValue::isSet(own[axis])) return own[axis];
    const CgPoint* referenced = resolvePntRef();
    if (!referenced) return UnsetValue::kDouble;
    switch (axis) {
    case kNorthingAxis:
        return referenced->getNorthing();
    case kEastingAxis:
        return referenced->getEasting();
    default:
        return referenced->getElevation();
    }
}

void PointType::setCoordinate(Axis axis, double v) {
    // With the undefined value the reference stays, so clearing the easting of a point that has a
    // reference makes getEasting ask the referenced point.
    if (v != UnsetValue::kDouble) resetValue_PntRef();
    switch (axis) {
    case kNorthingAxis:
        DoubleCollection::setNorthing(v);
        break;
    case kEastingAxis:
        DoubleCollection::setEasting(v);
        break;
    default:
        DoubleCollection::setElevation(v);
        break;
    }
    coordinatesChanged();
}

void PointType::setCoordinates(double northing, double easting, double elevation) {
    // One defined value is enough to drop the reference: 100, 200 and undefined drop it and leave
    // the elevation undefined. Three undefined values keep it, and the point then takes all its
    // coordinates from there.
    if (northing != UnsetValue::kDouble || easting != UnsetValue::kDouble || elevation != UnsetValue::kDouble)
        resetValue_PntRef();
    // The base setters are called directly, as those of this class would each drop the reference
    // and call coordinatesChanged again.
    DoubleCollection::setNorthing(northing);
    DoubleCollection::setEasting(easting);
    DoubleCollection::setElevation(elevation);
    coordinatesChanged();
}

void PointType::setEasting(double v) {
    setCoordinate(kEastingAxis, v);
}

void PointType::setNorthing(double v) {
    setCoordinate(kNorthingAxis, v);
}

void PointType::setElevation(double v) {
    setCoordinate(kElevationAxis, v);
}

// Goes through the getters, so a reference is followed, and a coordinate found nowhere arrives as
// the undefined value.
void PointType::getPnt(Pnt& pnt) const {
    pnt.east = getEasting();
    pnt.north = getNorthing();
    pnt.elev = getElevation();
}

int PointType::IsPointStakable(int mode) const {
    if (mode != 1) return 1;
    const int role = getRole();
    return role == EnumSurveyRoleType::kToStakeOut || role == EnumSurveyRoleType::kUserEnteredPoint ||
                   role == EnumSurveyRoleType::kCalculated
               ? 1
               : 0;
}

int PointType::IsPointStaked(int mode) const {
    if (mode != 1) return 0;
    const int role = getRole();
    return role == EnumSurveyRoleType::kStakedOut || role == kStoredStakedRole ? 1 : 0;
}

void PointType::getHUDInfo(CString& text) const {
    text = getName() + L"  " + getDesc();
}

void PointType::OnStartElement(const wchar_t* const* attrs) {
    // One pass over the attributes: a large surface has hundreds of thousands of points.
    for (; attrs && attrs[0] && attrs[1]; attrs += 2)
        readAttribute(*this, attrs[0], attrs[1]);
}

void PointType::OnEndElement(const wchar_t* text) {
    double v[3] = {};
    const int read = NumberList::ReadDoubles(text, v, 3);
    // Too few numbers leave the point as it was, with any reference from the start tag. Otherwise
    // the setters below drop that reference in favour of the numbers.
    if (read < 2) return;
    // The northing comes first in the text: "100 200 5" gives northing 100, easting 200 and
    // elevation 5. With two numbers the elevation is not touched.
    setEasting(v[1]);
    setNorthing(v[0]);
    // The old writers put -99999 and less for a missing elevation.
    if (read == 3 && v[2] > -99999.0) setElevation(v[2]);
}

// Begins inside a start tag that the caller has opened, closes that tag and leaves the end tag to
// the caller. It asks the table and texts_ directly, so overridden getters have no say here,
// unlike in writeElement.
void PointType::toXml(FStream& stream) const {
    const CEPDManager* table = GetEPDManagerPtr();
    // Gives false without a table, so the calls through the table pointer behind each test run
    // only when there is one.
    auto has = [&](bool (CEPDManager::*flag)(int) const) { return table && (table->*flag)(m_index); };
    if (texts_ && texts_->HasName()) writeText(stream, L"name", texts_->Name());
    if (has(&CEPDManager::EPDM_GetValue_Desc)) writeText(stream, L"desc", table->EPDM_GetDesc(m_index));
    if (has(&CEPDManager::EPDM_GetValue_Code)) writeText(stream, L"code", table->EPDM_GetCode(m_index));
    if (has(&CEPDManager::EPDM_GetValue_State))
        writeEnum<EnumStateType>(stream, L"state", table->EPDM_GetState(m_index));
    if (has(&CEPDManager::EPDM_GetValue_PntRef)) writeText(stream, L"pntRef", table->EPDM_GetPntRef(m_index));
    if (has(&CEPDManager::EPDM_GetValue_PointGeometry))
        writeEnum<EnumPointGeometryType>(stream, L"pointGeometry", table->EPDM_GetPointGeometry(m_index));
    if (has(&CEPDManager::EPDM_GetValue_DTMAttribute))
        writeEnum<EnumDTMAttributeType>(stream, L"DTMAttribute", table->EPDM_GetDTMAttribute(m_index));
    if (texts_ && texts_->HasTimeStamp()) writeText(stream, L"timeStamp", texts_->TimeStamp());
    if (has(&CEPDManager::EPDM_GetValue_Role)) writeRole(stream, table->EPDM_GetRole(m_index));
    stream.write(L">");
    toStream(stream);
}

// The attributes come in the same order as in toXml. A new one has to go into both, and into
// readAttribute, to survive writing and reading back.
void PointType::writeElement(FStream& stream, const wchar_t* elementName) const {
    stream.write(L"<");
    stream.write(elementName);
    if (hasValue_Name()) writeText(stream, L"name", getName());
    if (hasValue_Desc()) writeText(stream, L"desc", getDesc());
    if (hasValue_Code()) writeText(stream, L"code", getCode());
    if (hasValue_State()) writeEnum<EnumStateType>(stream, L"state", getState());
    if (hasValue_PntRef()) writeText(stream, L"pntRef", getPntRef());
    if (hasValue_PointGeometry())
        writeEnum<EnumPointGeometryType>(stream, L"pointGeometry", getPointGeometry());
    if (hasValue_DTMAttribute()) writeEnum<EnumDTMAttributeType>(stream, L"DTMAttribute", getDTMAttribute());
    // The stamp is taken from texts_ itself, so overriding getTimeStamp does not change what is
    // written.
    if (texts_ && texts_->HasTimeStamp()) writeText(stream, L"timeStamp", texts_->TimeStamp());
    if (hasValue_Role()) writeRole(stream, getRole());
    stream.write(L">");
    toStream(stream);
    stream.write(L"</");
    stream.write(elementName);
    stream.write(L">");
}
