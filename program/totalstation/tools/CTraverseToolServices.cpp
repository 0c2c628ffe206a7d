/*
 * Holds the one services object in force: Current gives the installed one, or a built-in default
 * for as long as none is installed.
 */
#include "program/totalstation/tools/CTraverseToolServices.h"

namespace {

CTraverseToolServices*& installed() {
    static CTraverseToolServices* services = nullptr;
    return services;
}

} // namespace

CTraverseToolServices& CTraverseToolServices::Current() {
    static CTraverseToolServices defaults;
    return installed() ? *installed() : defaults;
}

void CTraverseToolServices::Install(CTraverseToolServices* services) {
    installed() = services;
}
