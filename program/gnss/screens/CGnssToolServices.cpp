/*
 * Hands out the installed tool services through an atomic pointer, or a static default object
 * while none is installed.
 */
#include "program/gnss/screens/CGnssToolServices.h"

#include <atomic>

namespace {
std::atomic<CGnssToolServices*> g_installed{nullptr};
}

CGnssToolServices& CGnssToolServices::Current() {
    static CGnssToolServices defaults;
    CGnssToolServices* installed = g_installed.load();
    return installed ? *installed : defaults;
}

void CGnssToolServices::Install(CGnssToolServices* services) {
    g_installed.store(services);
}
