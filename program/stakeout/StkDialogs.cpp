/*
 * Keeps one program-wide StkDialogs pointer: Install sets it, Current answers it or a static
 * default while it is null, and the two point queries turn to the stake bar's instance.
 */
#include "program/stakeout/StkDialogs.h"

#include "program/stakeout/CStakeBar.h"
#include "shared-library/computation/Pnt.h"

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

int StkDialogs::GetCurrentPoint(Pnt* out) {
    CStakeBar* bar = CStakeBar::Instance();
    if (!bar || !out || bar->m_pntStake.GetIdTxt().IsEmpty()) return 0;
    *out = bar->m_pntStake;
    return 1;
}

int StkDialogs::ReduceLiveShot(Pnt* out) {
    CStakeBar* bar = CStakeBar::Instance();
    return bar && out ? bar->ReduceLiveShot(out) : 0;
}
