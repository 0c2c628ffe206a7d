#include "program/gnss/CGnssServices.h"
#include "program/gnss/CGnssScreens.h"

#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CSurveyUtilityBase.h"

#include <atomic>

namespace {

std::atomic<CGnssServices*> g_services{nullptr};
std::atomic<CGnssScreens*> g_screens{nullptr};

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

CGnssScreens& CGnssScreens::Current() {
    static CGnssScreens defaults;
    CGnssScreens* installed = g_screens.load();
    return installed ? *installed : defaults;
}

void CGnssScreens::Install(CGnssScreens* screens) {
    g_screens.store(screens);
}
