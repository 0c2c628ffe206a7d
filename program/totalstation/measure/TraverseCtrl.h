#pragma once
// The one measurement controller of conventional instruments: the station set-up in force, the
// working and saved set-ups, the status record of measuring and traversing, the id offered for
// the next stored point, its program options, and the storing of observations as sideshots or
// through the store point dialog with their raw records.
//
// Units: angles in decimal degrees, heights and coordinates in the project's length unit.
#include "platform/framework/CString.h"
#include "program/measure/COrientate.h"
#include "program/totalstation/measure/CSaveRawHelperKinds.h"
#include "shared-library/appbase/TraverseCtrlBase.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Shot.h"
#include "shared-library/computation/TscStat.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class CgPoint;
class CLineMeasurement;
class CTapeDlg;
class CTravDefineDlg;
class CTrilaterationDlg;

class TraverseCtrl : public TraverseCtrlBase {
public:
    // Observation kinds of the stores and the status record.
    static constexpr int kKindPlain = 120;
    static constexpr int kKindMultiSet = 2005;
    static constexpr int kKindRightAngleOffset = 2006;
    static constexpr int kKindVerticalAngleOffset = 2007;
    static constexpr int kKindDistanceOffset = 2008;
    static constexpr int kKindPlanar = 2009;
    static constexpr int kKindManualDistance = 2015;
    // "DefaultMeasureMode": each shot a sideshot at once, or through the store dialog.
    static constexpr int kMeasureSideshot = 1;
    static constexpr int kMeasureThroughDialog = 2;
    // What a store gives back when its observation went into averaging.
    static constexpr int kAveraged = 123456;
    // Workflow codes of the station set-up.
    static constexpr int kSetupStart = 0;
    static constexpr int kSetupMultiBacksight = 1;
    static constexpr int kSetupForSets = 2;
    static constexpr int kSetupObserveBacksight = 3;
    static constexpr int kSetupNextBacksight = 4;
    static constexpr int kSetupBacksightObserved = 5;
    static constexpr int kSetupMultiBacksightObserved = 6;
    static constexpr int kSetupMultiBacksightDone = 7;
    static constexpr int kSetupCancel = 8;
    static constexpr int kSetupDisto = 9;
    static constexpr int kSetupDistoDone = 10;
    static constexpr int kSetupDistoObserved = 11;
    // Workflow codes of the multiple sets: manual (RunBacksightCheck) and robotic (RunMultiSet).
    static constexpr int kManualStart = 0;
    static constexpr int kManualAfterSetup = 1;
    static constexpr int kManualObservation = 2;
    static constexpr int kManualRunList = 3;
    static constexpr int kSetsObservation = 2;
    static constexpr int kSetsStart = 4;
    static constexpr int kSetsSettings = 5;
    static constexpr int kSetsShowList = 7;
    static constexpr int kSetsLeaveSettings = 8;
    static constexpr int kSetsCompletionMenu = 9;
    static constexpr int kSetsAddSets = 10;
    static constexpr int kSetsReview = 11;
    static constexpr int kSetsQuit = 12;
    static constexpr int kSetsNextAutomatic = 14;
    static constexpr int kSetsNextManual = 15;
    static constexpr int kSetsFinished = 16;
    static constexpr int kSetsLinkStopped = 17;
    static constexpr int kSetsBackToList = 18;
    // Measuring-bar modes of the multiple sets.
    static constexpr int kBarManualSets = 3;
    static constexpr int kBarRoboticSets = 4;
    // Measuring-bar modes of the set-up.
    static constexpr int kBarSetupBacksight = 19;
    static constexpr int kBarMultiBacksight = 21;
    static constexpr int kBarPlain = 2;
    static constexpr int kBarAnglesOnly = 17;

    TraverseCtrl();
    ~TraverseCtrl() override;
    TraverseCtrl(const TraverseCtrl&) = delete;
    TraverseCtrl& operator=(const TraverseCtrl&) = delete;

