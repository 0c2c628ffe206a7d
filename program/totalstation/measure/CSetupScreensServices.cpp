/*
 * Keeps one process-wide pointer to the installed set-up screens; passing null to Install makes
 * Current return the shared default object again.
 */
#include "program/totalstation/measure/CSetupScreensServices.h"

namespace {

CSetupScreensServices*& installed() {
    static CSetupScreensServices* services = nullptr;
    return services;
}

} // namespace

CSetupScreensServices& CSetupScreensServices::Current() {
    static CSetupScreensServices defaults;
    return installed() ? *installed() : defaults;
}

void CSetupScreensServices::Install(CSetupScreensServices* services) {
    installed() = services;
}
