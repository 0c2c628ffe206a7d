#pragma once
// A row of six icon buttons: the program menu, the drawing tool (with a first point when the
// project has none), a submenu, and the inverse, offset and point pattern tools.
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CXGToolbar.h"

#include <array>

class CTopoToolbar3 : public CXGToolbar {
public:
    static constexpr UINT kTemplate = 2901;
    static constexpr UINT kMenu = 49;
    static constexpr UINT kDraw = 50;
    static constexpr UINT kSubmenu = 1995;
    static constexpr UINT kInverse = 2683;
    static constexpr UINT kOffset = 2684;
    static constexpr UINT kPattern = 2685;
    static constexpr int kSubmenuId = 4;
    static constexpr int kMaxWidth = 400;
    static constexpr UINT kTextDrawTitle = 15099;
    static constexpr UINT kTextDrawQuestion = 15100;

    CTopoToolbar3();
    void Init();
    // The bar is set up as soon as its window exists.
    BOOL OnInitDialog() override {
        CXGToolbar::OnInitDialog();
        Init();
        return TRUE;
    }
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
    CBtn& GetButton(size_t index) { return buttons_[index]; }

    // The drawing tool, after the first point was stored when the project has none.
    void StartDrawTool();

private:
    void layout();

    std::array<CBtn, 6> buttons_;
};
