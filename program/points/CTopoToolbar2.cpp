#include "program/points/CTopoToolbar2.h"

#include "platform/framework/WindowMessages.h"
#include "program/points/CTopoToolbarServices.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"

#include <algorithm>

namespace {

constexpr UINT kTextBack = 24390, kTextMap = 24391, kTextData = 24392, kTextDropMark = 24393;

} // namespace

using dlgscale::X;

CTopoToolbar2::CTopoToolbar2() {
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        if (GetInitialized() == 1 && GetLayoutNeeded() == 1) layout();
        return Default();
    });
    MapCommand(kBack, [] {
        if (CMainFrame* frame = CMainFrame::Instance()) frame->SetMiniToolbarMode(0);
    });
    MapCommand(kSwitch1, [this] {
        if (CMainFrame* frame = CMainFrame::Instance()) frame->SetDisplaySwitch1(switch1_.GetCheck());
    });
    MapCommand(kSwitch2, [this] {
        if (CMainFrame* frame = CMainFrame::Instance()) frame->SetDisplaySwitch2(switch2_.GetCheck());
    });
    MapCommand(kMenu, [] { CTopoToolbarServices::Current().OpenProgramMenu(); });
}

CBtn& CTopoToolbar2::GetButton(UINT id) {
    switch (id) {
    case kBack:
        return back_;
    case kSwitch1:
        return switch1_;
    case kSwitch2:
        return switch2_;
    default:
        return menu_;
    }
}

void CTopoToolbar2::setUpControls() {
    back_.Initialize(this, kBack, 724, CLoadStr(kTextBack), 0, 12, 1);
    back_.SetWindowText(CLoadStr(kTextBack));
    switch1_.Initialize(this, kSwitch1, 0, CLoadStr(kTextMap), 1, 16, 1);
    switch1_.SetWindowText(CLoadStr(kTextMap));
    switch2_.Initialize(this, kSwitch2, 0, CLoadStr(kTextData), 1, 16, 1);
    switch2_.SetWindowText(CLoadStr(kTextData));
    const CString menu = CString(L"Quovale") + CLoadStr(kTextDropMark);
    menu_.Initialize(this, kMenu, 0, menu, 0, 32, 1);
    menu_.SetWindowText(menu);
}

void CTopoToolbar2::Init() {
    if (!back_.GetSafeHwnd()) setUpControls();
    if (CMainFrame* frame = CMainFrame::Instance()) {
        switch1_.SetCheck(frame->GetDisplaySwitch1());
        switch2_.SetCheck(frame->GetDisplaySwitch2());
    }
    SetInitialized(1);
    SetLayoutNeeded(1);
    Invalidate(FALSE);
}

void CTopoToolbar2::layout() {
    if (!back_.GetSafeHwnd()) return;
    CRect r;
    GetClientRect(&r);
    const int width = std::min<int>(r.Width(), X(kMaxWidth));
    const int d = width / 4 - X(1);
    int x = r.left + X(1);
    for (CBtn* button : {&back_, &menu_, &switch1_, &switch2_}) {
        button->MoveWindow(x, r.top, d, r.Height());
        x += d + X(1);
    }
    SetLayoutNeeded(0);
    Invalidate(FALSE);
}
