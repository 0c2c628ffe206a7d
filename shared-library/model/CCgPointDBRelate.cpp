// The list screens' view of the point table: a relation over the open table, paged by row,
// sorted by one field, and the display text of one cell.
#include "outside/pldatabase/IndexFile4.h"
#include "outside/pldatabase/Number4.h"
#include "shared-library/computation/CSurveyUtilityBase.h"
#include "shared-library/computation/DBUtils.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/model/CCgPointDB.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/PointAttributeTexts.h"

#include <cstdlib>

namespace {

constexpr double kUndefined = -99999999.0;

bool isOneOf(const CString& name, std::initializer_list<const wchar_t*> names) {
    for (const wchar_t* n : names)
        if (name == n) return true;
    return false;
}

} // namespace

int CCgPointDB::RelateCreate() {
    if (relate_.init(data_) != r4success) return 0;
    relate_.skipEnable(1);
    relate_.top();
    relatePos_ = 1;
    return 1;
}

int CCgPointDB::RelateFirst() {
    if (!relate_.isValid() || relate_.top() != r4success || data_.eof()) return 0;
    relatePos_ = 1;
    return 1;
}

int CCgPointDB::RelateGoto(long row) {
    if (relatePos_ == -1 && !RelateFirst()) return 0;
    if (relate_.skip(row - relatePos_) != r4success || data_.eof()) return 0;
    relatePos_ = row;
    return 1;
}

long CCgPointDB::RelateRecordNumber(long row) {
    return relate_.isValid() ? relate_.recordOfRow(row) : 0;
}

short CCgPointDB::RelateFieldCount() {
    return relate_.isValid() ? data_.numFields() : 0;
}

CString CCgPointDB::RelateFieldName(short field, CString* alias) {
    if (field < 1 || field > RelateFieldCount()) return CString();
    if (alias) *alias = CString(data_.alias());
    return CString(Field4(data_, int(field)).name());
}

CString CCgPointDB::RelateFieldData(short field) {
    if (field < 1 || field > RelateFieldCount()) return CString();
    Field4 f(data_, int(field));
    CString out;
    DBUtils::ConvertString(&f, &out);
    out.TrimLeft();
    return out;
}

// The sort is built from names read from the table's header, so only plain names go into the
// expression; a name that is not one leaves the rows in name order.
void CCgPointDB::RelateSort(short column) {
    relate_.querySet(nullptr);
    relate_.sortSet(nullptr);
    if (column != 1 && column != -1) {
        CString alias;
        const CString name = RelateFieldName(short(std::abs(column)), &alias);
        if (validFieldName4(name.narrow())) {
            CString expression = column > 0 ? L"ASCEND(" : L"DESCEND(";
            if (validFieldName4(alias.narrow())) expression += alias + L"->";
            expression += name + L")";
            char buffer[64];
            DBUtils::ConvertString(&expression, buffer, sizeof buffer);
            relate_.sortSet(buffer);
        }
    }
    RelateFirst();
}

CString CCgPointDB::RelateFormatData(const CString& fieldName, const CString& raw) {
    CSurveyUtilityBase* util = cogo_surveyUtility();
    // Text that is not one number (other programs write an empty number as asterisks) shows as
    // an empty number does.
    double value = 0.0;
    const bool held = readNumber4(raw.narrow(), value);
    const auto number = [&] { return !held || !util ? kUndefined : util->Parse(raw); };
    if (isOneOf(fieldName,
                {L"NORTH", L"EAST", L"ELEVATION", L"HGT", L"LATSTDDEV", L"LONSTDDEV", L"HGTSTDDEV"}))
        return util ? util->FormatUnitLen(number(), 0, 0, 0, -1) : raw;
    if (fieldName == L"LAT" || fieldName == L"LON") {
        if (!held || !util) return held ? raw : CString();
        return util->FormatUnitAng(util->Parse(raw), 0, 6, fieldName == L"LAT" ? 9 : 10, -1);
    }
    if (fieldName == L"STATE") return EnumStateType::ToString(DBUtils::ConvertInteger(raw));
    if (fieldName == L"PNTGEO") return EnumPointGeometryType::ToString(DBUtils::ConvertInteger(raw));
    if (fieldName == L"DTMATTRIB") return PointDtmText(UINT(DBUtils::ConvertInteger(raw)));
    if (fieldName == L"ROLE") return PointRoleText(UINT(DBUtils::ConvertInteger(raw)));
    if (fieldName == L"TIMESTAMP") {
        CString text = raw;
        text.Replace(L'T', L' ');
        return text;
    }
    return raw;
}
