/*
 * Hands callers the installed calibration handler, or a do-nothing default; the pointer is atomic
 * and not owned, so an installed handler must outlive its use.
 */
#include "program/geodesy/CDatumCalibrationServices.h"

#include <atomic>

namespace {

std::atomic<CDatumCalibrationServices*> g_installed{nullptr};

} // namespace

CDatumCalibrationServices& CDatumCalibrationServices::Current() {
    static CDatumCalibrationServices defaults;
    CDatumCalibrationServices* installed = g_installed.load();
    return installed ? *installed : defaults;
}

void CDatumCalibrationServices::Install(CDatumCalibrationServices* services) {
    g_installed.store(services);
}
