/*
 * Keeps one process-wide pointer to the installed multiple-sets screens; Current reads it on each
 * call and falls back to a shared default object while it is null.
 */
#include "program/totalstation/measure/CMultiSetScreensServices.h"

namespace {

CMultiSetScreensServices*& installed() {
    static CMultiSetScreensServices* services = nullptr;
    return services;
}

} // namespace

CMultiSetScreensServices& CMultiSetScreensServices::Current() {
    static CMultiSetScreensServices defaults;
    return installed() ? *installed() : defaults;
}

void CMultiSetScreensServices::Install(CMultiSetScreensServices* services) {
    installed() = services;
}
