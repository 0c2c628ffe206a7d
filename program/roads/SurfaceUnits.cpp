#include "program/roads/SurfaceUnits.h"

#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CSurveyUtilityBase.h"

#include <cmath>
#include <cwchar>

namespace surfaceunits {
namespace {

CSurveyUtilityBase* utility() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->UtilBase() : nullptr;
}

CString plain(double value, const wchar_t* unit) {
    CString text;
    text.Format(L"%.3f%s", value, unit);
    return text;
}

} // namespace

CString Length(double value) {
    CSurveyUtilityBase* u = utility();
    return u ? u->FormatUnitLen(value, 0, 0, 0, -1) : plain(value, L"");
}

CString Area(double value) {
    CSurveyUtilityBase* u = utility();
    return u ? u->FormatUnitArea(value, 0, 0) : plain(value, L" m2");
}

CString Volume(double value) {
    CSurveyUtilityBase* u = utility();
    return u ? u->FormatUnitVol(value, 0, 0) : plain(value, L" m3");
}

double ParseLength(const CString& text, double unchanged) {
    if (CSurveyUtilityBase* u = utility()) {
        CString error;
        const double value = u->ParseUnitLen(text, 0, 0, 0, &error, 0, 0);
        return error.IsEmpty() && std::isfinite(value) ? value : unchanged;
    }
    wchar_t* end = nullptr;
    const double value = std::wcstod(text.GetString(), &end);
    return end != text.GetString() && std::isfinite(value) ? value : unchanged;
}

} // namespace surfaceunits
