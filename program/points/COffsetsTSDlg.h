#pragma once
// The total-station set of the running offsets, its running state and viewpoint, edited on a
// copy: the edited object changes only on a good OK, and then as a whole.
#include "program/points/COffsets.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

class COffsetsTSDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3584;
    static constexpr UINT kTemplateLandscape = 3585;
    static constexpr UINT kFwdBack = 744, kRightLeft = 747, kUpDown = 772;
    static constexpr UINT kEveryShot = 1151, kNextShotOnly = 1157, kOff = 1158;
    static constexpr UINT kFromInstrument = 1159, kFromTarget = 1153;
    static constexpr UINT kToggleFwdBack = 2935, kToggleRightLeft = 1163, kToggleUpDown = 3277;
    static constexpr UINT kZeroFwdBack = 3367, kZeroRightLeft = 1477, kZeroUpDown = 1478;

    explicit COffsetsTSDlg(CWnd* parent = nullptr);

    void SetOffsets(COffsets* offsets);
    const COffsets& GetCopy() const { return copy_; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    // Every command takes the fields first and stops when that fails.
    void command(void (*action)(COffsetsTSDlg&));
    void viewpoint(int fromInstrument);
    void onKillFocus(int field);
    void readMagnitudes();
    void UpdateControls();
    void setState(int state) { copy_.SetRunningState(state); }
    void zero(int field);

    CEditEx fields_[3];
    CString texts_[3];
    CBtn buttons_[11];
    COffsets copy_;
    COffsets* edited_ = nullptr;
    // 1 right, forward, up.
    int right_ = 1, forward_ = 1, up_ = 1;
};
