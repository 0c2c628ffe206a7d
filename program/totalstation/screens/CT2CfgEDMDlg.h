#pragma once
// The EDM settings of the current total-station profile: the guide light's intensity level, the
// time the driver waits for a distance and the minimum and maximum distances. Every entry goes
// into the profile as soon as its field is left; the page keeps nothing.
#include "program/ui/CComboEx.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

class T2;

class CT2CfgEDMDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 531;
    static constexpr UINT kLandscapeTemplate = 2123;
    static constexpr UINT kLevelLabel = 2980;
    static constexpr UINT kLevelList = 1248;
    static constexpr UINT kModelTimeoutBox = 1706;
    static constexpr UINT kTimeoutField = 760;
    static constexpr UINT kMinimumField = 1676;
    static constexpr UINT kMaximumField = 1677;
    static constexpr UINT kStdDevField = 1708;
    static constexpr UINT kStdDevLabel = 2979;
    static constexpr UINT kStdDevUnit = 1707;

    explicit CT2CfgEDMDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void UpdateControls();

    CComboEx& LevelList() { return level_; }

private:
    void onLevel();
    void onModelTimeout();
    void onTimeout();
    // Kind 1 minimum, 2 maximum, 3 standard deviation, in metres.
    void onLength(const CString& text, int kind);

    T2* driver_ = nullptr;
    CComboEx level_;
    CEditEx timeoutField_, minimumField_, maximumField_, stdDevField_;
    CString timeout_, minimum_, maximum_, stdDev_;
    int modelTimeout_ = 0;
};
