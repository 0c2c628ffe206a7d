/*
 * Keeps one process-wide pointer to a host it does not own: an installed host must outlive its use
 * through Current.
 */
#include "shared-library/computation/ComputationHost.h"

namespace {
const ComputationHost kNoApplication;
const ComputationHost* gHost = nullptr;
} // namespace

CString ComputationHost::LoadText(unsigned id) const {
    return CString(L"Language resource file not loaded correctly.");
}

const ComputationHost& ComputationHost::Current() {
    return gHost ? *gHost : kNoApplication;
}

void ComputationHost::Install(const ComputationHost* host) {
    gHost = host;
}
