#pragma once
// How far the point lies from the measured prism: along the line of sight, across it and
// vertically, each magnitude with a sign button, seen from the instrument or from the prism.
// The sign flags last for the program run; the viewpoint is the profile's "UserAtInstrument".
//
// Units: the offsets in the project's length unit.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

class CDistOffsetDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 714;
    static constexpr UINT kElevation = 781, kLeftRight = 1833, kHzDist = 763;
    static constexpr UINT kSignLeftRight = 1838, kSignHzDist = 2596, kSignElevation = 2597;
    static constexpr UINT kFromInstrument = 2598, kFromPrism = 2599;

    explicit CDistOffsetDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // After OK: the signed offsets as the shot correction takes them (forward beyond the prism,
    // right as seen from the instrument, up).
    void GetOffsets(double& forward, double& right, double& up) const;

private:
    void refresh();
    void onKillFocus(UINT id);
    void toggle(int& flag);

    CEditEx elevationField_, leftRightField_, hzDistField_;
    CString hzDistText_, leftRightText_, elevationText_;
    CBtn leftRightSign_, hzDistSign_, elevationSign_;
    int direction_ = 1;
    int leftRightPositive_ = 1, hzDistPositive_ = 1, elevationPositive_ = 1;
    double hzDist_ = 0, elevation_ = 0, leftRight_ = 0;
    // The signed values OK hands on; the magnitudes stay as shown, for a focus leaving a field
    // while the dialog closes.
    double forward_ = 0, right_ = 0, up_ = 0;
};
