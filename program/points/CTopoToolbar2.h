#pragma once
// The measuring bar's second page (UI mode 4): the way back, the program menu and the main
// frame's two display switches, in four equal columns.
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CXGToolbar.h"

class CTopoToolbar2 : public CXGToolbar {
public:
    static constexpr UINT kTemplate = 2147;
    static constexpr UINT kBack = 1889;
    static constexpr UINT kSwitch1 = 1892;
    static constexpr UINT kSwitch2 = 1890;
    static constexpr UINT kMenu = 1726;
    static constexpr int kMaxWidth = 400;

    CTopoToolbar2();
    void Init();
    // The bar is set up as soon as its window exists.
    BOOL OnInitDialog() override {
        CXGToolbar::OnInitDialog();
        Init();
        return TRUE;
    }
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
    CBtn& GetButton(UINT id);

private:
    void layout();
    void setUpControls();

    CBtn back_, switch1_, switch2_, menu_;
};
