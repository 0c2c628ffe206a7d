// The parameter lists of CGeoCoordSys: the projection parameter table, both ways, and the datum
// and ellipsoid rows.
#include "program/geodesy/CGeoCoordSys.h"

#include "outside/plmap/CsMap.h"
#include "program/geodesy/CGeoCoordSysFields.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CLoadStr.h"

#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>

namespace {

// Where a projection keeps a parameter in the system definition.
enum class Field { P1, P2, P3, OriginLongitude, OriginLatitude, FalseEasting, FalseNorthing, ScaleReduction };

struct Parameter {
    int code;
    Field field;
};

struct Row {
    int projection;
    std::initializer_list<Parameter> parameters;
};

constexpr Parameter kFalseEasting{29, Field::FalseEasting};
constexpr Parameter kFalseNorthing{30, Field::FalseNorthing};
constexpr Parameter kOriginLongitude{20, Field::OriginLongitude};
constexpr Parameter kOriginLatitude{21, Field::OriginLatitude};
constexpr Parameter kScaleReduction{22, Field::ScaleReduction};

// In the order the projections are offered; 5 (not offered) shares the row of 1285.
const Row kRows[] = {
    {36, {kOriginLongitude, kOriginLatitude, kFalseEasting, kFalseNorthing, kScaleReduction}},
    {37,
     {{23, Field::P1}, {24, Field::P2}, kOriginLongitude, kOriginLatitude, kFalseEasting, kFalseNorthing}},
    {3, {{20, Field::P1}, kOriginLatitude, kScaleReduction, kFalseEasting, kFalseNorthing}},
    {44, {{39, Field::P1}, {54, Field::P2}}},
    {4, {{23, Field::P1}, {24, Field::P2}, kOriginLongitude, kOriginLatitude, kFalseEasting, kFalseNorthing}},
    {1285,
     {{20, Field::P1}, {21, Field::P2}, {25, Field::P3}, kScaleReduction, kFalseEasting, kFalseNorthing}},
    {6, {{20, Field::P1}, {23, Field::P2}, kOriginLatitude, kFalseEasting, kFalseNorthing}},
    {49, {{20, Field::P1}, kScaleReduction, kFalseEasting, kFalseNorthing}},
    {11, {{25, Field::P1}, kOriginLongitude, kOriginLatitude, kFalseEasting, kFalseNorthing}},
    {7, {{25, Field::P1}, kOriginLongitude, kOriginLatitude, kFalseEasting, kFalseNorthing}},
    {13, {kOriginLongitude, kOriginLatitude, kFalseEasting, kFalseNorthing}},
    {34, {kOriginLongitude, kOriginLatitude, kFalseEasting, kFalseNorthing, kScaleReduction}},
    {33, {kOriginLongitude, kOriginLatitude, kFalseEasting, kFalseNorthing, kScaleReduction}},
    {17, {kOriginLongitude, kFalseEasting, kFalseNorthing}},
    {20, {kOriginLongitude, kOriginLatitude, {23, Field::P1}}},
    {22, {{20, Field::P1}, kOriginLatitude, kFalseEasting, kFalseNorthing}},
    {23, {kOriginLongitude, kFalseEasting, kFalseNorthing}},
    {24, {kOriginLongitude, kOriginLatitude, kFalseEasting, kFalseNorthing}},
    {47,
     {{26, Field::P1},
      {27, Field::P2},
      {28, Field::P3},
      kOriginLongitude,
      kOriginLatitude,
      kScaleReduction,
      kFalseEasting,
      kFalseNorthing}},
};
constexpr int kObliqueMercator = 1285;
constexpr int kObliqueMercatorVariant = 5;
constexpr int kHemisphere = 54;

const Row* rowOf(int projection) {
    if (projection == kObliqueMercatorVariant) projection = kObliqueMercator;
    for (const Row& row : kRows)
        if (row.projection == projection) return &row;
    return nullptr;
}

struct Caption {
    int code;
    UINT text;
    int kind;
};

constexpr Caption kCaptions[] = {
    {20, 15412, 9},  {21, 15413, 8}, {22, 15428, 2}, {23, 15410, 8}, {24, 15411, 8},
    {25, 15485, 10}, {26, 15429, 8}, {27, 15430, 9}, {28, 15431, 8}, {29, 15414, 1},
    {30, 15415, 1},  {39, 15483, 5}, {54, 16513, 5},
};

const Caption& captionOf(int code) {
    for (const Caption& caption : kCaptions)
        if (caption.code == code) return caption;
    return kCaptions[0];
}

double& fieldOf(cs_Csdef_& s, Field field) {
    switch (field) {
    case Field::P1:
        return s.prj_prm1;
    case Field::P2:
        return s.prj_prm2;
    case Field::P3:
        return s.prj_prm3;
    case Field::OriginLongitude:
        return s.org_lng;
    case Field::OriginLatitude:
        return s.org_lat;
    case Field::FalseEasting:
        return s.x_off;
    case Field::FalseNorthing:
        return s.y_off;
    case Field::ScaleReduction:
        break;
    }
    return s.scl_red;
}

// One datum or ellipsoid row: caption text, parameter code, value kind.
struct DatumParameter {
    UINT text;
    int code;
    int kind;
};
constexpr DatumParameter kShifts[] = {{15440, 106, 1}, {15441, 107, 1}, {15442, 108, 1}};
constexpr DatumParameter kDatumScale{16725, 112, 2};
constexpr DatumParameter kRotations[] = {{15443, 109, 7}, {15444, 110, 7}, {15445, 111, 7}};
constexpr DatumParameter kFurtherLengths[] = {{15537, 115, 1}, {15538, 116, 1}, {15539, 117, 1}};
constexpr DatumParameter kEllipsoidRows[] = {{15446, 204, 1}, {15447, 205, 1}, {15448, 206, 6}};

// The dictionaries' datum and ellipsoid behind a set-up system, zero-filled where absent.
struct DatumParts {
    cs_Dtdef_ datum{};
    cs_Eldef_ ellipsoid{};
};

double datumValue(DatumParts parts, int code) {
    const double* field = geocs::DatumField(parts.datum, code);
    if (!field) field = geocs::EllipsoidField(parts.ellipsoid, code);
    return field ? *field : 0.0;
}

DatumParts datumPartsOf(const cs_Csprm_& block) {
    DatumParts parts;
    if (cs_Dtdef_* datum = block.datum.key_nm[0] ? CS_dtdef(block.datum.key_nm) : nullptr) {
        parts.datum = *datum;
        CS_free(datum);
    }
    if (cs_Eldef_* ellipsoid = CS_eldef(block.datum.ell_knm)) {
        parts.ellipsoid = *ellipsoid;
        CS_free(ellipsoid);
    }
    return parts;
}

void appendRows(std::initializer_list<DatumParameter> rows, const DatumParts* parts,
                CGeoCoordSys::ParameterList& list) {
    for (const DatumParameter& row : rows) {
        list.captions.push_back(CLoadStr(row.text));
        if (parts) list.values.push_back(datumValue(*parts, row.code));
        list.codes.push_back(row.code);
        list.kinds.push_back(row.kind);
    }
}

} // namespace

