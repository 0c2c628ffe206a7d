#pragma once
// The total-station set of the running offsets, its running state and viewpoint, edited on a
// copy: the edited object changes only on a good OK, and then as a whole.
#include "program/points/COffsetsDlg.h"

class COffsetsTSDlg : public COffsetsDlg {
public:
    static constexpr UINT kTemplate = 3584;
    static constexpr UINT kTemplateLandscape = 3585;
    static constexpr UINT kFwdBack = 744, kRightLeft = 747, kUpDown = 772;
    static constexpr UINT kFromInstrument = 1159, kFromTarget = 1153;
    static constexpr UINT kToggleFwdBack = 2935, kToggleRightLeft = 1163, kToggleUpDown = 3277;
    static constexpr UINT kZeroFwdBack = 3367, kZeroRightLeft = 1477, kZeroUpDown = 1478;

    explicit COffsetsTSDlg(CWnd* parent = nullptr);

private:
    int isAngle(int) const override { return 0; }
    // The magnitudes and direction flags as seen in the copy's viewpoint.
    void readTexts() override;
    int storeTexts(int& failed, CString& error) override;
    void initExtras() override;
    void updateExtras() override;

    // From instrument, from target, the three direction toggles and the three zero buttons.
    CBtn buttons_[8];
    // 1 right, forward, up.
    int right_ = 1, forward_ = 1, up_ = 1;
};
