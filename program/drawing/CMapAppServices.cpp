/*
 * Hands out the installed application services, or one shared default object while none is
 * installed.
 */
#include "program/drawing/CMapAppServices.h"

namespace {
CMapAppServices* current = nullptr;
}

CMapAppServices& CMapAppServices::Current() {
    static CMapAppServices defaults;
    return current ? *current : defaults;
}

void CMapAppServices::Install(CMapAppServices* services) {
    current = services;
}
