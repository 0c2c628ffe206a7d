#pragma once
// The screens of a station set-up as the measurement controller drives them: the instrument
// profile dialog, the modeless set-up dialogs that it keeps until it takes their record, the
// modal backsight result, the multiple-backsight dialog, the map's instruction text and the
// application's assistant mark. The observation screens install their own; until then (and in
// tests) there are no such screens: no dialog can be made and every result is a cancel.
#include "platform/framework/CString.h"
#include "program/measure/COrientate.h"

class CgPoint;

// What a finished multiple backsight hands to the set-up: the occupied and designated backsight
// points, that backsight's observation reduced to the mean orientation, the mean orientation
// correction and the backsight's azimuth (degrees).
struct MultiBacksightResult {
    CgPoint* station = nullptr;
    CgPoint* backsight = nullptr;
    Shot shot;
    double correction = 0.0;
    double azimuth = UNDEFINED_VALUE;
};

class CSetupScreensServices {
public:
    // What closed the backsight result dialog.
    static constexpr int kResultStore = 1;
    static constexpr int kResultCancel = 2;
    static constexpr int kResultBack = 2225;
    static constexpr int kResultMeasureAgain = 100;

    virtual ~CSetupScreensServices() = default;
    static CSetupScreensServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CSetupScreensServices* services);

    // The instrument profile dialog, modal; the user may connect there.
    virtual void RunProfileDialog() {}

    // The set-up dialog made afresh on a copy of the record and shown modeless; multiSetRestart 1
    // when the manual multiple sets asked for it. 0 when it could not be made.
    virtual int OpenSetupDialog(const structOrientate& record, int multiSetRestart) { return 0; }
    // 1 with the open set-up dialog's record copied out; 0 while none is open.
    virtual int TakeSetupRecord(structOrientate& out) { return 0; }
    virtual void DeleteSetupDialog() {}
    // The distance-meter set-up dialog, the same way.
    virtual int OpenDistoSetupDialog(const structOrientate& record) { return 0; }
    virtual int TakeDistoSetupRecord(structOrientate& out) { return 0; }
    virtual void DeleteDistoSetupDialog() {}

    // The backsight result, modal on the record, which it may change (circle choice, reciprocal
    // leg); what closed it.
    virtual int RunResultDialog(structOrientate& record) { return kResultCancel; }

    // The multiple-backsight dialog: made and shown, its occupied point and instrument height
    // (project unit), its backsights, an observation appended or replacing the one re-observed,
    // shown again with its page refreshed, deleted.
    virtual int OpenMultiBacksight() { return 0; }
    virtual CString GetMultiBacksightStation() { return CString(); }
    virtual double GetMultiBacksightHeight() { return 0.0; }
    virtual int GetMultiBacksightCount() { return 0; }
    virtual CString GetMultiBacksightId(int index) { return CString(); }
    virtual void AddMultiBacksightObservation(const Shot& shot) {}
    virtual void ShowMultiBacksight() {}
    virtual void DeleteMultiBacksight() {}
    // 1 with the open multiple backsight's result; 0 while none is open.
    virtual int GetMultiBacksightResult(MultiBacksightResult& out) { return 0; }

    // The map's instruction text (empty clears it), its navigation arrow removed, and redraws held
    // back between Hold and Release with one redraw at the end.
    virtual void SetMapPrompt(const CString& text) {}
    virtual void ClearMapArrow() {}
    virtual void HoldMapRedraws() {}
    virtual void ReleaseMapRedraws() {}

    // The robotic multiple sets start after the set-up that was made for them.
    virtual void StartMultiSets() {}
};
