#pragma once
// The tool bar of the map's 3D mode: orbiting on and off, aiming the camera at a point or from
// the occupied station towards the backsight, and the horizontal and vertical reference grids
// with their settings dialog.
#include "program/map/C3DSettingsDlg.h"
#include "program/map/CMapBarBase.h"
#include "shared-library/appbase/CBtn.h"

#include <array>
#include <memory>

class CgPoint;

class C3DCtrlBar : public CMapBarBase {
public:
    static constexpr UINT kTemplate = 2109;
    enum Button : UINT {
        kOrbit = 1794,
        kHorizontalGrid = 1793,
        kVerticalGrid = 59,
        kSettings = 1209,
        kTarget = 1211,
        kStationView = 67,
        kClose = 52,
        kHidden = 70,
    };
    static constexpr int kTargetMarkers = 7;
    static constexpr int kTargetSymbol = 3178;
    static constexpr UINT kPromptTarget = 20013;
    static constexpr UINT kPromptOrigin = 20012;

    C3DCtrlBar();
    ~C3DCtrlBar() override;

    void Start();
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    C3DSettingsDlg& GetSettings() { return settings_; }
    const CString& GetTargetName() const { return targetName_; }
    // The settings dialog once; its end decides what follows (OK, pick origin, cancel).
    void RunSettings();

protected:
    void Layout(const CRect& client) override;
    bool CanLayout() const override;

private:
    void mapMessages();
    void setUpButtons();
    void orbit();
    void close();
    void stationView();
    void chooseTarget();
    void onTarget(int code, CgPoint* point);
    void onOrigin(int code, CgPoint* point);
    bool setupDiffers();
    static void targetCallback(int code, CgPoint* point);
    static void originCallback(int code, CgPoint* point);

    std::array<CBtn, 8> buttons_;
    C3DSettingsDlg settings_;
    CString targetName_;
    int started_ = 0;
    int width_ = 0;
    bool setUp_ = false;
};
