#include "program/ui/CMenuServices.h"

namespace {
CMenuServices* installed = nullptr;
}

CMenuServices& CMenuServices::Current() {
    static CMenuServices defaults;
    return installed ? *installed : defaults;
}

void CMenuServices::Install(CMenuServices* services) {
    installed = services;
}
