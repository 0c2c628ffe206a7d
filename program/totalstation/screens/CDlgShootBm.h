#pragma once
// The station's elevation from an observation to a benchmark of known elevation, typed or taken
// from a project point (typed id or picked in the map). The benchmark point, the observation and
// the instrument height belong to the caller and are edited in place; OK after a confirmation
// writes the station's new elevation and its raw records.
//
// Units: lengths and elevations in the project's length unit.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

class Pnt;
class Shot;
class TraverseCtrl;

class CDlgShootBm : public CXGDialog {
public:
    static constexpr UINT kTemplate = 199;
    // The landscape screen's: the inputs on the left, the station elevations on the right.
    static constexpr UINT kTemplateLandscape = 200;
    static constexpr UINT kPointId = 765, kElevation = 783, kTargetHeight = 838, kInstrumentHeight = 861;
    static constexpr UINT kDifference = 1841, kNewElevation = 1839, kCurrentElevation = 1840;
    static constexpr UINT kPick = 1842, kTyped = 1843, kFromPoint = 1844;
    // The result that asks for a point in the map.
    static constexpr int kResultPick = 3;

    CDlgShootBm(TraverseCtrl& controller, Pnt& benchmark, Shot& observation, double& instrumentHeight);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    double GetNewElevation() const { return newElevation_; }

private:
    void refresh();
    void onKillFocus(UINT id);
    int hasProjectPoint() const;

    TraverseCtrl& controller_;
    Pnt& benchmark_;
    Shot& observation_;
    double& instrumentHeight_;
    CEditEx idField_, elevationField_, targetField_, instrumentField_;
    CString difference_, newText_, currentText_, instrumentText_, targetText_, idText_, elevationText_;
    CBtn pick_;
    int mode_ = 1;
    double elevation_ = 0;
    double newElevation_ = 0;
};
