// The user definition builder of CGeoCoordSys: defaults, parameters by code and the check.
#include "program/geodesy/CGeoCoordSys.h"

#include "outside/plmap/CsMap.h"
#include "program/geodesy/CGeoCoordSysFields.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CLoadStr.h"

#include <cmath>
#include <cstring>

namespace {

constexpr UINT kTextChooseHemisphereNorthSouth = 15406;
constexpr UINT kTextDefinitionNotValid = 15407;
constexpr UINT kTextDatumParameterTooLarge = 15408;
constexpr UINT kTextEllipsoidsRadiiNotValid = 15409;

constexpr int kMessageSize = 260;
constexpr int kMaxCheckErrors = 12;
constexpr int kOfferedMethods[] = {0, 1, 29, 3, 9, 12, 13, 11};
constexpr int kSupportedProjections[] = {3,  4,  5,  6,  7,  11, 13, 17, 20, 22,
                                         23, 24, 33, 34, 36, 37, 44, 47, 49, 1285};

using geocs::DatumField;
constexpr int kShiftX = geocs::kFirstDatumCode;
constexpr int kScale = geocs::kDatumScaleCode;
constexpr int kFurther1 = geocs::kFirstFurtherLength;
constexpr int kFurther3 = geocs::kLastDatumCode;
constexpr int kEquatorialRadius = geocs::kEquatorialRadiusCode;
constexpr int kPolarRadius = geocs::kPolarRadiusCode;
constexpr int kShape = 207;

// The library's check error numbers that name a parameter; the others of 201 to 255 name none.
struct CheckErrorField {
    int number;
    int code;
};
constexpr int kFirstCheckError = 201, kLastCheckError = 255, kAnyField = 53;
constexpr CheckErrorField kCheckErrorFields[] = {
    {201, 25}, {202, 25}, {203, 21}, {215, 21}, {244, 21}, {205, 20},  {216, 20},  {249, 20},
    {213, 23}, {217, 23}, {218, 23}, {219, 23}, {220, 23}, {221, 23},  {228, 23},  {229, 23},
    {231, 23}, {232, 23}, {243, 23}, {227, 22}, {235, 11}, {236, 101}, {237, 201}, {238, 32},
    {239, 31}, {241, 35}, {242, 35}, {246, 39}, {247, 54}, {252, 113}, {254, 207},
};

// Whether a datum method takes a parameter; a method that takes none answers false for all.
bool methodTakes(int method, int code) {
    const bool shift = code >= 106 && code <= 108;
    const bool rotation = code >= 109 && code <= 111;
    switch (method) {
    case 1:
    case 11:
        return shift;
    case 3:
    case 9:
        return shift || rotation || code == kScale;
    case 12:
        return shift || rotation;
    case 13:
        return shift || code == kScale;
    case 29:
        return shift || rotation || code == kScale || (code >= kFurther1 && code <= kFurther3);
    default:
        return false;
    }
}

double limitOf(int code) {
    if (code == kScale) return 2000.0;
    if (code >= kFurther1) return 1e10;
    return 50000.0;
}

CString libraryMessage() {
    char message[kMessageSize] = {};
    CS_errmsg(message, kMessageSize);
    return CSurveyUtility::FromAnsi(message, 0);
}

bool hasColon(const char* text) {
    return std::strchr(text, ':') != nullptr;
}

} // namespace

int CGeoCoordSys::CreateUserDefinition(const CString& key, const CString& description, CString* error,
                                       int* errorCode) {
    allocateRecords();
    std::strcpy(m_system->group, "UDS");
    std::strcpy(m_system->unit, "METER");
    CSurveyUtility::ToAnsi(description, m_system->desc_nm, sizeof m_system->desc_nm);
    std::strcpy(m_system->source, "User-Defined");
    m_system->scl_red = 1.0;
    m_system->ll_min[0] = -359.0, m_system->ll_min[1] = -90.0;
    m_system->ll_max[0] = 359.0, m_system->ll_max[1] = 90.0;
    std::strcpy(m_datum->source, "User-Defined");
    std::strcpy(m_ellipsoid->source, "User-Defined");

    const auto fail = [&](UINT message, int code) {
        if (error) *error = CLoadStr(message);
        if (errorCode) *errorCode = code;
        return 0;
    };
    if (key.GetLength() >= cs_KEYNM_DEF) return fail(15449, 11);
    if (key.IsEmpty()) return fail(15450, 11);
    if (description.GetLength() >= cs_DESC_DEF) return fail(15451, 13);
    CString withColon = key;
    if (withColon.Find(L':') < 0) withColon += L":";
    char converted[cs_KEYNM_DEF] = {};
    CSurveyUtility::ToAnsi(withColon, converted, sizeof converted);
    if (!hasColon(converted)) return fail(15452, 11);
    for (char* field : {m_system->key_nm, m_system->dat_knm, m_system->elp_knm, m_datum->key_nm,
                        m_datum->ell_knm, m_ellipsoid->key_nm})
        std::memcpy(field, converted, cs_KEYNM_DEF);
    return 1;
}

