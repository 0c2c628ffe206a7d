#include "shared-library/model/ModelHost.h"

namespace {
const ModelHost kNoApplication;
const ModelHost* gHost = nullptr;
} // namespace

const ModelHost& ModelHost::Current() {
    return gHost ? *gHost : kNoApplication;
}

void ModelHost::Install(const ModelHost* host) {
    gHost = host;
}
