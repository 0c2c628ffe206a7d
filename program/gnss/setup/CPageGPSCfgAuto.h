#pragma once
// When automatic recording stores the next point: after a distance (in the project's length
// unit, kept in metres) or after a time. Written at once; the opener brings the profile into line
// and saves.
#include "program/ui/CComboEx.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

class G2;

class CPageGPSCfgAuto : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3026;
    static constexpr UINT kModeList = 1246;
    static constexpr UINT kValueLabel = 2716;
    static constexpr UINT kValueField = 2717;
    static constexpr int kByDistance = 1;
    static constexpr int kByTime = 0;

    explicit CPageGPSCfgAuto(G2& manager, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    CComboEx& ModeList() { return mode_; }
    CEditEx& ValueField() { return value_; }

private:
    void UpdateControls();
    void onModeChange();
    void onValueKillFocus();

    G2& manager_;
    CComboEx mode_;
    CEditEx value_;
    CString labelText_, valueText_;
};
