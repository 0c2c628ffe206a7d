#pragma once
// The GNSS measurement dialog's steps of a stake store, taken by the stake bar: the results report,
// the staked point's id, the stake records and the step after the store. Without a bar the report
// answers cancel.
#include "program/gnss/screens/CGnssStakeStepServices.h"

class CStakeBarGnssSteps : public CGnssStakeStepServices {
public:
    int ReviewStakedPoint(const Pnt& point) override;
    void PrepareStoredPoint(Pnt& point) override;
    void UpdateStake(const Pnt& point, int final) override;
    void AfterStore() override;
};
