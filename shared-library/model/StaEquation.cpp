/*
 * Stores an equation as two stations and a description, and derives the back station on demand
 * from the owning alignment, which it finds by climbing two parents. Station texts are checked and
 * parsed by ConvertStationStr, on which AssignFromXML builds. Both stations begin as unset, and an
 * equation is valid only when both have been given. Because the back station is never stored, it
 * follows changes to the other equations.
 */
#include "shared-library/model/StaEquation.h"

#include "shared-library/computation/CSurveyUtilityBase.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/model/Alignment.h"
#include "shared-library/model/AlignmentStation.h"
#include "shared-library/model/AttributeWriter.h"
#include "shared-library/model/ModelHost.h"
#include "shared-library/model/UnsetValue.h"

#include <cmath>
#include <cwctype>

namespace {
constexpr unsigned kTooManyPlusSigns = 16149;
constexpr unsigned kNoStation = 16150;
constexpr unsigned kBadCharacter = 16151;
constexpr unsigned kTypeName = 16152;

// Blanks and letters other than a lower-case m are refused. ConvertStationStr has already taken
// the plus signs out of the text it checks here.
bool isStationCharacter(wchar_t c) {
    return (c >= L'0' && c <= L'9') || c == L'.' || c == L'+' || c == L'-' || c == L'\'' || c == L'"' ||
           c == L'm';
}

int refuse(unsigned text, CString* error) {
    if (error) *error = ModelHost::Current().LoadText(text);
    return 0;
}
} // namespace

StaEquation::StaEquation(Object* parent)
    : CoordGeomType(parent), staInternal_(UnsetValue::kDouble), staAhead_(UnsetValue::kDouble) {
    setType(kStaEquation);
}

// Copying goes through the assignment operator, which also copies the base part. A new field must
// be added there, and in operator==, or copies lose it.
StaEquation::StaEquation(const StaEquation& other) : CoordGeomType(nullptr) {
    *this = other;
}

StaEquation& StaEquation::operator=(const StaEquation& other) {
    if (this == &other) return *this;
    CoordGeomType::operator=(other);
    staInternal_ = other.staInternal_;
    staAhead_ = other.staAhead_;
    desc_ = other.desc_;
    return *this;
}

int StaEquation::operator==(const StaEquation& other) const {
    const double tol = GetLinearTol();
    return CoordGeomType::operator==(other) && std::fabs(staInternal_ - other.staInternal_) < tol &&
           std::fabs(staAhead_ - other.staAhead_) < tol && desc_ == other.desc_;
}

int StaEquation::IsValid() const {
    return CoordGeomType::IsValid() && staInternal_ != UnsetValue::kDouble &&
           staAhead_ != UnsetValue::kDouble;
}

CString StaEquation::GetTypeStr() const {
    return ModelHost::Current().LoadText(kTypeName);
}

bool StaEquation::hasValue_StaAhead() const {
    return UnsetValue::isSet(staAhead_);
}

void StaEquation::resetValue_StaAhead() {
    staAhead_ = UnsetValue::kDouble;
}

bool StaEquation::hasValue_StaInternal() const {
    return UnsetValue::isSet(staInternal_);
}

void StaEquation::resetValue_StaInternal() {
    staInternal_ = UnsetValue::kDouble;
}

// Mode 1 asks for the display station behind the equation, so its own jump is not counted. Without
// an alignment there are no other equations to consult, and the internal station stands for the
// display station.
double StaEquation::getStaBack() const {
    Alignment* alignment = GetAlignmentFromParent();
    if (!alignment) return getStaInternal();
    return alignment->ApplyStationEquations(getStaInternal(), 1, nullptr);
}

// Mode 0 counts the equation's own jump as well, so the display station reported is the one ahead
// of it.
int StaEquation::GetStartStation(AlignmentStation* station) {
    if (!getParent() || !station) return 0;
    Alignment* alignment = GetAlignmentFromParent();
    if (!alignment) return 0;
    const double internal = getStaInternal();
    station->SetStation(internal, alignment->ApplyStationEquations(internal, 0, nullptr));
    return 1;
}