    // The controller the map-pick callbacks reach; null when none exists.
    static TraverseCtrl* Registered();

    void ResetSettings();
    // The status record afresh, the set-up in force forgotten, the controller registered.
    void ResetJob();

    // The options of the program INI file's "SETTINGS" group, read through a look-up that gives
    // a key's text (none when missing) and written as key and value texts.
    void ReadOptions(const std::function<std::optional<CString>(const CString& key)>& lookUp);
    void WriteOptions(const std::function<void(const CString& key, const CString& value)>& write) const;
    // The option of a key for the settings dialog; null for a key of someone else.
    int* Option(const CString& key);
    // "DefaultMeasureMode" takes only 1 or 2; 1 when the value was taken.
    int SetDefaultMeasureMode(int mode);
    int GetDefaultMeasureMode() const { return m_defaultMeasureMode; }
    int GetQuickMeasureMode() const { return m_quickMeasureMode; }
    int GetTraverseReciprocate() const { return m_traverseReciprocate; }
    int GetShowUseLastSetup() const { return m_showUseLastSetup; }
    void SetShowUseLastSetup(int on) { m_showUseLastSetup = on; }
    int GetUseAssistantOnOpen() const { return m_useAssistantOnOpen; }
    void SetUseAssistantOnOpen(int on) { m_useAssistantOnOpen = on; }
    void SetRelockRequested(int value) { m_relockRequested = value; }
    int GetRelockRequested() const { return m_relockRequested; }
    double GetCircleReading() const { return m_setup.m_circleReading; }
    // The map pick of the running measure mode while one is held, else null.
    const Pnt* GetPickedPoint() const { return m_pickedPointHeld == 1 ? &m_pickedPnt : nullptr; }
    void HoldPickedPoint(const Pnt& point);
    void ClearPickedPoint() { m_pickedPointHeld = 0; }
    // The check-shot mode asks for its next point in the map.
    void PickPointInMap();
    // Moving the instrument to a new station: step 1 asks and starts the bar's mode 28, step 0
    // ends it, step 2 with the stored new station reconnects the driver there and sets it up with
    // the old station as backsight.
    void MoveInstrument(int step, const Pnt* point);

    // The planar projection: the shot onto the vertical plane through the status record's two
    // plane points (angles only in, slope distance and target height 0 out); 1 when projected.
    int ProjectToPlane(Shot& shot);
    // 1 when both plane points are project points and differ.
    int HasPlane() const;
    // The check backsight's start: the instrument turned to the backsight (searching the prism
    // with a robot), then the bar in its check-backsight mode.
    void TurnToBacksight();
    // The benchmark's start: no benchmark point, the driver's instrument height held.
    void StartBenchmark();
    Pnt& GetBenchmarkPoint() { return m_benchmarkPnt; }
    double& GetBenchmarkHeight() { return m_benchmarkHeight; }
    Shot& GetBenchmarkShot() { return m_benchmarkShot; }

    TscStat& GetState() { return *m_status; }
    // The set-up in force, the working set-up and the saved copy (UI thread).
    COrientate& GetSetup() { return m_current; }
    structOrientate& GetWorkingSetup() { return m_setup; }
    COrientate& GetSavedSetup() { return m_saved; }
    // A copy of the set-up in force for the driver's threads.
    COrientate CopySetup() const;
    void SetSetup(const COrientate& setup);
    // 1 when the point is the occupied point of the set-up in force (total-station types only).
    int IsStationPoint(const CString& id) const;
    int IsBacksightPoint(const CString& id) const;

    // The icon of a point in the point lists, -1 for none.
    int DetermineListIcon(CgPoint* point) override;
    // Draws the set-up (the one in force when none is given) in the map's set-up layer.
    void DrawOrientation(const COrientate* setup = nullptr);
    // Non-zero when measuring may go on; asks to set the station up unless inform-only.
    int RequireOrientation(int informOnly);

