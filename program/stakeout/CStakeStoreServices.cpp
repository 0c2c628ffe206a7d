/*
 * Hands out the installed services object, or a default one built on first use while none is
 * installed.
 */
#include "program/stakeout/CStakeStoreServices.h"

namespace {

CStakeStoreServices* installed = nullptr;

} // namespace

CStakeStoreServices& CStakeStoreServices::Current() {
    static CStakeStoreServices defaults;
    return installed ? *installed : defaults;
}

void CStakeStoreServices::Install(CStakeStoreServices* services) {
    installed = services;
}
