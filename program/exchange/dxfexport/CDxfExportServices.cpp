/*
 * Hands out the installed settings service or a do-nothing default, through an atomic pointer that
 * can be swapped while others read it.
 */
#include "program/exchange/dxfexport/CDxfExportServices.h"

#include <atomic>

namespace {

std::atomic<CDxfExportServices*> g_installed{nullptr};

} // namespace

CDxfExportServices& CDxfExportServices::Current() {
    static CDxfExportServices defaults;
    CDxfExportServices* installed = g_installed.load();
    return installed ? *installed : defaults;
}

void CDxfExportServices::Install(CDxfExportServices* services) {
    g_installed.store(services);
}
