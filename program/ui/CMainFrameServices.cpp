#include "program/ui/CMainFrameServices.h"

namespace {
CMainFrameServices* installed = nullptr;
}

CMainFrameServices& CMainFrameServices::Current() {
    static CMainFrameServices defaults;
    return installed ? *installed : defaults;
}

void CMainFrameServices::Install(CMainFrameServices* services) {
    installed = services;
}
