/*
 * Holds one program-wide pointer to the installed services and answers with a default object,
 * built on first use, while that pointer is null, so callers of Current need no null check.
 */
#include "program/totalstation/measure/CTraverseCtrlServices.h"

#include "program/points/CSaveRawHelper.h"
#include "program/totalstation/measure/CLineMeasurement.h"

namespace {

CTraverseCtrlServices*& installed() {
    static CTraverseCtrlServices* services = nullptr;
    return services;
}

} // namespace

CTraverseCtrlServices& CTraverseCtrlServices::Current() {
    static CTraverseCtrlServices defaults;
    return installed() ? *installed() : defaults;
}

void CTraverseCtrlServices::Install(CTraverseCtrlServices* services) {
    installed() = services;
}

std::unique_ptr<CLineMeasurement> CTraverseCtrlServices::MakeLineMeasurement(int) {
    return nullptr;
}
