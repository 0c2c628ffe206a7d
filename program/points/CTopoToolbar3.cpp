#include "program/points/CTopoToolbar3.h"

#include "platform/framework/WindowMessages.h"
#include "program/points/CTopoToolbarServices.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CMenuApp.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Pnt.h"

#include <algorithm>

using dlgscale::X;
using dlgscale::Y;

namespace {

struct ButtonInfo {
    UINT id;
    UINT icon;
};
constexpr ButtonInfo kButtons[] = {
    {CTopoToolbar3::kMenu, 2922},    {CTopoToolbar3::kDraw, 2941},   {CTopoToolbar3::kSubmenu, 2915},
    {CTopoToolbar3::kInverse, 2923}, {CTopoToolbar3::kOffset, 2927}, {CTopoToolbar3::kPattern, 2942},
};
// The store/edit point dialog's flag for a first point of the drawing tool.
constexpr int kFirstPointFlags = 4;

} // namespace

CTopoToolbar3::CTopoToolbar3() {
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        if (GetInitialized() == 1 && GetLayoutNeeded() == 1) layout();
        return Default();
    });
    MapCommand(kMenu, [] { CTopoToolbarServices::Current().OpenProgramMenu(); });
    MapCommand(kDraw, [this] { StartDrawTool(); });
    MapCommand(kSubmenu, [] {
        CMenuApp* menus = CMainFrameServices::Current().GetMenuApp();
        if (!menus) return;
        menus->PushMenu(kSubmenuId);
        menus->Run();
    });
    MapCommand(kInverse, [] {
        if (CMainFrame* frame = CMainFrame::Instance()) frame->ActivateInverseTool(1, nullptr, nullptr, 0);
    });
    MapCommand(kOffset, [] {
        if (CMainFrame* frame = CMainFrame::Instance())
            frame->ActivateOffsetTool(1, nullptr, nullptr, 0, nullptr, 0);
    });
    MapCommand(kPattern, [] {
        if (CMainFrame* frame = CMainFrame::Instance()) frame->ActivatePatternTool(1, CString());
    });
}

void CTopoToolbar3::Init() {
    if (!buttons_[0].GetSafeHwnd()) {
        for (size_t i = 0; i < buttons_.size(); ++i) {
            buttons_[i].Initialize(this, kButtons[i].id, kButtons[i].icon, CString(), 0, 32, 1);
            buttons_[i].SetAlign(CCeButtonST::ST_ALIGN_VERT);
        }
    }
    SetInitialized(1);
}

void CTopoToolbar3::StartDrawTool() {
    CTopoToolbarServices& services = CTopoToolbarServices::Current();
    Pnt first;
    const Pnt* start = nullptr;
    if (services.GetPointCount() == 0) {
        CPrompt box{CString(CLoadStr(kTextDrawTitle))};
        if (box.AskYesNo(CLoadStr(kTextDrawQuestion)) != 1) return;
        if (services.EditNewPoint(first, kFirstPointFlags) != 1) return;
        services.WriteStorePoint(first);
        services.RedrawMap();
        start = &first;
    }
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ActivateDrawTool(1, start, nullptr);
}

void CTopoToolbar3::layout() {
    if (!buttons_[0].GetSafeHwnd()) return;
    CRect r;
    GetClientRect(&r);
    const int width = std::min<int>(r.Width(), X(kMaxWidth));
    const int d = width / 6 - X(1);
    int x = r.left + X(1);
    for (size_t i = 0; i + 1 < buttons_.size(); ++i) {
        buttons_[i].MoveWindow(x, r.top, d, r.Height() - Y(1));
        x += d + X(1);
    }
    buttons_.back().MoveWindow(x, r.top, std::max(0, int(r.right) - X(1) - x), r.Height() - Y(1));
    SetLayoutNeeded(0);
    Invalidate(FALSE);
}
