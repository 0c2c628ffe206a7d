#pragma once
// The two project points whose vertical plane the planar projection measures on, typed or
// picked in the map. The points live in the measurement controller's status record.
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"

struct TscStat;

class CPlanarProjDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 713;
    static constexpr UINT kPoint1 = 1074, kPoint2 = 1076, kPick1 = 1831, kPick2 = 1830;
    static constexpr int kResultPick1 = 3;
    static constexpr int kResultPick2 = 4;

    CPlanarProjDlg(TscStat& state, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void ShowPlanePoints();
    void onKillFocus(int index);
    void onPick(int result);

    CString ids_[2];
    CEditEx fields_[2];
    CBtn picks_[2];
    TscStat& state_;
};
