#pragma once
// What the total-station driver needs of the measuring bar: the bar's window, told with WM_MOVE
// (both parameters 0) whenever the connection or lock state may have changed so that it reads
// them again, and the bar's attachment to a driver that has just connected. The measuring bar
// installs its own; until then (and in tests) there is no bar and nothing is told.
#include "platform/framework/WindowTypes.h"

class Pnt;
class Shot;
class T2;

class CMeasuringBarServices {
public:
    virtual ~CMeasuringBarServices() = default;

    // Null while there is no bar. Read from the driver's threads.
    virtual HWND GetBarWindow() { return nullptr; }
    virtual void Attach(T2& driver) {}
    // The bar's last complete reading (angles and slope distance) reduced with the set-up in force
    // into out (grid, project unit); 0 when the bar holds none.
    virtual int ReduceLastReading(Pnt* out) { return 0; }
    // The bar's measurement mode (18 the plain measuring mode) and the target kind of that mode
    // (1 foresight, 2 backsight).
    virtual int GetMeasureMode() { return 0; }
    virtual int GetTargetKind() { return 1; }
    // The bar's measure command: one observation of the current instrument handed on as the
    // bar's mode says. 1 when measured.
    virtual int Measure() { return 0; }
    // The bar's storing modes (2 plain measuring, 8 distance offset, 27 check shot, 45 to 47 the
    // group codes'; the codes of the measuring bar): entered, left for the last plain one, and
    // the current one as the bar stores its shots.
    virtual void SetMode(int mode) {}
    virtual void ResetMode() {}
    virtual int GetStoreMode() { return 0; }
    // A measured shot (degrees, project unit) stored as the current mode says; 1 when stored.
    virtual int StoreMeasuredShot(const Shot& shot) { return 0; }
    // The mode that follows a station set-up: 0 the robotic multiple sets start after it, -1 none.
    virtual void SetPendingMode(int mode) { pendingMode_ = mode; }
    virtual int GetPendingMode() { return pendingMode_; }
    // The bar shows the instrument's current target again; the bar's target manager runs.
    virtual void RefreshTarget() {}
    virtual void OpenTargetManager() {}
    // What the bar measures: 24 angles and distance, 17 angles only.
    virtual void SetObservationKind(int kind) {}

    static CMeasuringBarServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CMeasuringBarServices* services);

private:
    int pendingMode_ = -1;
};
