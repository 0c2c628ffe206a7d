#pragma once
// The stake manager's view of the application: the total-station driver and measuring bar, the
// GNSS manager with the site calibration, the measurement controller's set-up, the open
// project's point store and stake list, the main frame and the point tool bar, which follows the
// staked point.
#include "program/stakeout/StkServices.h"

class CQuovaleApp;
class CSvPnts;

class AppStkServices : public StkServices {
public:
    explicit AppStkServices(CQuovaleApp& app) : app_(app) {}

    UINT GetInstType() override;
    int IsConnected() override;
    int IsDistoMode() override;
    int GetLiveUpdate() override;
    int SetLiveUpdate(int on) override;
    void AttachMeasuringBar() override;
    int ReduceLastReading(Pnt* out) override;
    int IsReceiverActive() override;
    int GetGnssPosition(Pnt* out) override;
    void RunInstrumentProfile() override;
    int RequireOrientation() override;
    int GetStationPnt(Pnt* out) override;
    int IsStationPoint(const CString& id) override;
    // The station set-up and the driver's orientation (AppStakeList.cpp).
    void SetupStation() override;
    int IsOriented() override;
    CgPoint* GetPoint(const CString& id) override;
    int GetNextPoint(Pnt* pnt) override;
    int GetPrevPoint(Pnt* pnt) override;
    CgPoint* GetLastPoint() override;
    CgPoint* FindNearestPoint(double north, double east, const CString& exclude) override;
    StakingListQV* GetStakingList() override;
    void ActivateStakePoint(const Pnt* point) override;
    void ActivateStakeBar(const Pnt* point) override;
    CgPoint* SelectPointFromTable() override;
    CTDSRaw* GetRawFile() override;
    // The stake line dialog's hand-overs: AppStakeLine.cpp.
    void ActivateStakeLinePoint(AlignmentQV* alignment, const Pnt& point, double station,
                                double offset) override;
    void ActivateStakeLineAlignment(AlignmentQV* alignment) override;
    void SelectLine(Object* requester) override;
    void SaveSettings() override;
    void SetPointToolPoint(CgPoint* point) override;

private:
    CSvPnts* points() const;

    CQuovaleApp& app_;
};