    // The station set-up: the workflow code, the record of a dialog that calls back (replacing the
    // working set-up), the backsight observation, and the occupied and backsight points to offer.
    void SetupStation(int code, const structOrientate* record = nullptr, const Shot* observation = nullptr,
                      CgPoint* occupied = nullptr, CgPoint* backsight = nullptr);
    // Before a backsight observation is processed: the prism lock goes off while the driver tracks a
    // prism (not on the robot's internal radio), and ApplySetup searches the prism again after.
    void SuspendLock();
    // The check values of the record from its set-up and backsight observation, and the reciprocal
    // shot of the last traverse leg when the record stands on that leg's foresight.
    void ComputeBacksightCheck(structOrientate& record);
    // The last traverse leg's foresight stored again from the record's reciprocal observation.
    void StoreReciprocalLeg(structOrientate& record);
    // The working set-up becomes the one in force: the circle set as it asks (to the circle reading
    // plus value, in degrees, with useValue 1), the raw records and notes written, the bar back to
    // measuring. force sets the circle even when the instrument turned since the backsight. 1 when
    // the set-up was applied.
    int ApplySetup(int useValue, double value, int force);
    // The backsight of a set-up made elsewhere, judged and applied with force: 1 applied, 0
    // cancelled, 2 any other ending.
    int ShowBacksightResult(const structOrientate& record, const Shot& observation);
    // The multiple backsight observes the listed backsight with this index next.
    void SetNextBacksight(int index) { m_backsightCount = index; }

    // The manual multiple sets by code, with the observation the bar measured (code 2).
    void RunBacksightCheck(int code, const Shot* observation = nullptr);
    // The robotic multiple sets by code, with the observation the bar measured (code 2).
    void RunMultiSet(int code, const Shot* observation = nullptr);
    // A point picked in the map while the robotic target list is open becomes a target.
    void HandMapPickToSets(CgPoint* point);

    CString GetNextPointId() const { return m_nextPointId; }
    // An invalid id falls back to the current next id, then to "PointIDRangeMin"; an id in use
    // moves on to the next free one. With updateBar 1 the measuring bar shows it.
    void SetNextPointId(CString id, int barCommand, int updateBar);
    void ResetNextPointId();

    // Reduces the shot with the set-up in force and stores it under the next free id at once,
    // with its linework, offsets and "SS" record; 1 when stored.
    int StoreSideshot(const Shot& shot);
    // Reduces the shot and stores it through the store point dialog, or with a helper through
    // the averaging store, which then owns the helper. 1 stored or recorded, kAveraged when it
    // went into averaging, 0 otherwise.
    int StoreObservation(Shot shot, int kind, const CString& id, Pnt* stored = nullptr,
                         CgPoint** storedPoint = nullptr,
                         std::unique_ptr<CSaveRawHelper_TraverseCtrl> helper = nullptr);
    // The raw records of an observation: the status record, the kind's own records, the
    // offsets, then "SS" (a note when not stored) or "TR" with the traverse members. The
    // target height is the one the caller saw (project unit); 1 when a changed target height
    // went to the instrument.
    int RecordObservation(int kind, const Shot& shot, double targetHeight, const Pnt& point, int sideshot,
                          int notStored);

    // The traverse definition, made on first use; the raw replay gathers the legs into it.
    CTravDefineDlg& GetTravDefineDlg();
    // Runs the traverse definition; its map picks of the closing points come back to it. The
    // dialog's result.
    int RunTraverseClosure();
    // A map pick for the definition ended: result 3 the closing sight, 4 the closing point.
    void OnTraversePointPicked(int result, int code, CgPoint* point);
    // The trilateration dialog, made on first use, shown and started.
    void StartTrilateration();
    // The tape layout dialog, made on first use and kept with its points while the controller lives.
    CTapeDlg& GetTapeDlg();

