/*
 * Gives callers the installed services object, or a static default while none is installed.
 */
#include "program/cogo/COffsetPointServices.h"

#include "program/projectmodel/AlignmentQV.h"

namespace {
// Not owned: an installed object must outlive its use here or be replaced first.
COffsetPointServices* installed = nullptr;
} // namespace

COffsetPointServices& COffsetPointServices::Current() {
    static COffsetPointServices defaults;
    return installed ? *installed : defaults;
}

void COffsetPointServices::Install(COffsetPointServices* services) {
    installed = services;
}

AlignmentQV* COffsetPointServices::NewAlignment() {
    return new AlignmentQV(nullptr);
}
