#pragma once
// The stake bar's four steps when a GNSS measurement of a staked point finishes: the review (0
// store through the store dialog, 1 record the stake observation without a point, 2 cancel),
// the point given its id and description from the stake point, the stake record computed, and
// the step after a stake store. The stake bar installs its own; until then the review answers
// cancel and the other steps do nothing.
class Pnt;

class CGnssStakeStepServices {
public:
    static constexpr int kStore = 0;
    static constexpr int kRecordOnly = 1;
    static constexpr int kCancel = 2;

    virtual ~CGnssStakeStepServices() = default;

    static CGnssStakeStepServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CGnssStakeStepServices* steps);

    virtual int ReviewStakedPoint(const Pnt& point) { return kCancel; }
    virtual void PrepareStoredPoint(Pnt& point) {}
    virtual void UpdateStake(const Pnt& point, int final) {}
    virtual void AfterStore() {}
};
