// The survey point's computations and display texts: the computation record, distances,
// directions, traverses, drawing and the heads-up info text.
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/ComputationHost.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/ModelHost.h"

#include "shared-library/computation/CSurveyUtilityBase.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CEPDManager.h"
#include "shared-library/model/CEdFcfDocBase.h"
#include "shared-library/model/CHoopsAccessBase.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/FeatureControl.h"

#include <cmath>

namespace {

// Element type by which getPnt recognises a point that came from a background drawing.
constexpr LandXMLElemType kBackgroundDrawingType = kDXFObject;
// Role value that DrawCoord leaves undrawn while the host does not show stored staked points.
constexpr int kStoredStakedRole = 8;
// Unit codes passed to ConvertAng: toRadians converts from the first to the second.
constexpr int kDecimalDegrees = 6;
constexpr int kRadians = 11;

// The values getPnt writes to Pnt::flag, telling a record's reader where the point came from.
enum SourceKind { kFreePoint = 0, kProjectPoint = 1, kBackgroundPoint = 2, kGroupPoint = 3 };

CSurveyUtilityBase* surveyUtility() {
    return cogo_surveyUtility();
}

// Distance divides by this factor and the first CalcTraverse multiplies by it, so the two stay
// inverse: at 0.9996 a grid distance of 999.6 reads as 1000, and a traverse of 1000 moves the
// point by 999.6. Without a utility the factor is 1 and lengths pass unchanged.
double projectScale() {
    const CSurveyUtilityBase* utility = surveyUtility();
    return utility ? utility->GetScale(0) : 1.0;
}

// Without a utility the conversion falls back to plain arithmetic with the survey value of pi, the
// same constant Direction uses.
double toRadians(double degrees) {
    CSurveyUtilityBase* utility = surveyUtility();
    return utility ? utility->ConvertAng(degrees, kDecimalDegrees, kRadians)
                   : degrees * angles::kSurveyPi / 180.0;
}

CHoopsAccessBase* graphicsAccess() {
    return ModelHost::Current().Drawing();
}

} // namespace

bool CgPoint::isInProjectGroup() const {
    // The point group is an element itself, so its address is its element's address.
    const void* group = ModelHost::Current().ProjectPointGroup();
    // The group is tested for null first; otherwise a point without a parent would match a project
    // without a group.
    return group && group == static_cast<const void*>(getParent());
}

CString CgPoint::GetPntId() const {
    return hasValue_Name() ? heldName() : CString();
}

// The else branch matters because id is reused: without it an unnamed point would show the name of
// the point read before it.
void CgPoint::ReadPntId(CString& id) const {
    if (hasValue_Name())
        ReadName(id);
    else
        id.Empty();
}

// The desc is consulted only when the table reports no code for this row; without a table the text
// is empty.
CString CgPoint::GetPntDesc() const {
    const CEPDManager* table = GetEPDManagerPtr();
    if (!table) return CString();
    if (table->EPDM_GetValue_Code(m_index)) return table->EPDM_GetCode(m_index);
    if (table->EPDM_GetValue_Desc(m_index)) return table->EPDM_GetDesc(m_index);
    return CString();
}

// Texts and coordinates are filled in for every point, the link and flag by where the point hangs.
// A point under some other parent that is neither a kCgPoint nor from a background drawing leaves
// the record's link and flag as they came in.
void CgPoint::getPnt(Pnt* pnt) const {
    if (!pnt) return;
    pnt->SetDesc(GetPntDesc(), nullptr);
    pnt->SetNote(hasValue_Note() ? getNote() : CString(), nullptr);
    pnt->SetIdTxt(GetPntId(), nullptr);
    pnt->east = getEasting();
    pnt->north = getNorthing();
    pnt->elev = getElevation();

    const bool background = getType() == kBackgroundDrawingType;
    if (!getParent()) {
        pnt->cgPoint = nullptr;
        pnt->flag = background ? kBackgroundPoint : kFreePoint;
    } else if (isInProjectGroup()) {
        // Only a point of the project group hands out its own address. The record does not own it,
        // so the link must not be used after the point is gone.
        pnt->cgPoint = const_cast<CgPoint*>(this);
        pnt->flag = kProjectPoint;
    } else if (getType() == kCgPoint || background) {
        pnt->cgPoint = nullptr;
        pnt->flag = background ? kBackgroundPoint : kGroupPoint;
    }
}

Pnt* CgPoint::getPnt() const {
    auto* pnt = new Pnt;
    getPnt(pnt);
    return pnt;
}

void CgPoint::Init(Pnt* pnt, int link) {
    if (!pnt) return;
    // Only an unlinked record with link 1 gives its id to the point and is tied to it. A record
    // that already belongs to a point updates the values below but leaves this point's name alone.
    if (!pnt->cgPoint && link == 1) {
        setName(pnt->GetIdTxt());
        pnt->cgPoint = this;
    }
    setCode(pnt->GetDesc());
    setNote(pnt->GetNote());
    setNorthing(pnt->north);
    setEasting(pnt->east);
    setElevation(pnt->elev);

    const CEdFcfDocBase* library = ModelHost::Current().FeatureLibrary();
    FeatureControl* feature = library ? library->FindFeatNotDefault(pnt->GetDesc()) : nullptr;
    // Without a library or a matching definition, the feature and zone number stay as they were. A
    // definition's zone 0 means none and likewise leaves the point's zone.
    if (!feature) return;
    feature_ = feature;
    if (feature->zoneNumber != 0) setZoneNumber(UINT(feature->zoneNumber));
}

