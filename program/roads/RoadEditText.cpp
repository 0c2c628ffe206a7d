#include "program/roads/RoadEditText.h"

#include "platform/framework/WindowTypes.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CSurveyUtilityBase.h"

#include <cmath>
#include <cwchar>

namespace roadedit {
namespace {

CSurveyUtilityBase* utility() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->UtilBase() : nullptr;
}

CString plain(double value, const wchar_t* format) {
    CString text;
    text.Format(format, value);
    return text;
}

CString length(double value, int station) {
    if (!IsDefined(value)) return CString();
    CSurveyUtilityBase* util = utility();
    CString text = util ? util->FormatUnitLen(value, station, 0, 0, -1) : CString();
    return text.IsEmpty() ? plain(value, L"%.3f") : text;
}

CString angle(double value, int direction) {
    if (!IsDefined(value)) return CString();
    CSurveyUtilityBase* util = utility();
    CString text = util ? util->FormatUnitAng(value, direction, 0, 0, -1) : CString();
    return text.IsEmpty() ? plain(value, L"%.6f") : text;
}

double number(const CString& text) {
    const wchar_t* begin = text.GetString();
    wchar_t* end = nullptr;
    const double value = std::wcstod(begin, &end);
    return end == begin ? 0.0 : value;
}

} // namespace

bool IsDefined(double value) {
    return std::isfinite(value) && value > kUndefined + 1.0;
}

bool IsWideScreen() {
    return ::GetSystemMetrics(SM_CXSCREEN) > ::GetSystemMetrics(SM_CYSCREEN);
}

CString StationText(double station) {
    return length(station, 1);
}

CString LengthText(double value) {
    return length(value, 0);
}

CString AngleText(double degrees) {
    return angle(degrees, 0);
}

CString DirectionText(double degrees) {
    return angle(degrees, 1);
}

double ParseLength(const CString& text) {
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty()) return kUndefined;
    CSurveyUtilityBase* util = utility();
    return util ? util->ParseUnitLen(trimmed, 0, 0, 1, nullptr, 0, 0) : number(trimmed);
}

double ParseAngle(const CString& text) {
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty()) return kUndefined;
    CSurveyUtilityBase* util = utility();
    return util ? util->ParseUnitAng(trimmed, 0, 0, 1, nullptr, 0, 0, 0) : number(trimmed);
}

} // namespace roadedit
