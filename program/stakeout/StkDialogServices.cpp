/*
 * Routes calls to the installed screens, or to a static default object while none are installed,
 * and answers the point queries from the stake bar's instance.
 */
#include "program/stakeout/StkDialogServices.h"

#include "program/stakeout/CStakeBar.h"
#include "shared-library/computation/Pnt.h"

namespace {
StkDialogServices* installed = nullptr;
} // namespace

StkDialogServices& StkDialogServices::Current() {
    static StkDialogServices defaults;
    return installed ? *installed : defaults;
}

void StkDialogServices::Install(StkDialogServices* dialogs) {
    installed = dialogs;
}

int StkDialogServices::GetCurrentPoint(Pnt* out) {
    CStakeBar* bar = CStakeBar::Instance();
    // A stake point with an empty id counts as none, and out stays untouched.
    if (!bar || !out || bar->m_pntStake.GetIdTxt().IsEmpty()) return 0;
    *out = bar->m_pntStake;
    return 1;
}

int StkDialogServices::ReduceLiveShot(Pnt* out) {
    CStakeBar* bar = CStakeBar::Instance();
    return bar && out ? bar->ReduceLiveShot(out) : 0;
}
