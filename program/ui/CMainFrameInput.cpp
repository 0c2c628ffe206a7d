// The frame's message map: start-up, the registered messages of drivers and links, the hand-over
// slots, power notices, the key and tap filter, the commands it answers and the help pages.
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/VirtualKeys.h"
#include "platform/kits/CProgressWnd.h"
#include "platform/system/DeviceRoot.h"
#include "program/ui/CDialogServices.h"
#include "program/ui/CFrameNeighbourServices.h"
#include "program/ui/CKeyMapDlg.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CMenuApp.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CSubject.h"
#include "shared-library/appbase/CXGToolbar.h"

#include <filesystem>

namespace {

constexpr UINT kRightDoubleClick = 0x0206;
constexpr UINT kMiddleDoubleClick = 0x0209;
constexpr UINT kPanMessage = 0x0207;
constexpr int kKeypadAction = 29;
constexpr int kModelNeedsPrism1 = 0x100004;
constexpr int kModelNeedsPrism2 = 0x100008;

// Help pages by topic: null has no entry (and no cache slot), empty has no page.
constexpr const wchar_t* kHelpPages[CMainFrame::kHelpTopics] = {
    L"display_toolbar.htm",
    L"Robotic_Instrument_Toolbar.htm",
    L"GPS_Toolbar.htm",
    L"Topo_Toolbar.htm",
    L"Mini_Toolbar_Control.htm",
    L"Point_Toolbar.htm",
    L"Line_Toolbar.htm",
    L"Point_Staking_Toolbar.htm",
    nullptr,
    L"Traverse_Intersect.htm",
    L"Point_Chooser.htm",
    L"Select_Line_Toolbar.htm",
    L"Offset_Intersection.htm",
    L"Offset_Tool.htm",
    L"3D_View_Toolbar.htm",
    L"Add_Invert.htm",
    L"",
    L"Draw_Tool.htm",
    L"Point_Patterns.htm",
    L"Inverse.htm",
    L"Map_Select_Toolbar.htm",
    L"",
    L"",
    L"Alignment_Slope_Staking.htm",
    L"Area.htm",
    L"Baseline_Offset.htm",
    L"Volume_Calculation.htm",
    L"measurement-mode-reference-point.htm",
    L"partition.htm",
    L"template-export.htm",
    L"template-import.htm",
    nullptr,
    nullptr,
    L"group_codes.htm",
};

bool isPointerMessage(UINT msg) {
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case kRightDoubleClick:
    case WM_MBUTTONDOWN:
    case kMiddleDoubleClick:
    case WM_MOUSEWHEEL:
        return true;
    default:
        return false;
    }
}

CString className(HWND hwnd) {
    wchar_t name[64] = {};
    ::GetClassName(hwnd, name, 64);
    return name;
}

CKeyMapDlg* keyMap() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->GetKeyMap() : nullptr;
}

} // namespace

void CMainFrame::mapMessages() {
    MapMessage(WM_CREATE, [this](WPARAM, LPARAM) { return onCreate(); });
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        ValidateRect(nullptr);
        return 0;
    });
    MapMessage(WM_SETFOCUS, [this](WPARAM, LPARAM) {
        LRESULT r = Default();
        OnActivityHook(1);
        return r;
    });
    // Timer 1 only keeps the loop ticking.
    MapMessage(WM_TIMER, [](WPARAM, LPARAM) { return 0; });
    MapMessage(kPowerMessage, [this](WPARAM wp, LPARAM lp) {
        onPowerNotify(wp, lp);
        return 0;
    });
    MapRegisteredMessage(L"QV_StartApp", [this](WPARAM, LPARAM) {
        onStartApp();
        return 0;
    });
    MapRegisteredMessage(L"T2_UpdateTrack", [this](WPARAM, LPARAM) {
        const auto values = take(trackSection_, track_);
        neighbours().UpdateTrack(values.data());
        return 0;
    });
    MapRegisteredMessage(L"T2_UpdateDisto", [this](WPARAM, LPARAM) {
        neighbours().ShowDistance(take(distoSection_, disto_));
        return 0;
    });
    MapRegisteredMessage(L"T2_UpdateStakeBar", [this](WPARAM, LPARAM) {
        neighbours().UpdateStakeBar(take(stakeSection_, stake_));
        return 0;
    });
    MapRegisteredMessage(L"T2_ViewRecenter", [this](WPARAM, LPARAM) {
        neighbours().PanToPoint(take(recenterSection_, recenter_));
        return 0;
    });
    MapRegisteredMessage(L"T2_SetTrackMapOn", [this](WPARAM, LPARAM) {
        neighbours().SetMeasureMode(1, 1);
        return 0;
    });
    MapRegisteredMessage(L"T2_Measure", [this](WPARAM, LPARAM) {
        GetObservers()->Notify(0, 0, 0);
        return 0;
    });
    MapRegisteredMessage(L"T2_ScanProgress", [](WPARAM, LPARAM) { return 0; });
    MapRegisteredMessage(L"G2_Pan", [this](WPARAM, LPARAM) {
        neighbours().GnssPan();
        return 0;
    });
    MapRegisteredMessage(L"TransformControlClose", [this](WPARAM, LPARAM) {
        neighbours().TransformControlClose();
        return 0;
    });
    MapRegisteredMessage(L"TransformControlRTSClose", [this](WPARAM, LPARAM) {
        neighbours().TransformControlRTSClose();
        return 0;
    });
    MapRegisteredMessage(L"CGPSSerial_T2_STOPTS", [this](WPARAM, LPARAM) {
        onLinkStopped();
        return 0;
    });
    MapRegisteredMessage(L"PL_TaregtUpdate", [this](WPARAM, LPARAM) {
        neighbours().OnTargetUpdate();
        return 0;
    });

    MapCommand(kCmdProgramMenu, [this] {
        if (CMenuApp* menus = app().GetMenuApp()) menus->Run();
    });
    MapCommand(kCmdPointDatabase, [this] { neighbours().ShowPointDatabase(); });
    MapCommand(kCmdAlignments, [this] { neighbours().ShowAlignments(); });
    MapCommand(kCmdRoadStakeSettings, [this] {
        if (neighbours().HasCurrentAlignment()) neighbours().ShowAlignSettings();
    });
    MapCommand(kCmdParcels, [this] { neighbours().ShowParcels(); });
    // The pop-up command list reads its choice from its own tracking call.
    MapCommandRange(2413, 2428, [](UINT) {});
    MapUpdateCommandUIRange(2413, 2428, [](CCmdUI* ui) { ui->Enable(TRUE); });
}

