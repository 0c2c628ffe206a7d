#pragma once
// The base record of the project's staking list: how many points it holds and the stake order
// number the next added point gets.
class StakingList {
public:
    StakingList() = default;
    StakingList(const StakingList&) = default;
    StakingList& operator=(const StakingList&) = default;
    virtual ~StakingList() = default;

    int GetPointCount() const { return m_pointCount; }
    int GetNextStakeOrder() const { return m_nextStakeOrder; }

protected:
    int m_pointCount = 0;
    int m_nextStakeOrder = 1;
};
