#pragma once
// The measurement controller, its station set-up and the total-station measuring bar as the
// start-up and the set-up offers reach them until those subsystems land. The defaults stand for a
// controller without a set-up whose assistant is off.
#include "platform/framework/CString.h"

class Pnt;

class CStationSetupServices {
public:
    // Measuring-bar modes.
    static constexpr int kModeSetup = 2;
    static constexpr int kModeCheckBacksight = 26;
    static constexpr int kModeMeasure = 49;

    virtual ~CStationSetupServices() = default;
    static CStationSetupServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CStationSetupServices* services);

    // The controller's settings "UseAssistantOnOpen" and "ShowUseLastSetup".
    virtual int GetUseAssistantOnOpen() { return 0; }
    virtual int GetShowUseLastSetup() { return showUseLastSetup_; }
    virtual void SetShowUseLastSetup(int on) { showUseLastSetup_ = on; }

    // The controller starts afresh (status and set-up cleared); its next point id starts again.
    virtual void ResetController() {}
    virtual void ResetNextPointId() {}
    // Draws the current set-up in the map.
    virtual void DrawOrientation() {}
    // The current set-up: one with an occupied point; complete; forgotten.
    virtual int HasOccupiedPoint() { return 0; }
    virtual int IsSetupComplete() { return 0; }
    virtual void ForgetSetup() {}
    // The next set-up starts on the stored occupied point, then the set-up runs with the code.
    virtual void MarkStoredOccupiedPoint() {}
    virtual void SetupStation(int code, const Pnt& occupied) {}

    // The total-station measuring bar: its mode, a mode started with an instruction text, and a
    // new layout.
    virtual void SetBarMode(int mode) {}
    virtual void RunBarMode(int mode, const CString& text) {}
    virtual void RelayoutBar() {}

    // The store/edit point dialog in the mode on the point; 1 when it stored the point.
    virtual int EditPoint(Pnt& point, int mode);

private:
    int showUseLastSetup_ = 1;
};
