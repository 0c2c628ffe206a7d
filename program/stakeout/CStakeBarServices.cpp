/*
 * Supplies the stake bar's services object, installed or default, and converts lengths and angles
 * to text and back through the project's formatter, which is looked up on each call.
 */
#include "program/stakeout/CStakeBarServices.h"

#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CQVBaseApp.h"

namespace {

CStakeBarServices* installed = nullptr;

// The project's formatting; without a project the factory defaults (metres, three decimals).
CSurveyUtility& utility() {
    static CSurveyUtility defaults;
    CQVBaseApp* app = CQVBaseApp::Current();
    auto* own = app ? dynamic_cast<CSurveyUtility*>(app->UtilBase()) : nullptr;
    return own ? *own : defaults;
}

} // namespace

CStakeBarServices& CStakeBarServices::Current() {
    static CStakeBarServices defaults;
    return installed ? *installed : defaults;
}

// Keeps just the pointer and deletes nothing, so the object must outlive its use here; null brings
// the default object back.
void CStakeBarServices::Install(CStakeBarServices* services) {
    installed = services;
}

CString CStakeBarServices::FormatLength(double value, int station) {
    return utility().FormatUnitLen(value, station, 0, 0, -1);
}

CString CStakeBarServices::FormatAngle(double degrees, int direction) {
    return utility().FormatUnitAng(degrees, direction, 0, 0, -1);
}

// Text that cannot be parsed gives 0.0, which callers cannot tell from a real zero; ParseLength
// does the same.
double CStakeBarServices::ParseAngle(const CString& text) {
    double value = 0.0;
    return utility().TryParseUnitAng(text, 0, 0, 0, nullptr, 0, 0, 0, &value) ? value : 0.0;
}

double CStakeBarServices::ParseLength(const CString& text) {
    double value = 0.0;
    return utility().TryParseUnitLen(text, 0, 0, 0, nullptr, 0, 0, &value) ? value : 0.0;
}
