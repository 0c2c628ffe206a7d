#pragma once
// How a robotic total station searches for its prism: the search mode among the model's, the
// automatic search switch and the search window (centre and ranges, decimal degrees), typed or
// taken from the instrument by pointing at the centre or at two opposite corners. Every change
// goes at once into the search block of the current total-station profile.
#include "program/totalstation/CProfileT2.h"
#include "program/ui/CComboEx.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

class T2;

class CT2CfgSearchDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 533;
    static constexpr UINT kLandscapeTemplate = 2127;
    static constexpr UINT kModeList = 1246;
    static constexpr UINT kRangeHorzField = 761;
    static constexpr UINT kRangeVertField = 780;
    static constexpr UINT kCentreHorzField = 790;
    static constexpr UINT kCentreVertField = 795;
    static constexpr UINT kAutoBox = 1510;
    static constexpr UINT kCentreButton = 1684;
    static constexpr UINT kCornersButton = 1687;

    explicit CT2CfgSearchDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void UpdateControls();
    void OnMeasureCentre();
    void OnMeasureCorners();

    CComboEx& ModeList() { return mode_; }
    // The window between two pointings (degrees), the short way round between the two circle
    // readings.
    static void WindowFromCorners(double h1, double z1, double h2, double z2, T2SearchSettings& out);

private:
    void onAngle(const CString& text, double T2SearchSettings::*field);
    void handOver();
    // 1 with the pointing's circle reading and zenith angle (degrees).
    int measureAngles(double& hz, double& zenith);
    void showFailure();

    T2* driver_ = nullptr;
    T2SearchSettings work_;
    CComboEx mode_;
    CEditEx rangeHorzField_, rangeVertField_, centreHorzField_, centreVertField_;
    CString rangeHorz_, rangeVert_, centreHorz_, centreVert_;
    CBtn centreButton_, cornersButton_;
    int auto_ = 0;
};
