#include "program/roads/RoadEditText.h"

#include "platform/framework/WindowTypes.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CSurveyUtilityBase.h"

#include <cmath>
#include <cwchar>
#include <string>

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

double ParseNumber(const CString& text) {
    CSurveyUtilityBase* util = utility();
    if (util) return util->Parse(text);
    std::wstring run;
    for (const wchar_t c : std::wstring(text.GetString())) {
        if (!std::wcschr(L"0123456789.-+", c)) break;
        run += c;
    }
    return number(CString(run.c_str()));
}

bool ReadStationNumber(const CString& text, double* value) {
    std::wstring plain;
    for (const wchar_t c : std::wstring(text.GetString()))
        if (c != L'+') plain += c;
    size_t i = 0;
    if (i < plain.size() && plain[i] == L'-') ++i;
    int digits = 0, points = 0;
    for (; i < plain.size(); ++i) {
        if (plain[i] >= L'0' && plain[i] <= L'9')
            ++digits;
        else if (plain[i] == L'.' && ++points == 1)
            continue;
        else
            return false;
    }
    if (digits == 0) return false;
    *value = number(CString(plain.c_str()));
    return true;
}

double ParseStation(const CString& text) {
    CString trimmed = text;
    trimmed.Trim();
    double station = 0.0;
    return ReadStationNumber(trimmed, &station) ? station : ParseLength(trimmed);
}

} // namespace roadedit
