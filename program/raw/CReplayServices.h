#pragma once
// What a raw file replay needs of the subsystems around it: the project's point store, the job
// state, the measurement controller's station set-up and traverse, the total-station driver's
// height and reduction, the map's redraw hold, the progress window, the receiver and the boxes.
// The application installs its own; until then (and in tests) the defaults stand for a program
// with no project points, no set-up, no redraw hold, no progress window, no receiver and the
// program's message box, so a replay reads the file and changes nothing it cannot reach.
#include "platform/framework/CString.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Shot.h"
#include "shared-library/computation/TscStat.h"

#include <functional>
#include <string_view>

class CGPSPosition;
class CgPoint;

// The measurement controller's current station set-up, which replay of BK and BR records writes.
struct ReplaySetup {
    Pnt occupied;
    bool hasOccupied = false;
    Pnt backsight;
    bool hasBacksight = false;
    double backsightAzimuth = UNDEFINED_VALUE; // decimal degrees
    bool hasAzimuth = false;
    Shot backsightShot;
    bool hasShot = false;
    double instrumentHeight = UNDEFINED_VALUE; // project length unit
    bool hasHeight = false;
};

// Receives every line of the raw file in the report mode (the GNSS report). A consumer that
// reads bytes says so, and then gets each line as UTF-8 (a view valid for the call) instead of
// its wide text: most lines are ASCII, which it takes as the file holds them.
class CRawLineConsumer {
public:
    virtual ~CRawLineConsumer() = default;
    virtual void ReadRawLine(const CString& line) = 0;
    virtual bool ReadsUtf8() const { return false; }
    virtual void ReadRawUtf8(std::string_view line) {}
};

class CReplayServices {
public:
    virtual ~CReplayServices() = default;

    // The installed services, else the defaults.
    static CReplayServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CReplayServices* services);

    // The project's points. StorePoint stores or updates the point with the replay's options and
    // the role; 1 when stored, and the point's reference then names the project point.
    // DeletePoint deletes the point and its averager.
    virtual CgPoint* GetPoint(const CString& id) { return nullptr; }
    virtual int StorePoint(Pnt& point, int role) { return 0; }
    virtual void DeletePoint(CgPoint& point) {}
    virtual void ForEachPoint(const std::function<void(CgPoint&)>& visit) {}
    // "PointIDRangeMin" of the program settings.
    virtual CString GetPointIDRangeMin() { return CString(); }
    // The measurement controller looks for the next free id from this one.
    virtual void SetNextPointId(const CString& id) {}
    // The application's job state; by default one kept here.
    virtual TscStat& GetState() { return state_; }
    // The application's coordinate averaging: the averaging method (1 weighted) set on the
    // point's averager, 1 when it has one; and a "PA" record replayed into the point's averager.
    // No averaging by default.
    virtual int SetAveragingMethod(const CgPoint* point, int weighted) { return 0; }
    virtual void ReplayAveraging(const CString& record, CgPoint* point) {}
    // The one conversion engine, or null (every GNSS point then counts as not recomputed).
    virtual CGPSPosition* GetEngine();
    virtual int IsReceiverActive() { return 0; }

    // The station set-up the replay writes into, loaded from the current one; null when there is
    // none. SetupChanged makes what the replay wrote the current set-up.
    virtual ReplaySetup* GetSetup() { return nullptr; }
    virtual void SetupChanged() {}
    // The shot reduced with the current set-up and the driver's instrument height into the
    // point; 0 when the set-up is not complete.
    virtual int ReduceObservation(const Shot& shot, Pnt& point) { return 0; }
    // The driver's own instrument height (kind 4) in metres.
    virtual void SetInstrumentHeight(double metres) {}
    virtual double GetInstrumentHeight() { return 0.0; }
    // The traverse definition: reset for a pass, a further station (kind 2), a new start.
    virtual void ResetTraversePoints(TscStat& state) {}
    virtual void AddTraverseStation(const Pnt& point, const Shot* shot, int kind) {}
    virtual void StartTraverseFromSetup() {}
    // Draws the current set-up in the map.
    virtual void DrawSetup() {}

    // Map redraws wait between Begin and End; the end redraws once.
    virtual void BeginRedrawHold() {}
    virtual void EndRedrawHold() {}
    // The progress window of a pass: PumpProgress runs the waiting messages and gives 0 once the
    // user cancelled.
    virtual void BeginProgress(const CString& title, const CString& text) {}
    virtual void StepProgress() {}
    virtual int PumpProgress() { return 1; }
    virtual void EndProgress() {}
    // Warns once when less than requiredKB of memory are free; 1 when enough is free.
    virtual int CheckFreeMemory(double requiredKB) { return 1; }
    // A one-button box with the message icons; by default the program's message box.
    virtual void ShowMessage(const CString& title, const CString& text);

private:
    TscStat state_;
};
