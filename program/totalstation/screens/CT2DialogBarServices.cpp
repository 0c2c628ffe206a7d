/*
 * Gives callers the installed services through one atomic pointer, or a shared default object when
 * null is installed or nothing was.
 */
#include "program/totalstation/screens/CT2DialogBarServices.h"

#include <atomic>

namespace {
std::atomic<CT2DialogBarServices*> installed{nullptr};
} // namespace

CT2DialogBarServices& CT2DialogBarServices::Current() {
    static CT2DialogBarServices defaults;
    CT2DialogBarServices* s = installed.load();
    return s ? *s : defaults;
}

void CT2DialogBarServices::Install(CT2DialogBarServices* services) {
    installed = services;
}
