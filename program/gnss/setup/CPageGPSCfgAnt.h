#pragma once
// The receiver antenna of the current profile among the model's antennas, the mount point the
// height is measured to, and the height; for the user-defined antenna also its phase-centre and
// mount offsets (millimetres). While a receiver is active every change of antenna or mount point,
// and OK, send the antenna. Written at once; the opener brings the profile into line and saves.
#include "program/ui/CComboEx.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

class Antenna;
class G2;

class CPageGPSCfgAnt : public CXGDialog {
public:
    static constexpr UINT kTemplate = 342;
    static constexpr UINT kLandscapeTemplate = 2133;
    static constexpr UINT kAntennaList = 1240;
    static constexpr UINT kMountList = 1008;
    static constexpr UINT kHeight = 1239;
    static constexpr UINT kPhaseCentre = 744;
    static constexpr UINT kVertical = 3023;
    static constexpr UINT kHorizontal = 3022;
    static constexpr UINT kMountName = 3024;
    static constexpr UINT kFirstLabel = 3391;
    static constexpr UINT kLastLabel = 3394;
    static constexpr int kMountNameLimit = 99;

    explicit CPageGPSCfgAnt(G2& manager, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    CComboEx& AntennaChoice() { return antenna_; }
    CComboEx& MountChoice() { return mount_; }
    CEditEx& Field(UINT id);

private:
    void UpdateControls();
    void SendAntenna();
    void onAntennaChange();
    void onMountChange();
    void onKillFocus(UINT id);

    G2& manager_;
    CComboEx antenna_, mount_;
    CEditEx height_, phaseCentre_, vertical_, horizontal_, mountName_;
    CString heightText_, phaseCentreText_, verticalText_, horizontalText_, mountNameText_;
};