    // The line measurement modes 12 to 15 (TraverseCtrlLineModes.cpp): each start resets its dialog
    // (made on first use and kept) and runs it; 0 when it was cancelled (the bar then back to its
    // last plain mode), else 1. Each continue hands the dialog an observation (null: none, as
    // when the user returns from the bar) and runs it again.
    static constexpr int kLineIntersection = 12;
    static constexpr int kLineAngleOffset = 13;
    static constexpr int kLineDistanceOffset = 14;
    static constexpr int kLinePerpendicular = 15;
    int StartLineIntersection() { return startLineMode(kLineIntersection); }
    int StartLineAngleOffset() { return startLineMode(kLineAngleOffset); }
    int StartLineDistanceOffset() { return startLineMode(kLineDistanceOffset); }
    int StartLinePerpendicular() { return startLineMode(kLinePerpendicular); }
    int ContinueLineIntersection(const Shot* shot) {
        return continueLineMode(kLineIntersection, shot, nullptr);
    }
    int ContinueLineAngleOffset(const Shot* shot) {
        return continueLineMode(kLineAngleOffset, shot, nullptr);
    }
    int ContinueLineDistanceOffset(const Shot* shot) {
        return continueLineMode(kLineDistanceOffset, shot, nullptr);
    }
    // The perpendicular point also takes the project point picked in the map.
    int ContinueLinePerpendicular(const Shot* shot, const Pnt* picked) {
        return continueLineMode(kLinePerpendicular, shot, picked);
    }
    // The point-selection tool's answer for the perpendicular point: 2382 with the picked point.
    static void OnPerpendicularPointPicked(int code, CgPoint* point);

private:
    int startLineMode(int mode);
    int continueLineMode(int mode, const Shot* shot, const Pnt* picked);
    int runLineMode(CLineMeasurement& dialog, int mode);
    CLineMeasurement* lineMode(int mode);
    int connectFirst();
    void prepareSetup(int code, CgPoint* occupied, CgPoint* backsight);
    void observeBacksight();
    void backsightObserved(const structOrientate* record, const Shot* observation);
    void cancelSetup();
    void nextBacksight();
    void multiBacksightObserved(const Shot* observation);
    void multiBacksightDone(const structOrientate* record);
    void endRoboticSets();
    void leaveBarMode();
    // Disconnects and connects the driver again until it connects or the user gives up.
    void reconnect(const CString& title);
    int setCircle(structOrientate& w, int useValue, double value, int force, CString& failure);
    void offerBacksightPoint(structOrientate& w, int& storedBacksight);
    void writeSetupNotes(const structOrientate& w, int storedBacksight);
    void writeOffsets(int kind);
    void afterGroupCodeStore();
    int storeLinework(const Pnt& point, const CString& code);

    Pnt m_pickedPnt;
    Pnt m_benchmarkPnt;
    double m_benchmarkHeight = 0;
    Shot m_benchmarkShot;
    std::unique_ptr<CTravDefineDlg> m_travDefineDlg;
    std::unique_ptr<CTrilaterationDlg> m_trilaterationDlg;
    std::unique_ptr<CTapeDlg> m_tapeDlg;
    std::unique_ptr<CLineMeasurement> m_lineModes[4];
    std::unique_ptr<TscStat> m_status;
    structOrientate m_setup;
    int m_relockRequested = 0;
    COrientate m_current;
    COrientate m_saved;
    int m_quickMeasureMode = 0;
    CString m_nextPointId;
    int m_defaultMeasureMode = kMeasureThroughDialog;
    int m_traverseReciprocate = 0;
    int m_pickedPointHeld = 0;
    int m_showUseLastSetup = 1;
    int m_useAssistantOnOpen = 0;
    int m_backsightCount = 0;
    int m_multiBacksightIndex = 0;
    int m_lockSuspended = 0;
    // Guards m_current against the driver's threads copying it.
    mutable std::mutex m_setupLock;
};