int CGeoCoordSys::ListProjections(std::vector<int>& codes, std::vector<CString>& descriptions) {
    for (const Row& row : kRows)
        codes.push_back(row.projection);
    for (const Row& row : kRows) {
        CString description;
        descriptions.push_back(GetProjectionDescription(row.projection, &description) ? description
                                                                                      : CString(L"None"));
    }
    return 1;
}

int CGeoCoordSys::GetProjectionParameters(CGeoCoordSys* system, int projection, ParameterList& list) {
    const Row* row = rowOf(projection);
    if (!row) return 1;
    const cs_Csprm_* block = system ? system->lookUpSelf() : nullptr;
    cs_Csdef_ definition = block ? block->csdef : cs_Csdef_{};
    for (const Parameter& parameter : row->parameters) {
        const Caption& caption = captionOf(parameter.code);
        list.captions.push_back(CLoadStr(caption.text));
        if (block) {
            const double value = fieldOf(definition, parameter.field);
            list.values.push_back(parameter.code == kHemisphere ? (value == 1.0 ? 0.0 : 1.0) : value);
        }
        list.codes.push_back(parameter.code);
        list.kinds.push_back(caption.kind);
    }
    return 1;
}

int CGeoCoordSys::SetProjectionParameters(int projection, const std::vector<int>& codes,
                                          const std::vector<double>& values) {
    if (!m_system) return 0;
    const Row* row = rowOf(projection);
    for (std::size_t i = 0; i < codes.size() && i < values.size(); ++i) {
        if (!row) return 0;
        for (const Parameter& parameter : row->parameters) {
            if (parameter.code != codes[i]) continue;
            fieldOf(*m_system, parameter.field) =
                parameter.code == kHemisphere ? (std::trunc(values[i]) == 0.0 ? 1.0 : -1.0) : values[i];
        }
    }
    CString keyName;
    if (GetProjectionKeyName(projection, &keyName))
        CSurveyUtility::ToAnsi(keyName, m_system->prj_knm, sizeof m_system->prj_knm);
    return 1;
}

int CGeoCoordSys::GetDatumParameters(CGeoCoordSys* system, int method, ParameterList& list) {
    const cs_Csprm_* block = system ? system->lookUpSelf() : nullptr;
    const DatumParts parts = block ? datumPartsOf(*block) : DatumParts{};
    const DatumParts* values = block ? &parts : nullptr;
    switch (method) {
    case 0:
    case 19:
    case 24:
        return 1;
    case 3:
    case 9:
    case 10:
    case 14:
    case 15:
    case 22:
    case 29:
        appendRows(
            {kShifts[0], kShifts[1], kShifts[2], kDatumScale, kRotations[0], kRotations[1], kRotations[2]},
            values, list);
        if (method == 29)
            appendRows({kFurtherLengths[0], kFurtherLengths[1], kFurtherLengths[2]}, values, list);
        return 1;
    case 12:
        appendRows({kShifts[0], kShifts[1], kShifts[2], kRotations[0], kRotations[1], kRotations[2]}, values,
                   list);
        return 1;
    case 13:
        appendRows({kShifts[0], kShifts[1], kShifts[2], kDatumScale}, values, list);
        return 1;
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 11:
    case 17:
    case 18:
    case 20:
        appendRows({kShifts[0], kShifts[1], kShifts[2]}, values, list);
        return 1;
    default:
        return 0;
    }
}

int CGeoCoordSys::GetEllipsoidParameters(CGeoCoordSys* system, ParameterList& list) {
    const cs_Csprm_* block = system ? system->lookUpSelf() : nullptr;
    const DatumParts parts = block ? datumPartsOf(*block) : DatumParts{};
    appendRows({kEllipsoidRows[0], kEllipsoidRows[1], kEllipsoidRows[2]}, block ? &parts : nullptr, list);
    return 1;
}
