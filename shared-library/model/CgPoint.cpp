#include "shared-library/model/CgPoint.h"

#include "shared-library/computation/ComputationHost.h"
#include "shared-library/model/CEPDManager.h"
#include "shared-library/model/CEdFcfDocBase.h"
#include "shared-library/model/CHoopsAccessBase.h"
#include "shared-library/model/FeatureControl.h"
#include "shared-library/model/ModelHost.h"
#include "shared-library/model/PointAttributeWriter.h"

#include <cwchar>
#include <string>

using namespace PointAttributeWriter;

namespace {

constexpr DWORD kCgPointFlags = 0x805;
constexpr UINT kNoDescriptionText = 22087;
const wchar_t kNoDescription[] = L"NODESC";

// The no-description text of the display is written as "NODESC".
CString fileText(const CString& text) {
    return text == CString(ComputationHost::Current().LoadText(kNoDescriptionText)) ? CString(kNoDescription)
                                                                                    : text;
}

} // namespace

bool CgPoint::Geodetic::operator==(const Geodetic& other) const {
    for (int i = 0; i < 6; ++i) {
        const double d = values[i] - other.values[i];
        if (!(-1e-12 < d && d < 1e-12)) return false;
    }
    return true;
}

CgPoint::CgPoint(Object* parent) : PointType(parent) {
    setType(kCgPoint);
    setLoadFlag(int(kCgPointFlags));
}

CgPoint::CgPoint(const CgPoint& other) : PointType(nullptr) {
    *this = other;
    setNDCkey(0);
}

CgPoint& CgPoint::operator=(const CgPoint& other) {
    if (this == &other) return *this;
    const long ownKey = getNDCkey();
    PointType::operator=(other);
    setNDCkey(ownKey);
    geodetic_ = other.geodetic_ ? std::make_unique<Geodetic>(*other.geodetic_) : nullptr;
    feature_ = other.feature_;
    return *this;
}

int CgPoint::operator==(const CgPoint& other) const {
    const bool geodeticEqual =
        geodetic_ ? (other.geodetic_ && *geodetic_ == *other.geodetic_) : other.geodetic_ == nullptr;
    return equalsIgnoringKey(other) && geodeticEqual && feature_ == other.feature_ ? 1 : 0;
}

CgPoint::~CgPoint() {
    geodetic_.reset();
    feature_ = nullptr;
    if (getNDCkey() == 0) return;
    if (CHoopsAccessBase* graphics = ModelHost::Current().Drawing()) graphics->DeleteSegment(getNDCkey());
}

#define PL_CGPOINT_TABLE_ATTRIBUTE(Name, Type, ArgType, Default)                                             \
    Type CgPoint::get##Name() const {                                                                        \
        const CEPDManager* table = GetEPDManagerPtr();                                                       \
        return table ? table->EPDM_Get##Name(m_index) : Default;                                             \
    }                                                                                                        \
    void CgPoint::set##Name(ArgType v) {                                                                     \
        if (CEPDManager* table = GetEPDManagerPtr()) table->EPDM_Set##Name(&m_index, v);                     \
    }                                                                                                        \
    bool CgPoint::hasValue_##Name() const {                                                                  \
        const CEPDManager* table = GetEPDManagerPtr();                                                       \
        return table && table->EPDM_GetValue_##Name(m_index);                                                \
    }

PL_CGPOINT_TABLE_ATTRIBUTE(OID, CString, const CString&, CString())
PL_CGPOINT_TABLE_ATTRIBUTE(SurveyOrder, CString, const CString&, CString())
PL_CGPOINT_TABLE_ATTRIBUTE(PntSurv, int, int, 0)
PL_CGPOINT_TABLE_ATTRIBUTE(ZoneNumber, UINT, UINT, 0)
PL_CGPOINT_TABLE_ATTRIBUTE(SurveyHorizontalOrder, CString, const CString&, CString())
PL_CGPOINT_TABLE_ATTRIBUTE(SurveyVerticalOrder, CString, const CString&, CString())
PL_CGPOINT_TABLE_ATTRIBUTE(Note, CString, const CString&, CString())
#undef PL_CGPOINT_TABLE_ATTRIBUTE

#define PL_CGPOINT_RESET(Name)                                                                               \
    void CgPoint::resetValue_##Name() {                                                                      \
        if (CEPDManager* table = GetEPDManagerPtr()) table->EPDM_SetValue_##Name(&m_index, false);           \
    }

PL_CGPOINT_RESET(OID)
PL_CGPOINT_RESET(SurveyOrder)
PL_CGPOINT_RESET(PntSurv)
PL_CGPOINT_RESET(ZoneNumber)
PL_CGPOINT_RESET(SurveyHorizontalOrder)
PL_CGPOINT_RESET(SurveyVerticalOrder)
#undef PL_CGPOINT_RESET

