/*
 * Publishes the installed CObservationSources through an atomic pointer; Current() returns a
 * static default object while that pointer is null.
 */
#include "program/totalstation/screens/CObservationSources.h"

#include <atomic>

namespace {
std::atomic<CObservationSources*> installed{nullptr};
} // namespace

CObservationSources& CObservationSources::Current() {
    static CObservationSources defaults;
    CObservationSources* s = installed.load();
    return s ? *s : defaults;
}

void CObservationSources::Install(CObservationSources* sources) {
    installed = sources;
}
