/*
 * Holds the installed services in an atomic pointer, and answers with one static default object
 * while it is null.
 */
#include "program/exchange/kml/CKmlServices.h"

#include <atomic>

namespace {

std::atomic<CKmlServices*> g_installed{nullptr};

} // namespace

CKmlServices& CKmlServices::Current() {
    static CKmlServices defaults;
    CKmlServices* installed = g_installed.load();
    return installed ? *installed : defaults;
}

void CKmlServices::Install(CKmlServices* services) {
    g_installed.store(services);
}
