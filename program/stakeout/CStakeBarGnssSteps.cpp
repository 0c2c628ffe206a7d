/*
 * Passes the steps of a GNSS stake store on to the stake bar, looking the bar up anew in each
 * call; without one the three void steps do nothing.
 */
#include "program/stakeout/CStakeBarGnssSteps.h"

#include "program/stakeout/CStakeBar.h"

int CStakeBarGnssSteps::ReviewStakedPoint(const Pnt& point) {
    CStakeBar* bar = CStakeBar::Instance();
    // A bar whose m_nStakeKind is 0 answers cancel too.
    return bar && bar->m_nStakeKind != 0 ? bar->ShowResults(point) : kCancel;
}

void CStakeBarGnssSteps::PrepareStoredPoint(Pnt& point) {
    if (CStakeBar* bar = CStakeBar::Instance()) bar->MakeStakedPointId(&point);
}

void CStakeBarGnssSteps::UpdateStake(const Pnt& point, int final) {
    if (CStakeBar* bar = CStakeBar::Instance()) bar->SaveStakeOffsets(point, final == 1 ? 1 : 0);
}

void CStakeBarGnssSteps::AfterStore() {
    if (CStakeBar* bar = CStakeBar::Instance()) bar->AfterStore();
}
