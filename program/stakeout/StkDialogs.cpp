#include "program/stakeout/StkDialogs.h"

namespace {
StkDialogs* installed = nullptr;
} // namespace

StkDialogs& StkDialogs::Current() {
    static StkDialogs defaults;
    return installed ? *installed : defaults;
}

void StkDialogs::Install(StkDialogs* dialogs) {
    installed = dialogs;
}