// The parent must be an equation collection whose own parent is an alignment; anything else gives
// null, which the callers handle.
Alignment* StaEquation::GetAlignmentFromParent() const {
    Object* collection = getParent();
    if (!collection || collection->getType() != kStaEquationCollection) return nullptr;
    Object* owner = collection->getParent();
    if (!owner || owner->getType() != kAlignment) return nullptr;
    return dynamic_cast<Alignment*>(owner);
}

// The value is set to 0.0 first, so every refusal leaves it so. The copy without plus signs serves
// only the checks; the parser gets the full text. "12+345.678" passes, "1+2+3" has too many plus
// signs, and "+" alone counts as no station.
int StaEquation::ConvertStationStr(const CString& text, double* result, CString* error) {
    if (error) error->Empty();
    double ignored = 0.0;
    double& value = result ? *result : ignored;
    value = 0.0;
    const std::wstring& original = text.str();
    std::wstring plain;
    int plusSigns = 0;
    for (wchar_t c : original) {
        if (c == L'+')
            ++plusSigns;
        else
            plain.push_back(c);
    }
    if (plusSigns >= 2) return refuse(kTooManyPlusSigns, error);
    if (plain.empty()) return refuse(kNoStation, error);
    for (wchar_t c : plain)
        if (!isStationCharacter(c)) return refuse(kBadCharacter, error);
    CSurveyUtilityBase* utility = cogo_surveyUtility();
    if (!utility) return refuse(kBadCharacter, error);
    // The parser reports a text it cannot read through its error text (and its own message);
    // such a station is refused rather than taken as station 0.
    CString parseError;
    const double parsed = utility->ParseUnitLen(text, 0, 0, 1, &parseError, 1, 0);
    if (!parseError.IsEmpty() || !std::isfinite(parsed)) {
        if (error) *error = parseError.IsEmpty() ? ModelHost::Current().LoadText(kBadCharacter) : parseError;
        return 0;
    }
    value = parsed;
    return 1;
}

// Both texts are converted before either station is stored, so one bad text never leaves half an
// equation. The description is taken even when the stations are refused, and an empty one keeps
// the present description.
int StaEquation::AssignFromXML(const CString& internal, const CString& ahead, const CString& desc) {
    staInternal_ = 0.0;
    staAhead_ = 0.0;
    double internalValue = 0.0;
    double aheadValue = 0.0;
    int result = 0;
    if (ConvertStationStr(internal, &internalValue, nullptr) &&
        ConvertStationStr(ahead, &aheadValue, nullptr)) {
        setStaInternal(internalValue);
        setStaAhead(aheadValue);
        result = 1;
    }
    if (!desc.IsEmpty()) setDesc(desc);
    return result;
}

// Stations closer than the margin count as equal, and a null on either side gives false. 10.0 and
// 10.00005 are ordered here but equal in the imperial comparison, whose margin is wider.
bool StaEquation::CompareInternalStation_Metric(const StaEquation* a, const StaEquation* b) {
    return a && b && a->getStaInternal() < b->getStaInternal() - 0.000001;
}

bool StaEquation::CompareInternalStation_Imperial(const StaEquation* a, const StaEquation* b) {
    return a && b && a->getStaInternal() < b->getStaInternal() - 0.0001;
}

// staBack is computed at the time of writing, so the equation must still hang under its alignment
// for earlier jumps to show in it.
void StaEquation::toXml(FStream& stream) const {
    stream.write(L"<StaEquation");
    if (hasValue_StaInternal()) AttributeWriter::writeDouble(stream, L"staInternal", getStaInternal());
    if (hasValue_StaBack()) AttributeWriter::writeDouble(stream, L"staBack", getStaBack());
    if (hasValue_StaAhead()) AttributeWriter::writeDouble(stream, L"staAhead", getStaAhead());
    if (hasValue_Desc()) AttributeWriter::writeText(stream, L"desc", getDesc());
    stream.write(L"></StaEquation>");
}
