/*
 * Keeps the installed services in one atomic pointer and falls back to a default object when it is
 * null; clock and instrument type are passed on to the link and fix services.
 */
#include "program/gnss/G2Services.h"

#include "program/gnssdata/G2FixServices.h"
#include "program/link/CLinkClock.h"
#include "program/link/CLinkServices.h"

#include <atomic>

namespace {

std::atomic<G2Services*> g_services{nullptr};

} // namespace

G2Services& G2Services::Current() {
    static G2Services defaults;
    G2Services* installed = g_services.load();
    return installed ? *installed : defaults;
}

// Install null before destroying the object, as Current hands out a plain reference.
void G2Services::Install(G2Services* services) {
    g_services.store(services);
}

std::uint64_t G2Services::TickCount() {
    return CLinkServices::Current().Clock().Now();
}

void G2Services::Pause(unsigned ms) {
    CLinkServices::Current().Clock().Pause(ms);
}

int G2Services::GetInstrumentType() {
    return G2FixServices::Current().GetInstrumentType();
}
