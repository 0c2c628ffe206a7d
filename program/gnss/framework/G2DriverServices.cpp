/*
 * Hands drivers the installed services through an atomic pointer, or a default object built on
 * first use while none is installed.
 */
#include "program/gnss/framework/G2DriverServices.h"

#include <atomic>

namespace {

G2DriverServices& defaults() {
    static G2DriverServices services;
    return services;
}

std::atomic<G2DriverServices*> installed{nullptr};

} // namespace

G2DriverServices& G2DriverServices::Current() {
    G2DriverServices* services = installed.load();
    return services ? *services : defaults();
}

void G2DriverServices::Install(G2DriverServices* services) {
    installed.store(services);
}
