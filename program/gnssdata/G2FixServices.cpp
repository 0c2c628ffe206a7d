#include "program/gnssdata/G2FixServices.h"

#include <atomic>

namespace {

G2FixServices& defaults() {
    static G2FixServices services;
    return services;
}

std::atomic<G2FixServices*> installed{nullptr};

} // namespace

G2FixServices& G2FixServices::Current() {
    G2FixServices* services = installed.load();
    return services ? *services : defaults();
}

void G2FixServices::Install(G2FixServices* services) {
    installed.store(services);
}
