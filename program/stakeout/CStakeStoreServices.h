#pragma once
// What storing a staked point and the stake information and elevation dialogs need of the program
// around the stake bar: the measurement controller's job status record, next point id and set-up,
// the raw data file's stake records, the store dialog, the project's point store and stake list,
// the measuring bar's current code, the text viewer of the results report, questions, the
// application's ready flag, the total-station driver's turn and circle commands and the frame's
// elevation staking. The application installs its own; the defaults have no job record, no raw
// file, no project and no instrument, so nothing is stored or changed. User-interface thread only.
#include "platform/framework/CString.h"
#include "platform/system/Types.h"

class AlignmentQV;
class CAlignStakeRefLogic;
class Pnt;
class Shot;
class TscStat;

class CStakeStoreServices {
public:
    virtual ~CStakeStoreServices() = default;

    static CStakeStoreServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CStakeStoreServices* services);

    // The measurement controller's job status record; null without a controller.
    virtual TscStat* GetJobStatus() { return nullptr; }
    virtual CString GetNextPointId() { return CString(); }

    // Raw data file: the offset records of a state code, the SK record (the occupied station,
    // the stored point or none, the observation) and the note of reference-line staking.
    virtual int WriteOffsets(const TscStat& status, int code) { return 0; }
    virtual int WriteStakeShot(const Pnt* stored, const Shot& shot) { return 0; }
    virtual int WriteStakeNote(const Pnt& point, const CAlignStakeRefLogic& logic) { return 0; }
    // The set-up after a new horizontal circle: occupied and backsight point, backsight azimuth
    // (degrees) and observation. 1 when written.
    virtual int WriteSetup(const Pnt& occupied, const Pnt& backsight, double azimuth, const Shot& shot) {
        return 0;
    }

    // The store dialog with its mode flags and the observation (or none); 1 when it stored the
    // point, which then holds what was stored.
    virtual int EditPoint(Pnt* point, int flags, Shot* shot) { return 0; }
    // The project point of the id is marked staked out: with the stake list in use the list marks
    // it, then the point is stored again with role 3 and its other attributes unchanged. The
    // point's record after the change goes into refreshed; 0 when there is no such point.
    virtual int MarkStaked(const Pnt& design, int useStakeList, Pnt* refreshed) { return 0; }
    // The open project's current alignment, or null.
    virtual AlignmentQV* GetCurrentAlignment() { return nullptr; }

    // The results report: the text viewer with buttons 1, 2624 and 2 and, when checkCaption is
    // not 0, a check box whose state goes into checked. Answers the button that closed it.
    virtual int RunResults(const CString& title, const CString& text, UINT checkCaption, int* checked) {
        return 2;
    }
    // 1 for yes.
    virtual int AskYesNo(UINT title, UINT text) { return 0; }
    virtual int AskYesNoTitled(const CString& title, UINT text) { return 0; }
    virtual void ShowMessage(const CString& title, UINT text) {}
    // 0 holds map redraws back while a point is stored.
    virtual void SetAppReady(int ready) {}
    // The driver's restore-tracking flag: when it is set the measure mode goes back to tracking.
    virtual void RestoreTracking() {}

    // The total-station driver: turning, setting the horizontal circle (degrees; 1 accepted), the
    // lock off and normal measuring before a turn (unless its radio link keeps the lock).
    virtual int CanTurnTo() { return 0; }
    virtual int CanSetHorizontalAngle() { return 0; }
    virtual int SetHorizontalAngle(double degrees) { return 0; }
    virtual void PrepareForTurn() {}
    // The set-up in force: occupied and backsight point, backsight azimuth and observation; 0
    // without one. SetBacksightShot stores a new backsight observation and marks the set-up's
    // backsight as observed.
    virtual int GetSetup(Pnt* occupied, Pnt* backsight, double* azimuth, Shot* backsightShot) { return 0; }
    virtual void SetBacksightShot(const Shot& shot) {}
    // The frame enters elevation staking at the elevation (project unit).
    virtual void ActivateStakeElevation(double elevation) {}
};
