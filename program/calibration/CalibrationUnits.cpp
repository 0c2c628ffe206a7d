#include "program/calibration/CalibrationUnits.h"

#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/Tolerance.h"

namespace {

constexpr int kProjectUnit = 0;
constexpr int kMetres = 1;

double convert(double value, int from, int to) {
    if (!defined(value)) return value;
    CQVBaseApp* app = CQVBaseApp::Current();
    auto* utility = app ? dynamic_cast<CSurveyUtility*>(app->UtilBase()) : nullptr;
    return utility ? utility->ConvertLength(value, from, to) : value;
}

} // namespace

namespace calibration {

double ToMetres(double projectLength) {
    return convert(projectLength, kProjectUnit, kMetres);
}

double FromMetres(double metres) {
    return convert(metres, kMetres, kProjectUnit);
}

} // namespace calibration
