/*
 * Keeps a pointer to the installed map services and falls back to one static default.
 */
#include "program/drawing/CMapServices.h"

namespace {
CMapServices* current = nullptr;
}

CMapServices& CMapServices::Current() {
    static CMapServices defaults;
    return current ? *current : defaults;
}

void CMapServices::Install(CMapServices* services) {
    current = services;
}
