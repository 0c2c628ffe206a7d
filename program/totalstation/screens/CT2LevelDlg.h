#pragma once
// The electronic level dialog: the live tilt as a circular bubble and two tube bubbles over the
// vials, the two readings, and the level settings (tube sensitivity, compensator range or off,
// laser plummet intensity, mirrored display, level check, check before measuring). The Y reading
// is the cross tilt (lower tube), the X reading the length tilt (right tube).
#include "platform/framework/CButton.h"
#include "program/totalstation/screens/CT2LevelBaseDlg.h"
#include "program/ui/CComboEx.h"
#include "program/ui/CStaticEx.h"
#include "shared-library/appbase/CBtn.h"

#include <cstdint>

class CT2LevelDlg : public CT2LevelBaseDlg {
public:
    static constexpr UINT kTemplate = 596, kTemplateWide = 3007;
    static constexpr UINT kPlummetLabel = 3001, kPlummet = 2779, kSecDiv = 2802, kRange = 2803;
    static constexpr UINT kLevelCheckBox = 1713, kMirror = 1151;
    static constexpr double kCircleLimitDegrees = 0.15;
    static constexpr double kTubeFactor = 1.0 / 15.0;

    // The application's total-station driver.
    explicit CT2LevelDlg(CWnd* parent = nullptr);
    CT2LevelDlg(T2* driver, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    int SaveControls() override;
    void LoadControls() override;
    void OnLayout(const CRect& body) override;
    void OnPaintDialog(CDC* dc) override;

    // The bitmap drawn for each part of the picture at the last paint (0 none).
    struct Drawn {
        UINT circle = 0, lowerTube = 0, rightTube = 0;
    };
    const Drawn& GetDrawn() const { return drawn_; }
    int IsMirrored() const { return mirrored_; }
    // The model codes whose compensator can be switched off from the list.
    static bool OffersCompensatorOff(std::uint32_t model);

private:
    void onPlummet();
    void onSecDiv();
    void onRange();
    void onMirror();
    void loadPictures();
    void drawBubble(CDC* back, int picture, int x, int y);

    CStaticEx yReading_, xReading_, plummetLabel_;
    CComboEx plummet_, secDiv_, range_;
    CButton levelCheckBox_;
    CBtn mirror_;
    int mirrored_ = 0;
    Drawn drawn_;
};