void CMainFrame::onStartApp() {
    if (CWinApp* winApp = AfxGetApp()) winApp->m_pMainWnd = this;
    ShowWindow(SW_SHOW);
    UpdateWindow();
    const HWND window = m_hWnd;
    app().StartUp();
    // Leaving the program from the start screens destroys the frame, which deletes itself.
    if (!::IsWindow(window)) return;
    if (app().GetObservationBar() == 1) ShowObservationToolbar(1);
    startPowerNotices();
}

void CMainFrame::SetPowerSource(std::unique_ptr<PowerNoticeSource> source) {
    if (powerSource_) powerSource_->Stop();
    powerSource_ = std::move(source);
}

void CMainFrame::startPowerNotices() {
    if (!powerSource_) powerSource_ = PowerNoticeSource::CreateSystem();
    powerSource_->Start([this](DWORD code, DWORD flags) {
        HWND window = window_.load();
        if (!closing_ && window) ::PostMessage(window, kPowerMessage, WPARAM(code), LPARAM(flags));
    });
}

void CMainFrame::onPowerNotify(WPARAM code, LPARAM flags) {
    if (code == kPowerTransition && DWORD(flags) == kPowerStateSuspend)
        app().OnPowerSuspend(DWORD(code), DWORD(flags));
    else if (code == kPowerResume && flags == 0)
        app().OnPowerResume();
}

void CMainFrame::onLinkStopped() {
    if (uiMode_ == kModeMultiSet) neighbours().RunMultiSet(17);
    neighbours().Disconnect();
}

CSubject* CMainFrame::GetObservers() {
    if (!observers_) observers_ = std::make_unique<CSubject>();
    return observers_.get();
}

// Hand-over: a slot is written and read only under its own section; the screen object is called
// with a copy after the section is left.
template <class Record>
void CMainFrame::post(CRITICAL_SECTION& section, Record& slot, const Record& value, UINT msg) {
    HWND window = window_.load();
    if (closing_ || !window) return;
    EnterCriticalSection(&section);
    slot = value;
    LeaveCriticalSection(&section);
    ::PostMessage(window, msg, 0, 0);
}

template <class Record> Record CMainFrame::take(CRITICAL_SECTION& section, const Record& slot) {
    EnterCriticalSection(&section);
    Record copy = slot;
    LeaveCriticalSection(&section);
    return copy;
}

void CMainFrame::PostTrackUpdate(double northing, double easting, double elevation, double speed,
                                 double azimuth) {
    post(trackSection_, track_, std::array<double, 5>{northing, easting, elevation, speed, azimuth},
         Message(L"T2_UpdateTrack"));
}

void CMainFrame::PostStakeBarUpdate(const Shot* observation, const Shot* lastDistance) {
    if (!observation || !lastDistance) return;
    // The current angles with the last measured distance.
    Shot shot = *observation;
    shot.slopeDist = lastDistance->slopeDist;
    post(stakeSection_, stake_, shot, Message(L"T2_UpdateStakeBar"));
}

void CMainFrame::PostViewRecenter(const Pnt* point) {
    if (point) post(recenterSection_, recenter_, *point, Message(L"T2_ViewRecenter"));
}

