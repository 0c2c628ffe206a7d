#pragma once
// The multiple-sets screens as the measurement controller drives them: the manual target list,
// the robotic target list with its settings, add-set dialog and completion menu, and the main
// frame's multiple-sets modes. The observation screens install their own; until then (and in
// tests) there are no such screens: no list exists and every run ends at once.
#include "platform/framework/CString.h"

class CgPoint;
class Pnt;
class Shot;
struct structMSRoboticListRec;

class CMultiSetScreensServices {
public:
    virtual ~CMultiSetScreensServices() = default;
    static CMultiSetScreensServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CMultiSetScreensServices* services);

    // The manual target list: made on first use, started anew on a backsight name with its
    // first reading, a reading for the target it names (0 when it names none), run modally (1
    // while the sets go on), deleted.
    virtual void ResetManualList(const CString& backsightName) {}
    virtual int AddManualReading(const CString& name, const Shot& shot) { return 0; }
    virtual CString GetManualTargetName() { return CString(); }
    virtual int RunManualList() { return 0; }
    virtual void DeleteManualList() {}

    // The robotic target list: made on first use, present, deleted (after any call of its own
    // has returned).
    virtual void CreateRoboticList() {}
    virtual int HasRoboticList() { return 0; }
    virtual void DeleteRoboticList() {}
    // Started anew on the backsight with its reading from the set-up, the target captured, shown
    // modeless and refreshed.
    virtual void StartRoboticList(const CString& backsightName, const Shot& backsightReading) {}
    virtual void ShowRoboticList() {}
    virtual void RefreshRoboticList() {}
    // A measured reading of the running set.
    virtual void AddRoboticMeasurement(const Shot& shot) {}
    virtual void ShowRoboticReview() {}
    virtual void StopRoboticList() {}
    virtual void UnhideRoboticList() {}
    virtual void StartNextSet(int manual) {}
    // A point picked in the map while the list is open; null only shows the list again.
    virtual void AddPickedPoint(CgPoint* point) {}
    // The raw records of the target being stored; 1 when the list wrote them.
    virtual int WriteRawRecords(const Pnt& stored) { return 0; }

    // The settings dialog, the add-set dialog and the completion menu.
    virtual void RunSettingsDialog() {}
    virtual void RunAddSetDialog() {}
    virtual void RunCompletionMenu() {}
    // The yes/no question of the title and text ids; 1 for yes.
    virtual int AskYesNo(unsigned int title, unsigned int text) { return 0; }

    // The robotic run's progress for its run panel: set, sets, 1-based target position, targets,
    // face due, the target's record and whether the target has no angles to turn to.
    virtual void UpdateMultiSetStatus(int set, int sets, int position, int targets, int face,
                                      structMSRoboticListRec* target, int noTurn) {}
    // The run panel shows its target again (a target changed in the target manager).
    virtual void RefreshRunPanel() {}
    // The instrument's target changed: the robotic list captures it for its current target.
    virtual void CaptureRoboticTarget() {}

    // The main frame: its UI mode, and its multiple-sets mode entered (1) or left (0).
    virtual void SetFrameUIMode(int mode) {}
    virtual void SetFrameMultiSetMode(int on) {}
};
