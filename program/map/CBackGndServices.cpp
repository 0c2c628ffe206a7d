/*
 * Hands out one process-wide services object: the installed one, or a default instance built on
 * first use while none is installed.
 */
#include "program/map/CBackGndServices.h"

#include "platform/system/MemoryStatus.h"
#include "program/projectmodel/DXFCollectionQV.h"

namespace {
// Returned by reference, so that Install writes the very pointer that Current reads.
CBackGndServices*& installed() {
    static CBackGndServices* services = nullptr;
    return services;
}
} // namespace

CBackGndServices& CBackGndServices::Current() {
    static CBackGndServices defaults;
    return installed() ? *installed() : defaults;
}

void CBackGndServices::Install(CBackGndServices* services) {
    installed() = services;
}

double CBackGndServices::GetFreeMemoryBytes() {
    MEMORYSTATUS status;
    GlobalMemoryStatus(&status);
    return double(status.dwAvailPhys);
}

DXFCollectionQV& CBackGndServices::GetDxfCollection() {
    return DXFCollectionQV::ForProject();
}
