/*
 * Gives the program one shared source object, held in an atomic pointer, with a built-in default
 * answering while none is installed.
 */
#include "program/totalstation/screens/CObservationSourceServices.h"

#include <atomic>

namespace {
std::atomic<CObservationSourceServices*> installed{nullptr};
} // namespace

CObservationSourceServices& CObservationSourceServices::Current() {
    static CObservationSourceServices defaults;
    CObservationSourceServices* s = installed.load();
    return s ? *s : defaults;
}

void CObservationSourceServices::Install(CObservationSourceServices* sources) {
    installed = sources;
}
