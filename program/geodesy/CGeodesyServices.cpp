#include "program/geodesy/CGeodesyServices.h"

#include "program/calibration/CTransform.h"
#include "program/ui/CSurveyUtilityServices.h"

#include <atomic>

namespace {

CGeodesyServices g_defaults;
std::atomic<CGeodesyServices*> g_current{nullptr};

} // namespace

void CGeodesyServices::ApplyHelmert(double& latitude, double& longitude, double& height, int inverse) {
    CTransform::ApplyActiveHelmert(latitude, longitude, height, inverse);
}

void CGeodesyServices::ShowMessage(const CString& title, const CString& text) {
    CSurveyUtilityServices::Get().ShowMessage(title, text, CString());
}

CGeodesyServices& CGeodesyServices::Get() {
    CGeodesyServices* current = g_current.load();
    return current ? *current : g_defaults;
}

void CGeodesyServices::Set(CGeodesyServices* services) {
    g_current.store(services);
}
