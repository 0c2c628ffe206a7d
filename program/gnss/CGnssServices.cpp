#include "program/gnss/CGnssServices.h"
#include "program/gnss/CGnssScreenServices.h"

#include "program/gnss/CDepthSounderDlg.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CSurveyUtilityBase.h"

#include <atomic>
#include <cmath>

namespace {

std::atomic<CGnssServices*> g_services{nullptr};
std::atomic<CGnssScreenServices*> g_screens{nullptr};

// FormatUnitLen's unit codes.
constexpr int kProjectUnit = 0;
constexpr int kMetres = 1;

} // namespace

CGnssServices& CGnssServices::Current() {
    static CGnssServices defaults;
    CGnssServices* installed = g_services.load();
    return installed ? *installed : defaults;
}

void CGnssServices::Install(CGnssServices* services) {
    g_services.store(services);
}

CString CGnssServices::FormatLength(double metres) {
    CQVBaseApp* app = CQVBaseApp::Current();
    CSurveyUtilityBase* units = app ? app->UtilBase() : nullptr;
    const CString text = units ? units->FormatUnitLen(metres, 0, kMetres, kProjectUnit, -1) : CString();
    return text.IsEmpty() ? FormatText(L"%.3f m", metres) : text;
}

int CGnssServices::ParseLength(const CString& text, double& metres) {
    CQVBaseApp* app = CQVBaseApp::Current();
    static CSurveyUtility metric; // no project: lengths in metres
    auto* project = app ? dynamic_cast<CSurveyUtility*>(app->UtilBase()) : nullptr;
    CSurveyUtility& units = project ? *project : metric;
    double value = 0;
    constexpr int kShowError = 1;
    if (!units.TryParseUnitLen(text, kProjectUnit, kMetres, kShowError, nullptr, 0, 0, &value) ||
        !std::isfinite(value))
        return 0;
    metres = value;
    return 1;
}

int CGnssScreenServices::RunDepthSounder() {
    CDepthSounderDlg dialog;
    return int(dialog.DoModal());
}

CGnssScreenServices& CGnssScreenServices::Current() {
    static CGnssScreenServices defaults;
    CGnssScreenServices* installed = g_screens.load();
    return installed ? *installed : defaults;
}

void CGnssScreenServices::Install(CGnssScreenServices* screens) {
    g_screens.store(screens);
}
