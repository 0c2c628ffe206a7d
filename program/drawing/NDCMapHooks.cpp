/*
 * Current returns the installed hooks object, or a static default without one.
 */
#include "program/drawing/NDCMapHooks.h"

namespace {
NDCMapHooks* installed = nullptr;
}

NDCMapHooks& NDCMapHooks::Current() {
    static NDCMapHooks defaults;
    return installed ? *installed : defaults;
}

void NDCMapHooks::Install(NDCMapHooks* hooks) {
    installed = hooks;
}
