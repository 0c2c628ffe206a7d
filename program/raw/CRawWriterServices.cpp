#include "program/raw/CRawWriterServices.h"

#include "program/raw/CRawCalibrationServices.h"

#include <atomic>

namespace {

std::atomic<CRawWriterServices*> g_installed{nullptr};

} // namespace

CRawWriterServices& CRawWriterServices::Current() {
    static CRawWriterServices defaults;
    CRawWriterServices* installed = g_installed.load();
    return installed ? *installed : defaults;
}

void CRawWriterServices::Install(CRawWriterServices* services) {
    g_installed.store(services);
}

bool CRawWriterServices::GetLocalTime(SYSTEMTIME* time) {
    ::GetLocalTime(time);
    return true;
}

RawCalibration CRawWriterServices::GetCalibration() {
    return CRawCalibrationServices::Current().GetRawCalibration();
}
