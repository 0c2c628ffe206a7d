#pragma once
// The first screen of a station set-up: the occupied point, the backsight as a known point or a
// typed azimuth, and the instrument height; it shows the backsight distance and the backsight
// target's height. Modeless; the measurement controller fills it, shows it and deletes it, and
// the dialog calls the controller back when it is accepted or cancelled.
//
// Units: azimuths in decimal degrees, heights and distances in the project's length unit.
#include "program/measure/COrientate.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

#include <memory>

class COrientateSetupDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2859;
    static constexpr UINT kTemplateLandscape = 2861;
    static constexpr UINT kOccupied = 2863;
    static constexpr UINT kBacksight = 772;
    static constexpr UINT kTargetHeight = 1235;
    static constexpr UINT kInstrumentHeight = 2657;
    static constexpr UINT kDistance = 745;
    static constexpr UINT kAzimuth = 746;
    static constexpr UINT kTarget = 1153;
    static constexpr UINT kByPoint = 2855;
    static constexpr UINT kByAzimuth = 2862;
    static constexpr UINT kPointIdMode = 312;

    explicit COrientateSetupDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    structOrientate m_record;
    int m_multiSetRestart = 0;

private:
    // The robotic multiple sets asked for this set-up: the footer is reversed.
    bool forSets() const;
    void refresh();
    void onPointLeft(UINT id);
    void onAzimuthLeft();
    void onHeightLeft();
    void onMode(int mode);
    void onTarget();
    void accept();
    void cancel();

    CEditEx m_occupiedField;
    CEditEx m_backsightField;
    CEditEx m_targetHeightField;
    CEditEx m_heightField;
    CEditEx m_distanceField;
    CEditEx m_azimuthField;
    std::unique_ptr<CBtn> m_targetButton;
    CString m_azimuthText;
    CString m_distanceText;
    CString m_heightText;
    CString m_targetHeightText;
    CString m_backsightText;
    CString m_occupiedText;
};
