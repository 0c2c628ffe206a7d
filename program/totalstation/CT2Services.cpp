/*
 * Gives the driver code one access point to the application's services, answered by a default
 * object until others are installed.
 */
#include "program/totalstation/CT2Services.h"

#include "program/settings/CSettingsXML.h"
#include "program/totalstation/CTargetCollection.h"
#include "program/totalstation/driver/T2.h"

#include <atomic>

namespace {
// Atomic, so a thread calling Current during an Install sees either the old pointer or the new
// one.
std::atomic<CT2Services*> installed{nullptr};
} // namespace

int CT2Services::IsOpticalInstrument() {
    const int type = GetInstType();
    return type == T2::kInstTotalStation || type == T2::kInstDemo || type == T2::kInstDisto ? 1 : 0;
}

CTargetCollection* CT2Services::GetTargetCollection() {
    CSettingsXML* settings = GetSettingsFile();
    // The cast also gives null when the collection is of another class.
    return settings ? dynamic_cast<CTargetCollection*>(settings->GetTargetCollection()) : nullptr;
}

CT2Services& CT2Services::Current() {
    static CT2Services defaults;
    CT2Services* s = installed.load();
    return s ? *s : defaults;
}

void CT2Services::Install(CT2Services* services) {
    installed = services;
    COrientateServices::Install(services);
}
