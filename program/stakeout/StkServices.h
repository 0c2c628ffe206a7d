#pragma once
// What the stake manager needs of the application around it: the instruments, the measurement
// controller's set-up, the open project's point store and stake list, and the main frame. The
// application installs its own; the defaults have no instrument, no set-up, no project and no
// frame, so nothing is staked.
#include "platform/framework/CString.h"
#include "platform/system/Types.h"

class AlignmentQV;
class CgPoint;
class CTDSRaw;
class Object;
class Pnt;
class StakingListQV;

class StkServices {
public:
    virtual ~StkServices() = default;

    static StkServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(StkServices* services);

    // The application's instrument type (1 and 64 none, 2 total station, 3 its demo, 4 GNSS
    // rover, 16 GNSS reference, 32 rover demo, 256 Disto).
    virtual UINT GetInstType() { return 1; }

    // The total-station driver and the measuring bar.
    virtual int IsConnected() { return 0; }
    virtual int IsDistoMode() { return 0; }
    virtual int GetLiveUpdate() { return 0; }
    // Answers the value before.
    virtual int SetLiveUpdate(int on) { return 0; }
    // The measuring bar lays its commands out again for the staking mode.
    virtual void AttachMeasuringBar() {}
    // The bar's last complete reading reduced with the set-up in force (grid, project unit).
    virtual int ReduceLastReading(Pnt* out) { return 0; }

    // The GNSS manager.
    virtual int IsReceiverActive() { return 0; }
    // The receiver's published position on the project grid (project unit), site calibration
    // applied; 0 without one.
    virtual int GetGnssPosition(Pnt* out) { return 0; }

    // The instrument profile screen, run modally, where the user chooses and connects one.
    virtual void RunInstrumentProfile() {}

    // The measurement controller: nonzero when measuring may go on (asks to set the station up).
    virtual int RequireOrientation() { return 0; }
    // The set-up's occupied point; 0 without a controller or set-up.
    virtual int GetStationPnt(Pnt* out) { return 0; }
    virtual int IsStationPoint(const CString& id) { return 0; }
    // The station set-up screens (code 0), and whether the instrument is oriented afterwards.
    virtual void SetupStation() {}
    virtual int IsOriented() { return 0; }

    // The open project's point store, walked in table order: an empty id gives the first point
    // for GetNextPoint; 0 at the end (start) of the table.
    virtual CgPoint* GetPoint(const CString& id) { return nullptr; }
    virtual int GetNextPoint(Pnt* pnt) { return 0; }
    virtual int GetPrevPoint(Pnt* pnt) { return 0; }
    virtual CgPoint* GetLastPoint() { return nullptr; }
    // The nearest point (grid metres) that is neither exclude, staked nor the occupied station
    // while the total station is connected; the first met of equal distances.
    virtual CgPoint* FindNearestPoint(double north, double east, const CString& exclude) { return nullptr; }
    virtual StakingListQV* GetStakingList() { return nullptr; }

    // The main frame: the stake bar for a point (or none), plain or in its extended form.
    virtual void ActivateStakePoint(const Pnt* point) {}
    virtual void ActivateStakeBar(const Pnt* point) {}
    // The job's raw data file, which cut sheets are written from; null without a project.
    virtual CTDSRaw* GetRawFile() { return nullptr; }
    // The point table in picking mode; null when closed without a pick.
    virtual CgPoint* SelectPointFromTable() { return nullptr; }
    // The point tool bar offers the tools of this point.
    virtual void SetPointToolPoint(CgPoint* point) {}

    // The stake line screen's hand-overs to the main frame: the stake bar on a point of the work
    // alignment (internal station, signed offset in the project unit, positive right), the whole
    // alignment, and the line-selection tool, which hands its line back to the requester.
    virtual void ActivateStakeLinePoint(AlignmentQV* alignment, const Pnt& point, double station,
                                        double offset) {}
    virtual void ActivateStakeLineAlignment(AlignmentQV* alignment) {}
    virtual void SelectLine(Object* requester) {}
    // The program settings written now (the increments the stake line screen changed).
    virtual void SaveSettings() {}
};