void CgPoint::resetValue_Note() {
    setNote(CString());
}

void CgPoint::CopyValues(const CgPoint& source) {
    setName(source.getName());
    setNorthing(source.getNorthing());
    setEasting(source.getEasting());
    setElevation(source.getElevation());
    setRole(source.getRole());
    setDTMAttribute(source.getDTMAttribute());
    setDesc(source.getDesc());
    setCode(source.getCode());
    setPntSurv(source.getPntSurv());
    setNote(source.getNote());
    setPointGeometry(source.getPointGeometry());
    setState(source.getState());
    if (source.geodetic_) {
        const double* v = source.geodetic_->values;
        SetGeodetic(v[0], v[1], v[2], v[3], v[4], v[5]);
    }
}

void CgPoint::SetStakeOrder(long order) {
    setSurveyVerticalOrder(order >= 1 ? CString(std::to_wstring(order).c_str()) : CString());
}

long CgPoint::GetStakeOrder() const {
    if (!hasValue_SurveyVerticalOrder()) return 0;
    return std::wcstol(getSurveyVerticalOrder().GetString(), nullptr, 10);
}

void CgPoint::SetGeodetic(double lat, double lon, double hgt, double latStdDev, double lonStdDev,
                          double hgtStdDev) {
    if (!geodetic_) geodetic_ = std::make_unique<Geodetic>();
    const double v[6] = {lat, lon, hgt, latStdDev, lonStdDev, hgtStdDev};
    for (int i = 0; i < 6; ++i)
        geodetic_->values[i] = v[i];
}

int CgPoint::resolvedDTMAttribute() const {
    if (hasValue_DTMAttribute() && getDTMAttribute() != EnumDTMAttributeType::kDeterminebyfeature)
        return getDTMAttribute();
    // A code that is not in the library is ground; it does not borrow another code's flag.
    const CString code = getCode();
    const CEdFcfDocBase* library = !code.IsEmpty() ? ModelHost::Current().FeatureLibrary() : nullptr;
    const FeatureControl* feature = library ? library->FindFeatNotDefault(code) : nullptr;
    return feature && feature->GetDTMFlag() ? EnumDTMAttributeType::kDonotinclude
                                            : EnumDTMAttributeType::kGround;
}

void CgPoint::toXml(FStream& stream) const {
    stream.write(L"<CgPoint");
    if (hasValue_ZoneNumber()) {
        openAttribute(stream, L"zoneNumber");
        stream.write(FormatText(L"%d", int(getZoneNumber())));
        stream.write(L"\"");
    }
    if (hasValue_Name()) {
        CString prefix;
        if (ModelHost::Current().PrefixesNamesWithCodes())
            prefix = getCode().IsEmpty() ? CString(kNoDescription) : getCode();
        writeText(stream, L"name", prefix.IsEmpty() ? getName() : prefix + getName());
    }
    if (hasValue_Desc())
        writeText(stream, L"desc", fileText(getDesc()));
    else if (hasValue_Note())
        writeText(stream, L"desc", getNote());
    if (hasValue_Code()) writeText(stream, L"code", fileText(getCode()));
    if (hasValue_PointGeometry())
        writeEnum<EnumPointGeometryType>(stream, L"pointGeometry", getPointGeometry());
    writeEnum<EnumDTMAttributeType>(stream, L"DTMAttribute", resolvedDTMAttribute());
    if (hasValue_TimeStamp()) writeText(stream, L"timeStamp", getTimeStamp());
    if (hasValue_Role()) writeRole(stream, getRole());
    stream.write(L">");
    toStream(stream);
    stream.write(L"</CgPoint>");
}

void CgPoint::OnStartElement(const wchar_t* const* attrs) {
    PointType::OnStartElement(attrs);
    CString text;
    if (xmlGetAttr(text, L"OID", attrs)) setOID(text);
    if (xmlGetAttr(text, L"surveyOrder", attrs)) setSurveyOrder(text);
    if (xmlGetAttr(text, L"surveyHorizontalOrder", attrs)) setSurveyHorizontalOrder(text);
    if (xmlGetAttr(text, L"surveyVerticalOrder", attrs)) setSurveyVerticalOrder(text);
    if (xmlGetAttr(text, L"pntSurv", attrs))
        if (const int type = EnumSurvPntType::parseString(text); type >= 0) setPntSurv(type);
    int zone = 0;
    if (xmlGetAttr(text, L"zoneNumber", attrs) && std::swscanf(text.GetString(), L"%d", &zone) == 1 &&
        zone > 0)
        setZoneNumber(UINT(zone));
}

void CgPoint::OnEndElement(const wchar_t* text) {
    PointType::OnEndElement(text);
    if (!loadNDC() || isLoadedNDC()) return;
    Draw();
    setNDC();
}
