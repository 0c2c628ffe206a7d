/*
 * Hands out the installed services object, or one shared default instance while none is installed.
 */
#include "program/cogo/CCogoServices.h"

namespace {

CCogoServices* installed = nullptr;

} // namespace

CCogoServices& CCogoServices::Current() {
    static CCogoServices defaults;
    return installed ? *installed : defaults;
}

void CCogoServices::Install(CCogoServices* services) {
    installed = services;
}