// Input

BOOL CMainFrame::PreTranslateMessage(MSG* msg) {
    if (isPointerMessage(msg->message)) {
        if (filterPointer(msg)) return TRUE;
    } else if (msg->message == WM_KEYDOWN || (msg->message == WM_HOTKEY && IsWindowEnabled())) {
        if (filterKey(msg)) return TRUE;
    }
    return CQVBaseMainFrame::PreTranslateMessage(msg);
}

bool CMainFrame::filterPointer(const MSG* msg) {
    CWnd* dialog = GetCurrentModelessDlg();
    if (!dialog || dialog->GetSafeHwnd() == multiSetDialog_) return false;
    HWND focus = ::GetFocus();
    if (dynamic_cast<CComboBox*>(CWnd::FromHandlePermanent(focus)) || className(focus) == L"ComboBox")
        return false;
    if (msg->message != WM_MOUSEWHEEL && className(focus) == CProgressWnd::kClassName) {
        RECT r;
        ::GetClientRect(focus, &r);
        POINT p = msg->pt;
        ::ScreenToClient(focus, &p);
        if (::PtInRect(&r, p)) return false;
    }
    dialog->SetFocus();
    return true;
}

bool CMainFrame::focusInTopoEntry() const {
    CXGToolbar* topo = GetBar(MainFrameBar::Topo1);
    HWND focus = ::GetFocus();
    return topo && focus && ::GetParent(focus) == topo->GetSafeHwnd() && className(focus) == L"Edit";
}

bool CMainFrame::filterKey(const MSG* msg) {
    const UINT key = UINT(msg->wParam);
    CKeyMapDlg* map = keyMap();
    if (map && !focusInTopoEntry() && uiMode_ != kModeResection && map->RunKey(int(key), uiMode_) == 1)
        return true;
    if (map && map->IsKeyForAction(kKeypadAction, int(key))) {
        if (app().GetKeypadSetting() == 1) app().OpenKeypad(CWnd::GetFocus());
        return true;
    }
    if (key == VK_ESCAPE) OnEscapeKey();
    if (key >= VK_LEFT && key <= VK_DOWN) navigate(key);
    return false;
}

void CMainFrame::navigate(UINT key) {
    const int mode = neighbours().GetNavigationMode();
    const int dx = key == VK_LEFT ? 1 : key == VK_RIGHT ? -1 : 0;
    const int dy = key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0;
    if (mode == 6) neighbours().PanStep(dx, dy);
    if (mode == 12) neighbours().OrbitStep(dx, dy);
    if (mode == 1) {
        if (dx != 0) neighbours().PanStep(dx, 0);
        if (dy != 0) neighbours().ZoomStep(-dy);
    }
}

LRESULT CMainFrame::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NOTIFY && lp && reinterpret_cast<NMHDR*>(lp)->code == kTapHoldNotify) {
        ::SendMessage(reinterpret_cast<NMHDR*>(lp)->hwndFrom, WM_NOTIFY, wp, lp);
        return 1;
    }
    if ((msg == kPanMessage || msg == WM_MOUSEWHEEL) && app().IsProjectOpened() &&
        neighbours().HasMapView()) {
        const bool negative = int(wp) < 0;
        if (msg == kPanMessage)
            neighbours().PanStep(0, negative ? -1 : 1);
        else
            neighbours().ZoomStep(negative ? -1 : 1);
    }
    return CQVBaseMainFrame::WindowProc(msg, wp, lp);
}

void CMainFrame::OnEscapeKey() {
    const UINT model = neighbours().GetModelCode();
    if ((model == kModelNeedsPrism1 || model == kModelNeedsPrism2) && neighbours().IsConnected())
        neighbours().SendPrismSetting();
    EndCurrentTool();
}

// Help pages

bool CMainFrame::GetHelpPage(int topic, CString* path) {
    if (topic < 0 || topic >= kHelpTopics || !kHelpPages[topic]) return false;
    const CString name = kHelpPages[topic];
    int& slot = helpCache_[topic];
    if (slot == 2) {
        slot = 0;
        if (!name.IsEmpty()) {
            const CString page = CDialogServices::Current().GetHelpFolder() + name;
            const auto host = DeviceRoot::ToHost(page.GetString());
            std::error_code ec;
            if (host && std::filesystem::is_regular_file(*host, ec)) slot = 1;
        }
    }
    if (slot != 1) return false;
    if (path) *path = CDialogServices::Current().GetHelpFolder() + name;
    return true;
}

void CMainFrame::ShowHelp(int topic) {
    CString path;
    if (GetHelpPage(topic, &path)) {
        OnActivityHook(0);
        if (const auto host = DeviceRoot::ToHost(path.GetString()))
            CDialogServices::Current().OpenDocument(*host);
        return;
    }
    CPrompt prompt(L"Quovale");
    prompt.ShowMessage(CLoadStr(kTextNoHelp));
}
