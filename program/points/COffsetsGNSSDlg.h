#pragma once
// The GNSS set of the running offsets (direction, horizontal and vertical distance, signed as
// held) and its running state, edited on a copy like the total-station dialog.
#include "program/points/COffsets.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

class COffsetsGNSSDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3598;
    static constexpr UINT kTemplateLandscape = 3599;
    static constexpr UINT kDirection = 744, kHzDist = 747, kVtDist = 772;
    static constexpr UINT kEveryShot = 1151, kNextShotOnly = 1157, kOff = 1158;
    static constexpr UINT kZeroDirection = 1159, kZeroHzDist = 1153, kZeroVtDist = 2935;

    explicit COffsetsGNSSDlg(CWnd* parent = nullptr);

    void SetOffsets(COffsets* offsets);
    const COffsets& GetCopy() const { return copy_; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    void command(void (*action)(COffsetsGNSSDlg&));
    void onKillFocus(int field);
    void UpdateControls();
    void zero(int field);

    CEditEx fields_[3];
    CString texts_[3];
    CBtn buttons_[6];
    COffsets copy_;
    COffsets* edited_ = nullptr;
};
