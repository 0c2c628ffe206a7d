/*
 * Current falls back to a static default object whenever no other one has been installed.
 */
#include "program/drawing/NDCMapHookServices.h"

namespace {
NDCMapHookServices* installed = nullptr;
}

NDCMapHookServices& NDCMapHookServices::Current() {
    static NDCMapHookServices defaults;
    return installed ? *installed : defaults;
}

void NDCMapHookServices::Install(NDCMapHookServices* hooks) {
    installed = hooks;
}
