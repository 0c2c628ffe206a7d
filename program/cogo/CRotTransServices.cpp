/*
 * Hands out the installed service object, held unowned, or one shared default object while none is
 * installed.
 */
#include "program/cogo/CRotTransServices.h"

namespace {

CRotTransServices* installed = nullptr;

} // namespace

CRotTransServices& CRotTransServices::Current() {
    static CRotTransServices defaults;
    return installed ? *installed : defaults;
}

void CRotTransServices::Install(CRotTransServices* services) {
    installed = services;
}