// The scale applies to the plan part only, and the height difference enters as it is. With
// differences of 3 and 4 and scale 1 the result is 5; flag 1 and a height difference of 12 make it
// 13.
double CgPoint::Distance(const CgPoint* other, int flag) const {
    if (!other) return 0.0;
    const double dE = getEasting() - other->getEasting();
    const double dN = getNorthing() - other->getNorthing();
    const double horizontal = std::sqrt(dE * dE + dN * dN) / projectScale();
    if (flag != 1) return horizontal;
    const double dZ = getElevation() - other->getElevation();
    return std::sqrt(horizontal * horizontal + dZ * dZ);
}

// Differs from Distance in two ways: the project scale is not applied, and a null point gives the
// unset value instead of 0.
double CgPoint::getDistHorz(const CgPoint* other) const {
    if (!other) return UnsetValue::kDouble;
    const double dN = getNorthing() - other->getNorthing();
    const double dE = getEasting() - other->getEasting();
    return std::sqrt(dN * dN + dE * dE);
}

double CgPoint::Direction(const CgPoint* other) const {
    if (!other) return 0.0;
    const double dE = other->getEasting() - getEasting();
    const double dN = other->getNorthing() - getNorthing();
    // Points that coincide within 0.0001 on both axes have no usable direction and answer 0.
    if (std::fabs(dE) <= 0.0001 && std::fabs(dN) <= 0.0001) return 0.0;
    // East goes first into atan2, so the angle runs clockwise from north. A point due west gives
    // -90, which the next line turns into 270.
    const double azimuth = std::atan2(dE, dN) * 180.0 / angles::kSurveyPi;
    return azimuth < 0.0 ? azimuth + 360.0 : azimuth;
}

void CgPoint::moveBy(double dE, double dN, double dZ, CgPoint* result) {
    CgPoint* target = result ? result : this;
    // The copy must come before the setters, since it overwrites the result's coordinates. With no
    // result the point itself moves; each axis is read once and then set, so no old value is lost.
    if (result) result->CopyValues(*this);
    target->setNorthing(getNorthing() + dN);
    target->setEasting(getEasting() + dE);
    target->setElevation(getElevation() + dZ);
}

// The height difference is 0, so a result takes this point's elevation. Azimuth 90 and distance
// 100 at scale 1 move it 100 east.
void CgPoint::CalcTraverse(double distance, double azimuth, CgPoint* result) {
    const double a = toRadians(azimuth);
    const double s = projectScale();
    moveBy(std::sin(a) * distance * s, std::cos(a) * distance * s, 0.0, result);
}

// Zenith 90 is level and 0 straight up: a slope distance of 100 at zenith 60 gives 86.60 in plan
// and 50 in height.
void CgPoint::CalcTraverse(double slopeDistance, double azimuth, double zenith, CgPoint* result) {
    const double a = toRadians(azimuth);
    const double z = toRadians(zenith);
    const double horizontal = slopeDistance * std::sin(z);
    moveBy(std::sin(a) * horizontal, std::cos(a) * horizontal, slopeDistance * std::cos(z), result);
}

CString CgPoint::coordinateText(const Pnt& pnt) const {
    CSurveyUtilityBase* utility = surveyUtility();
    if (!utility) return CString();
    // Hands the point to the utility first, because the value calls below name only a column, not
    // a point.
    utility->SetCoordValue(&pnt);
    CString text = L" ";
    for (int column = 0; column < 3; ++column) {
        text += L" " + utility->GetCoordLabel(column, 2, 0, -1, 0);
        text += L" " + utility->GetCoordValue(column, 0, 0, -1);
    }
    return text;
}

CString CgPoint::getNEZString() const {
    Pnt pnt;
    pnt.north = getNorthing();
    pnt.east = getEasting();
    pnt.elev = getElevation();
    return coordinateText(pnt);
}

void CgPoint::getHUDInfo(CString& text) const {
    Pnt pnt;
    getPnt(&pnt);
    // Assigns rather than appends, so whatever the caller had in text is replaced.
    text = CString(ComputationHost::Current().LoadText(27473)) + getName();
    text += coordinateText(pnt) + L"\r\n";
    text += CString(ComputationHost::Current().LoadText(27479)) + getCode();
    // Platform type 1 shows the time stamp; others show role and DTM attribute instead. Values
    // that are not set are left out along with their labels.
    if (ComputationHost::Current().PlatformType() == 1) {
        if (hasValue_TimeStamp())
            text += CString(ComputationHost::Current().LoadText(27480)) + getTimeStamp();
    } else {
        if (hasValue_Role())
            text +=
                CString(ComputationHost::Current().LoadText(27482)) + EnumSurveyRoleType::ToString(getRole());
        if (hasValue_DTMAttribute())
            text += CString(ComputationHost::Current().LoadText(27483)) +
                    EnumDTMAttributeType::ToString(getDTMAttribute());
    }
    text += L"\r\n";
    if (hasValue_Note()) text += CString(ComputationHost::Current().LoadText(27484)) + getNote();
}

void CgPoint::Draw() {
    CHoopsAccessBase* graphics = graphicsAccess();
    if (!graphics) return;
    Pnt pnt;
    getPnt(&pnt);
    // The key of the new marker is kept on the point; without graphics the old key stays.
    setNDCkey(graphics->InsertPntMarker(&pnt));
}

void CgPoint::DrawCoord() {
    if (!ModelHost::Current().ShowsStoredStakedPoints() && getRole() == kStoredStakedRole) return;
    if (CHoopsAccessBase* graphics = graphicsAccess()) graphics->DrawPoint(this);
}

// A project point follows its feature definition and is visible without one. Other points follow
// the owner of their group, not the group itself, and are visible when there is no owner.
int CgPoint::IsPointVisible() const {
    if (isInProjectGroup()) return feature_ ? feature_->pointVisibility : 1;
    const Object* group = getParent();
    const Object* owner = group ? group->getParent() : nullptr;
    return owner ? owner->isVisible() : 1;
}
