/*
 * Hands out the installed calibration handler, or a shared default that leaves points unchanged.
 */
#include "program/raw/CRawCalibrationServices.h"

#include "program/raw/CRawWriterServices.h"

#include <atomic>

namespace {

std::atomic<CRawCalibrationServices*> g_installed{nullptr};

} // namespace

CRawCalibrationServices& CRawCalibrationServices::Current() {
    static CRawCalibrationServices defaults;
    CRawCalibrationServices* installed = g_installed.load();
    return installed ? *installed : defaults;
}

// Keeps just the pointer, so the handler must live until another one or null is installed.
void CRawCalibrationServices::Install(CRawCalibrationServices* services) {
    g_installed.store(services);
}

RawCalibration CRawCalibrationServices::GetRawCalibration() {
    return RawCalibration();
}
