#pragma once
// The GNSS set of the running offsets (direction, horizontal and vertical distance, signed as
// held) and its running state, edited on a copy like the total-station dialog.
#include "program/points/COffsetsDlg.h"

class COffsetsGNSSDlg : public COffsetsDlg {
public:
    static constexpr UINT kTemplate = 3598;
    static constexpr UINT kTemplateLandscape = 3599;
    static constexpr UINT kDirection = 744, kHzDist = 747, kVtDist = 772;
    static constexpr UINT kZeroDirection = 1159, kZeroHzDist = 1153, kZeroVtDist = 2935;

    explicit COffsetsGNSSDlg(CWnd* parent = nullptr);

private:
    int isAngle(int field) const override { return field == 0; }
    void readTexts() override;
    int storeTexts(int& failed, CString& error) override;
    void initExtras() override;

    CBtn zeroButtons_[3];
};
