#include "program/measure/COrientateServices.h"

#include "program/survey/CSurveyUtility.h"

#include <atomic>

namespace {

std::atomic<COrientateServices*> g_installed{nullptr};

} // namespace

CSurveyUtility& COrientateServices::GetSurveyUtility() {
    static CSurveyUtility defaults;
    return defaults;
}

COrientateServices& COrientateServices::Current() {
    static COrientateServices defaults;
    COrientateServices* installed = g_installed.load();
    return installed ? *installed : defaults;
}

void COrientateServices::Install(COrientateServices* services) {
    g_installed.store(services);
}