int CGeoCoordSys::SetDatumParameters(int method, const std::vector<int>& codes,
                                     const std::vector<double>& values) {
    if (!m_datum) return 0;
    for (std::size_t i = 0; i < values.size() && i < codes.size(); ++i) {
        if (!IsSupportedDatumMethod(method) || method == 0) return 0;
        if (methodTakes(method, codes[i])) *DatumField(*m_datum, codes[i]) = values[i];
    }
    if (method == 0) {
        for (int code = kShiftX; code <= kFurther3; ++code)
            if (double* field = DatumField(*m_datum, code)) *field = 0.0;
        std::memset(m_system->dat_knm, 0, sizeof m_system->dat_knm);
    }
    m_datum->to84_via = short(method);
    return 1;
}

int CGeoCoordSys::SetEllipsoidParameters(const std::vector<int>& codes, const std::vector<double>& values) {
    if (!m_ellipsoid) return 0;
    for (std::size_t i = 0; i < values.size() && i < codes.size(); ++i)
        if (double* field = geocs::EllipsoidField(*m_ellipsoid, codes[i])) *field = values[i];
    return 1;
}

int CGeoCoordSys::CheckDatumParameters(int method, int* codes) const {
    if (!m_datum || !codes) return 0;
    int count = 0;
    cs_Dtdef_ datum = *m_datum;
    for (int code = kShiftX; code <= kFurther3; ++code) {
        const double* field = DatumField(datum, code);
        // Not finite counts as beyond the limit.
        if (field && methodTakes(method, code) && !(std::fabs(*field) <= limitOf(code)))
            codes[count++] = code;
    }
    return count;
}

int CGeoCoordSys::CheckEllipsoid(int* code) const {
    if (!m_ellipsoid || !code) return 0;
    const double a = m_ellipsoid->e_rad, b = m_ellipsoid->p_rad;
    if (!(std::fabs(a) >= 1.0 && std::fabs(a) <= 1e8))
        *code = kEquatorialRadius;
    else if (!(std::fabs(b) >= 0.75 && std::fabs(b) <= 1e8))
        *code = kPolarRadius;
    else if (1.0 - b / a < 0.0)
        *code = kShape;
    else
        return 0;
    return 1;
}

int CGeoCoordSys::MapCheckError(int number, int* code) {
    int mapped = number >= kFirstCheckError && number <= kLastCheckError ? kAnyField : 0;
    for (const CheckErrorField& entry : kCheckErrorFields)
        if (entry.number == number) mapped = entry.code;
    if (code) *code = mapped;
    return mapped != 0 ? 1 : 0;
}

int CGeoCoordSys::CheckDefinition(std::vector<int>& codes, std::vector<CString>& messages) {
    if (!m_system || !m_datum || !m_ellipsoid) return 0;
    const std::size_t before = messages.size();
    const auto add = [&](int code, const CString& message) {
        codes.push_back(code);
        messages.push_back(message);
    };
    if (CS_nampp(m_system->key_nm) == -1) add(11, libraryMessage());
    if (std::strcmp(m_system->prj_knm, "UTM") == 0 && m_system->prj_prm2 != 1.0 && m_system->prj_prm2 != -1.0)
        add(54, CLoadStr(kTextChooseHemisphereNorthSouth));
    int errors[kMaxCheckErrors] = {};
    // A system without a datum names its ellipsoid alone.
    const cs_Dtdef_* datum = m_system->dat_knm[0] ? m_datum.get() : nullptr;
    const int count = CS_cschkRecords(m_system.get(), datum, m_ellipsoid.get(), errors, kMaxCheckErrors);
    for (int i = 0; i < count && i < kMaxCheckErrors; ++i) {
        int code = 0;
        if (!MapCheckError(errors[i], &code)) {
            add(53, CLoadStr(kTextDefinitionNotValid));
            continue;
        }
        CS_erpt(errors[i]);
        add(code, libraryMessage());
    }
    int datumCodes[10] = {};
    const int datumErrors = CheckDatumParameters(m_datum->to84_via, datumCodes);
    for (int i = 0; i < datumErrors; ++i)
        add(datumCodes[i], CLoadStr(kTextDatumParameterTooLarge));
    int ellipsoidCode = 0;
    if (CheckEllipsoid(&ellipsoidCode)) add(ellipsoidCode, CLoadStr(kTextEllipsoidsRadiiNotValid));
    return messages.size() == before ? 1 : 0;
}

int CGeoCoordSys::IsSupportedDatumMethod(int method) {
    for (int offered : kOfferedMethods)
        if (offered == method) return 1;
    return 0;
}

int CGeoCoordSys::IsSupportedProjection(int projection) {
    for (int supported : kSupportedProjections)
        if (supported == projection) return 1;
    return 0;
}

int CGeoCoordSys::ListDatumMethods(std::vector<int>& codes, std::vector<CString>& names) {
    for (int method : kOfferedMethods)
        codes.push_back(method);
    for (int method : kOfferedMethods) {
        CString name = L"None";
        if (method != 0) GetDatumMethodName(method, &name);
        names.push_back(name);
    }
    return 1;
}
