#include "program/totalstation/CMeasuringBarServices.h"

#include <atomic>

namespace {
std::atomic<CMeasuringBarServices*> installed{nullptr};
} // namespace

CMeasuringBarServices& CMeasuringBarServices::Current() {
    static CMeasuringBarServices defaults;
    CMeasuringBarServices* s = installed.load();
    return s ? *s : defaults;
}

void CMeasuringBarServices::Install(CMeasuringBarServices* services) {
    installed = services;
}
