#pragma once
// The traverse definition: the legs of the current traverse are gathered again from the raw
// file's traverse (TR) records by a status replay each time the dialog opens. The user says how
// the traverse closes (on a known station with its closing sight, on a known foresight point, or
// on a typed closing azimuth); known points within 3 m of the traverse end are suggested, others
// can be picked on the map; OK opens the closure report on the gathered legs.
//
// The measurement controller owns the one dialog for its lifetime; the raw replay calls
// ResetTraverse, StartTraverse and AddNode while it reads the file. The closing points, the closing
// azimuth (decimal degrees) and the closure type live in the controller's status record and here,
// and survive every later replay.
#include "program/totalstation/tools/TraverseNode.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

#include <vector>

class TscStat;

class CTravDefineDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 711;
    enum Control : UINT {
        kTypeStation = 1424,
        kTypeForesight = 2762,
        kTypeAzimuth = 2763,
        kClosingSightField = 1822,
        kPickClosingSight = 1821,
        kClosingPointField = 852,
        kPickClosingPoint = 1758,
        kAzimuthField = 853,
        kAzimuthLabel = 848,
        kClosingSightLabel = 1820,
        kClosingPointLabel = 851,
        kLastStationText = 1824,
        kLastForesightText = 1823,
    };
    // What a run ends with besides OK and Cancel: pick the closing sight or the closing point.
    static constexpr int kResultPickSight = 3;
    static constexpr int kResultPickPoint = 4;
    // Closing modes: on the last station, on the last foresight.
    static constexpr int kCloseOnStation = 4;
    static constexpr int kCloseOnForesight = 5;
    // The suggestion radius, metres.
    static constexpr double kSearchMetres = 3.0;

    CTravDefineDlg();
    ~CTravDefineDlg() override;

    // The raw replay: a pass begins, a traverse record starts a traverse from the set-up in force,
    // a station is added (the point copied, the observation copied or undefined).
    void ResetTraverse(TscStat& state);
    void StartTraverse();
    void AddNode(const Pnt& point, const Shot* shot, int kind);
    void ClearLegs();

    // The controller's map pick hands a picked point over (null keeps the point).
    void SetClosingPoints(const Pnt* closingPoint, const Pnt* closingSight);
    // The project point nearest the reference by ground distance, skipping the reference's own id;
    // the first of equals wins; empty when none lies within the radius (project unit).
    Pnt FindNearestPoint(const Pnt& reference, double radius);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Opens the closure report, unless the closing points cannot close the traverse: a closing
    // point that is the closing sight or the last foresight, a closing sight on a known foresight
    // that is the last foresight itself, or a closing station that is the last station itself
    // (each would compare a point with itself); then it says why.
    void OnOK() override;
    void OnCancel() override;

    void OnClosureType(int type);
    void RefreshClosure();
    void OnClosingFieldKillFocus();
    void DrawTraverse();

    std::vector<TraverseNode>& GetLegs() { return m_legs; }
    int GetClosureType() const { return m_closureType; }

private:
    TscStat& state();
    void pick(int result);
    // Why the closing points cannot close the traverse; empty when they can.
    CString closureProblem();

    std::vector<TraverseNode> m_legs;
    int m_closureType = 0;
    int m_closingPointsCleared = 0;
    int m_bReplaying = 0;
    CEditEx m_closingSightField;
    CEditEx m_closingPointField;
    CEditEx m_azimuthField;
    CBtn m_pickSight;
    CBtn m_pickPoint;
    CString m_closingSightText;
    CString m_closingPointText;
    CString m_azimuthText;
    CString m_lastStationText;
    CString m_lastForesightText;
};
