#pragma once
// What the measuring bar needs of the workflows and screens above it that hand observations on or
// start a measurement mode: the measurement controller's workflows beyond storing, the resection
// tool bar, the stake bar, the line and reference-line dialogs, the point scanning, the check shot
// and the offset dialogs, and the application's first station point. The application installs
// its own as they land; until then (and in tests) there is none of them: every starter answers 0
// (cancelled), every dialog is cancelled and an observation handed on goes nowhere.
#include "platform/framework/CString.h"

class Pnt;
class Shot;

class CT2DialogBarServices {
public:
    // The line tools of modes 12 to 15.
    enum class LineTool { Intersection, AngleOffset, DistanceOffset, Perpendicular };

    virtual ~CT2DialogBarServices() = default;
    static CT2DialogBarServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CT2DialogBarServices* services);

    // The backsight-check list and the multiple sets, with their workflow code and the observation
    // (null: none).
    virtual void RunBacksightCheck(int code, const Shot* shot) {}
    virtual void RunMultiSet(int code, const Shot* shot) {}
    // Starters of the dialog workflows: 1 when the dialog was confirmed, 0 when it was cancelled
    // (the starter has reset the bar then).
    virtual int StartAngleOffset(int variant) { return 0; }
    virtual int StartLineTool(LineTool tool) { return 0; }
    virtual void StartTrilateration() {}
    // Sets mode 11 itself when a projection plane is defined, else resets the bar.
    virtual void StartPlanarProjection() {}
    virtual void StartOccupyRoom(const CString& caption) {}
    virtual void StartBenchmark() {}
    virtual void TurnToBacksight() {}
    // The observation (degrees, project unit) projected onto the plane: 1 when it was.
    virtual int ProjectToPlane(Shot& shot) { return 0; }
    // The dialogs that take an observation (null: shown again without one).
    virtual void AngleOffsetObservation(int variant, const Shot* shot) {}
    virtual void LineToolObservation(LineTool tool, const Shot* shot) {}
    virtual void OccupyRoomObservation(const Shot* shot, const CString& id) {}
    virtual void BenchmarkObservation(const Shot* shot) {}
    virtual void CheckBacksightObservation(const Shot* shot) {}
    // The move-instrument workflow's step (0 end, 1 start, 2 onto the stored point).
    virtual void MoveInstrument(int step, const Pnt* point) {}
    virtual void ReleaseLockForSetup() {}
    // The map's redraws held back (1) for one measure action, and let go (0): the map is then drawn
    // once. Holds nest; the outermost one's end draws.
    virtual void HoldMapRedraws(int hold) {}
    // The first station point of a project without points, with the set-up code.
    virtual int ProjectHasPoints() { return 1; }
    virtual void SetupFirstStationPoint(int code) {}
    // The group-code engine measures with the GNSS receiver (1) or the total station (0).
    virtual void SetGroupCodeInstrument(int gnss) {}

    // The resection tool bar: a point chosen, and the observation for it.
    virtual int HasResectionPoint() { return 0; }
    virtual void AddResectionObservation(const Shot& shot) {}
    // The check-shot dialog on the picked point: 1 when it asks to store.
    virtual int RunCheckShot(const Pnt& picked, const Shot& shot) { return 0; }
    // The reference-line dialog of mode 32: opened afresh (null) or handed an observation.
    virtual void ShowReferenceLine(const Shot* shot) {}
    virtual void RunPointScanning() {}
    // The distance-offset dialog: 1 with the forward, right and up offsets (project unit).
    virtual int RunDistanceOffset(double* forward, double* right, double* up) { return 0; }
    // The manual-distance dialog: 1 with the distance (project unit) and whether it is a slope one.
    virtual int RunManualDistance(double* distance, int* slope) { return 0; }
    // The running offsets of the code-group modes: forward, right, up (project unit); 1 when any.
    virtual int GetRunningOffsets(double* forward, double* right, double* up) { return 0; }

    // The plane of the planar projection drawn as a dashed construction line in the map; both
    // null clear the construction lines.
    virtual void ShowPlaneLine(const Pnt* first, const Pnt* second) {}
    // Occupy room: the program setting "StoreBaselinePnt", a project point deleted without a
    // question (1 when it was), the default code of a point kind ("OcDesc", "BsDesc",
    // "ReferMeasPntDesc"), the set-up assistant's done mark and the map fitted to its contents.
    virtual int GetStoreBaselinePoint() { return 1; }
    virtual void SetStoreBaselinePoint(int on) {}
    virtual int DeleteProjectPoint(const CString& id) { return 0; }
    virtual CString GetDefaultCode(const CString& key) { return CString(); }
    virtual void SetDefaultCode(const CString& key, const CString& code) {}
    virtual void MarkSetupDone() {}
    virtual void FitMap() {}

    // The stake bar.
    virtual int IsStaking() { return 0; }
    virtual void StoreStakedPoint() {}
    virtual void EndStaking() {}
};
