#pragma once
// What the road stakeout screens need around them: the stake manager's readiness checks and
// station interval, the main frame's worker tool and stake bar, the alignments dialog, the road
// stakeout settings and the program INI file. The defaults reach the frame and the stake manager
// of CRoadEditorServices; tests install their own.
#include "platform/framework/CString.h"

class AlignmentQV;
class CAlignStakeRefLogic;
class CWnd;
class Pnt;
class StkManager;

class CRoadStakeServices {
public:
    virtual ~CRoadStakeServices() = default;
    static CRoadStakeServices& Current();
    // Null puts the defaults back; the caller keeps ownership.
    static void Install(CRoadStakeServices* services);

    // 1 when an instrument delivers positions (the manager tells the user otherwise), and 1 when
    // the station set-up is complete or not needed (it offers the set-up otherwise).
    virtual int IsInstrumentReady();
    virtual int RequireOrientation();
    // The main frame's worker tool bar: ended, or started for the dialog (it shows the map and
    // brings the dialog back).
    virtual void EndWorkerTool();
    virtual void StartWorkerTool(CWnd* dialog);
    // The alignments dialog hidden (made when it does not exist yet).
    virtual void CloseAlignmentsDlg();
    // The road stakeout settings for the alignment, without a return to the alignments dialog.
    virtual void ShowAlignSettings(AlignmentQV* alignment);
    // The stake bar started on the design point (grid, project unit) at the internal station and
    // the signed offset (project unit, positive right); logic for a reference-line stake.
    virtual void ActivateStakeBar(AlignmentQV* alignment, const Pnt& point, double station, double offset,
                                  CAlignStakeRefLogic* logic);
    // The stake bar's hinge point of slope staking (grid, project unit).
    virtual void SetStakeHinge(const Pnt& hinge);
    // The stake manager's station interval (project unit); the setter writes the INI file at once.
    virtual double GetStationInterval();
    virtual void SaveStationInterval(double interval);
    // The name of the application's current TIN surface (empty for none), and making one current.
    virtual CString GetCurrentSurface();
    virtual void SetCurrentSurface(const CString& name);
    // The program INI file written now.
    virtual void SaveProgramSettings() {}

protected:
    static StkManager* stakeManager();
};
