/*
 * Holds the one installed services pointer; while it is null, callers get a shared default object.
 */
#include "program/stakeout/StkServices.h"

namespace {
StkServices* installed = nullptr;
} // namespace

StkServices& StkServices::Current() {
    static StkServices defaults;
    return installed ? *installed : defaults;
}

void StkServices::Install(StkServices* services) {
    installed = services;
}
