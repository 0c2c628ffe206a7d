#include "program/ui/CMainFrame.h"

#include "platform/framework/CWinApp.h"
#include "platform/system/RegisteredMessage.h"
#include "program/ui/CFrameNeighbourServices.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CSubject.h"
#include "shared-library/appbase/CXGToolbar.h"

namespace {

CMainFrame* theFrame = nullptr;
// The frame's window for posts from any thread; a stale handle is simply not a window any more.
std::atomic<HWND> frameWindow{nullptr};

constexpr const wchar_t* kProductName = L"Quovale";

// The order the bars are shown and hidden in; the first six relayout at once in multi-set mode.
constexpr MainFrameBar kShowOrder[] = {
    MainFrameBar::Topo1,        MainFrameBar::Topo3,         MainFrameBar::Topo2,
    MainFrameBar::MapView,      MainFrameBar::MapTool,       MainFrameBar::ViewControl,
    MainFrameBar::LineCommand,  MainFrameBar::Control3D,     MainFrameBar::Parcel,
    MainFrameBar::Stake,        MainFrameBar::SelectPoint,   MainFrameBar::SelectLine,
    MainFrameBar::PointTool,    MainFrameBar::Draw,          MainFrameBar::Pattern,
    MainFrameBar::Resection,    MainFrameBar::LinePartition, MainFrameBar::TemplateSave,
    MainFrameBar::SelectedArea, MainFrameBar::TemplateOpen,  MainFrameBar::Measuring,
    MainFrameBar::Observation,  MainFrameBar::Traverse,      MainFrameBar::RunningOffset,
    MainFrameBar::Offset,       MainFrameBar::Invert,        MainFrameBar::Inverse,
    MainFrameBar::Area,         MainFrameBar::Surface,       MainFrameBar::Baseline,
    MainFrameBar::SectionView,  MainFrameBar::Road,          MainFrameBar::GroupCode,
};

// Bars created at the bottom whatever the orientation, in docking order.
constexpr MainFrameBar kBottomOrder[] = {
    MainFrameBar::Traverse,      MainFrameBar::Draw,          MainFrameBar::Pattern,
    MainFrameBar::Resection,     MainFrameBar::LinePartition, MainFrameBar::TemplateSave,
    MainFrameBar::SelectedArea,  MainFrameBar::TemplateOpen,  MainFrameBar::LineCommand,
    MainFrameBar::Parcel,        MainFrameBar::SelectPoint,   MainFrameBar::SelectLine,
    MainFrameBar::RunningOffset, MainFrameBar::Offset,        MainFrameBar::Control3D,
    MainFrameBar::Invert,        MainFrameBar::Inverse,       MainFrameBar::Area,
    MainFrameBar::Surface,       MainFrameBar::Baseline,      MainFrameBar::MapTool,
    MainFrameBar::PointTool,     MainFrameBar::MapView,       MainFrameBar::Topo1,
    MainFrameBar::Topo2,         MainFrameBar::Topo3,         MainFrameBar::Road,
    MainFrameBar::GroupCode,
};

// Windows are destroyed in this order.
constexpr MainFrameBar kDestroyOrder[] = {
    MainFrameBar::Measuring,    MainFrameBar::ViewControl,   MainFrameBar::Observation,
    MainFrameBar::Topo1,        MainFrameBar::Topo2,         MainFrameBar::Topo3,
    MainFrameBar::Stake,        MainFrameBar::SelectPoint,   MainFrameBar::SelectLine,
    MainFrameBar::PointTool,    MainFrameBar::LineCommand,   MainFrameBar::Parcel,
    MainFrameBar::MapTool,      MainFrameBar::Traverse,      MainFrameBar::RunningOffset,
    MainFrameBar::Offset,       MainFrameBar::Invert,        MainFrameBar::Inverse,
    MainFrameBar::Area,         MainFrameBar::Surface,       MainFrameBar::Baseline,
    MainFrameBar::Control3D,    MainFrameBar::Draw,          MainFrameBar::Pattern,
    MainFrameBar::Resection,    MainFrameBar::LinePartition, MainFrameBar::TemplateSave,
    MainFrameBar::SelectedArea, MainFrameBar::TemplateOpen,  MainFrameBar::MapView,
    MainFrameBar::SectionView,  MainFrameBar::Road,          MainFrameBar::GroupCode,
};

// The tool bar of each UI mode 3 to 33 and whether the measuring and view-control bars go with it.
enum class Also { No, Yes, MiniFlag, UnlessStakeView, UnlessMultiSet };
struct ModeBars {
    int mode;
    MainFrameBar bar;
    bool hasBar;
    Also measuring;
    Also viewControl;
};
constexpr MainFrameBar kNone = MainFrameBar::Topo1;
constexpr ModeBars kModeBars[] = {
    {3, MainFrameBar::Topo1, true, Also::Yes, Also::Yes},
    {4, MainFrameBar::Topo2, true, Also::MiniFlag, Also::MiniFlag},
    {5, MainFrameBar::PointTool, true, Also::No, Also::Yes},
    {6, MainFrameBar::LineCommand, true, Also::No, Also::Yes},
    {7, MainFrameBar::Stake, true, Also::Yes, Also::UnlessStakeView},
    {8, kNone, false, Also::Yes, Also::UnlessMultiSet},
    {9, MainFrameBar::Traverse, true, Also::No, Also::Yes},
    {10, MainFrameBar::SelectPoint, true, Also::No, Also::Yes},
    {11, MainFrameBar::SelectLine, true, Also::No, Also::Yes},
    {12, MainFrameBar::RunningOffset, true, Also::No, Also::Yes},
    {13, MainFrameBar::Offset, true, Also::No, Also::Yes},
    {14, MainFrameBar::Control3D, true, Also::No, Also::Yes},
    {15, MainFrameBar::Invert, true, Also::No, Also::Yes},
    {16, kNone, false, Also::No, Also::Yes},
    {17, MainFrameBar::Draw, true, Also::No, Also::Yes},
    {18, MainFrameBar::Pattern, true, Also::No, Also::Yes},
    {19, MainFrameBar::Inverse, true, Also::No, Also::Yes},
    {20, MainFrameBar::MapTool, true, Also::Yes, Also::Yes},
    {21, MainFrameBar::Parcel, true, Also::No, Also::Yes},
    {22, MainFrameBar::MapView, true, Also::No, Also::Yes},
    {23, MainFrameBar::Stake, true, Also::Yes, Also::No},
    {24, MainFrameBar::Area, true, Also::No, Also::Yes},
    {25, MainFrameBar::Baseline, true, Also::No, Also::Yes},
    {26, MainFrameBar::Surface, true, Also::No, Also::Yes},
    {27, MainFrameBar::Resection, true, Also::Yes, Also::Yes},
    {28, MainFrameBar::LinePartition, true, Also::No, Also::Yes},
    {29, MainFrameBar::TemplateSave, true, Also::No, Also::Yes},
    {30, MainFrameBar::TemplateOpen, true, Also::No, Also::Yes},
    {31, MainFrameBar::Road, true, Also::No, Also::Yes},
    {32, MainFrameBar::SelectedArea, true, Also::No, Also::Yes},
    {33, MainFrameBar::GroupCode, true, Also::Yes, Also::Yes},
};

const ModeBars* modeBars(int mode) {
    for (const ModeBars& m : kModeBars)
        if (m.mode == mode) return &m;
    return nullptr;
}

} // namespace

CMainFrame::CMainFrame() {
    theFrame = this;
    savedModes_.fill(kModeTopo);
    savedModes_[size_t(Saved::SelectLine)] = 0;
    helpCache_.fill(2);
    InitializeCriticalSection(&trackSection_);
    InitializeCriticalSection(&distoSection_);
    InitializeCriticalSection(&stakeSection_);
    InitializeCriticalSection(&recenterSection_);
    mapMessages();
}

CMainFrame::~CMainFrame() {
    // Nothing may post into the frame while it goes: the power thread is stopped and joined first.
    closing_ = true;
    HWND own = window_.load();
    frameWindow.compare_exchange_strong(own, nullptr);
    window_ = nullptr;
    if (powerSource_) powerSource_->Stop();
    observers_.reset();
    destroyBars();
    neighbours().DestroyStakeView();
    DeleteCriticalSection(&trackSection_);
    DeleteCriticalSection(&distoSection_);
    DeleteCriticalSection(&stakeSection_);
    DeleteCriticalSection(&recenterSection_);
    if (theFrame == this) theFrame = nullptr;
}

CMainFrame* CMainFrame::Instance() {
    return theFrame;
}

CMainFrameServices& CMainFrame::app() const {
    return CMainFrameServices::Current();
}

CFrameNeighbourServices& CMainFrame::neighbours() const {
    return CFrameNeighbourServices::Current();
}

UINT CMainFrame::Message(const wchar_t* name) {
    return ::RegisterWindowMessage(name);
}

BOOL CMainFrame::PostToFrame(const wchar_t* name) {
    HWND window = frameWindow.load();
    return window ? ::PostMessage(window, Message(name), 0, 0) : FALSE;
}

void CMainFrame::destroyBars() {
    for (MainFrameBar slot : kDestroyOrder) {
        CXGToolbar* bar = GetBar(slot);
        if (bar && bar->GetSafeHwnd()) bar->DestroyWindow();
        bars_[size_t(slot)].reset();
    }
    workerBar_ = nullptr;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    cs.x = 0;
    cs.y = 0;
    cs.cx = width;
    cs.cy = height;
    app().SetScreenSize(width, height);
    app().SetLandscape(height < width ? 1 : 0);
    // The frame has no menu bar and no caption: the screen is the program's.
    cs.hMenu = nullptr;
    cs.style = LONG((DWORD(cs.style) & ~WS_OVERLAPPEDWINDOW) | WS_POPUP);
    return CQVBaseMainFrame::PreCreateWindow(cs);
}

LRESULT CMainFrame::onCreate() {
    window_ = m_hWnd;
    frameWindow = m_hWnd;
    OnActivityHook(1);
    CreateBars();
    SetCmdMenu(0);
    SetTimer(kTimerId, 500);
    ::SetForegroundWindow(m_hWnd);
    PostMessage(Message(L"QV_StartApp"), 0, 0);
    return 0;
}

void CMainFrame::createBarWindow(MainFrameBar slot) {
    CXGToolbar* bar = GetBar(slot);
    if (!bar) return;
    const MainFrameBarInfo& info = BarInfo(slot);
    UINT style = CBRS_BOTTOM;
    if (info.dock == BarDock::Top) style = CBRS_TOP;
    if (info.dock == BarDock::Side) style = app().GetMeasuringBarSide() == 1 ? CBRS_RIGHT : CBRS_LEFT;
    if (!bar->Create(this, info.templateId, style, info.templateId)) bars_[size_t(slot)].reset();
}

BOOL CMainFrame::CreateBars() {
    for (const MainFrameBarInfo& info : kMainFrameBars)
        bars_[size_t(info.slot)] = neighbours().CreateBar(info.slot);
    const bool landscape = app().IsLandscape() == 1;
    if (landscape)
        for (MainFrameBar slot : {MainFrameBar::Measuring, MainFrameBar::Stake, MainFrameBar::ViewControl})
            createBarWindow(slot);
    for (MainFrameBar slot : kBottomOrder)
        createBarWindow(slot);
    if (!landscape)
        for (MainFrameBar slot : {MainFrameBar::ViewControl, MainFrameBar::Stake, MainFrameBar::Measuring})
            createBarWindow(slot);
    createBarWindow(MainFrameBar::Observation);
    createBarWindow(MainFrameBar::SectionView);
    return TRUE;
}

bool CMainFrame::barShown(MainFrameBar bar, int showObservation) const {
    if (bar == MainFrameBar::Observation) return showObservation == 1 && app().GetObservationBar() == 1;
    const ModeBars* mode = modeBars(uiMode_);
    auto also = [this](Also rule, int miniFlag) {
        switch (rule) {
        case Also::Yes:
            return true;
        case Also::MiniFlag:
            return miniFlag == 1;
        case Also::UnlessStakeView:
            return stakeView_ == 0;
        case Also::UnlessMultiSet:
            return multiSet_ == 0;
        default:
            return false;
        }
    };
    if (bar == MainFrameBar::ViewControl) return mode ? also(mode->viewControl, miniViewControl_) : true;
    if (bar == MainFrameBar::Measuring) return mode && also(mode->measuring, miniMeasureBar_);
    if (!mode) return false;
    if (uiMode_ == 23 && bar == MainFrameBar::SectionView) return true;
    return mode->hasBar && mode->bar == bar;
}

void CMainFrame::SetCmdMenu(int showObservation) {
    const int ready = app().IsReady();
    app().SetStarted(0);
    const bool projectOpened = app().IsProjectOpened() == 1;
    const int type = app().GetInstType();
    const bool rangefinderOnly =
        (type == 2 || type == 256) && neighbours().IsLaserRangefinder() && !neighbours().IsDistoSelected();
    const bool immediate = uiMode_ == kModeMultiSet && multiSet_ == 1;
    bool changed = false;
    int order = 0;
    for (MainFrameBar slot : kShowOrder) {
        const int index = order++;
        CXGToolbar* bar = GetBar(slot);
        if (!bar || !bar->GetSafeHwnd()) continue;
        bool show = barShown(slot, showObservation);
        const bool needsProject = slot == MainFrameBar::Measuring || slot == MainFrameBar::ViewControl ||
                                  slot == MainFrameBar::Topo1;
        if (needsProject && !projectOpened) show = false;
        if (slot == MainFrameBar::Measuring && (type == 64 || rangefinderOnly)) show = false;
        if (((bar->GetStyle() & WS_VISIBLE) != 0) == show) continue;
        bar->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
        if (immediate && index < 6)
            RecalcLayout();
        else
            changed = true;
    }
    // One layout for all the delayed changes.
    if (changed) RecalcLayout();
    app().SetStarted(ready);
}

void CMainFrame::RecalcLayout(BOOL notify) {
    ++layouts_;
    CQVBaseMainFrame::RecalcLayout(notify);
}

void CMainFrame::RefreshLayout() {
    if (!m_hWnd) return;
    CRect r;
    GetWindowRect(&r);
    MoveWindow(&r, TRUE);
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, r.Width(), r.Height(), SWP_NOMOVE);
}

void CMainFrame::ShowTopoToolbar(int show) {
    MainFrameBar slot = uiMode_ == kModeTopo ? MainFrameBar::Topo1 : MainFrameBar::Topo2;
    if (uiMode_ == kModeTopo || uiMode_ == kModeMini)
        if (CXGToolbar* bar = GetBar(slot)) ShowControlBar(bar, show, uiMode_ == kModeMini);
    neighbours().SetPickOperator(show ? 1 : 0);
}

void CMainFrame::ShowObservationToolbar(int show) {
    if (show == 1) {
        neighbours().RefreshObservationBar();
        neighbours().SetLiveUpdate(1);
    } else if (stakeView_ == 0) {
        neighbours().SetLiveUpdate(0);
    }
    app().SetObservationBar(show);
    SetCmdMenu(1);
}

void CMainFrame::ShowStakeView(int show, const CString& title) {
    stakeView_ = show == 1 ? 1 : 0;
    neighbours().ShowStakeView(stakeView_, title);
    SetCmdMenu(1);
    neighbours().SetLiveUpdate(stakeView_);
}

void CMainFrame::UpdateStakeView(int type, const double values[7]) {
    if (stakeView_ == 1) neighbours().UpdateStakeView(type, values);
}

void CMainFrame::RaiseStakeView() {
    if (stakeView_ == 1) neighbours().RaiseStakeView();
}

void CMainFrame::ShowViewControl(int mode) {
    if (GetBar(MainFrameBar::ViewControl)) neighbours().SetColorMode(mode);
}

void CMainFrame::ShowGroupCodePanel(int show) {
    SetCmdMenu(1);
    neighbours().ShowGroupCodePanel(show);
}

void CMainFrame::SetMiniToolbarMode(int start) {
    uiMode_ = start == 1 ? kModeMini : kModeTopo;
    SetCmdMenu(1);
}

void CMainFrame::SetMultiSetMode(int start) {
    multiSet_ = start == 1 ? 1 : 0;
    uiMode_ = start == 1 ? kModeMultiSet : kModeTopo;
    SetCmdMenu(1);
}

void CMainFrame::UpdateMultiSetStatus(const MultiSetStatus& status) {
    multiSetStatus_ = status;
    neighbours().UpdateMultiSetControl();
}

long CMainFrame::ShowSectionView(int start) {
    long key = 0;
    if (start == 1) {
        uiMode_ = 23;
        setWorker(MainFrameBar::SectionView);
        neighbours().StartTool(MainFrameBar::SectionView, ToolStart{});
        key = neighbours().GetSectionViewKey();
    } else {
        uiMode_ = kModeStake;
        clearWorkerIfOwn(MainFrameBar::SectionView);
    }
    SetCmdMenu(1);
    return key;
}

CWnd* CMainFrame::GetCurrentModelessDlg() const {
    return ::IsWindow(modelessDialog_) ? CWnd::FromHandle(modelessDialog_) : nullptr;
}

void CMainFrame::CurrentModelessDlg_Set(CWnd* dialog) {
    if (!dialog || GetCurrentModelessDlg()) return;
    modelessDialog_ = dialog->GetSafeHwnd();
}

void CMainFrame::CurrentModelessDlg_Clear(CWnd* dialog) {
    if (dialog && dialog->GetSafeHwnd() == modelessDialog_) modelessDialog_ = nullptr;
    if (m_hWnd) ::SetForegroundWindow(m_hWnd);
}

void CMainFrame::OnClose() {
    if (app().GetQuitWithoutQuestion() == 0) {
        CString text;
        text.Format(CLoadStr(kTextAskExit).GetString(), kProductName);
        CPrompt prompt(kProductName);
        if (prompt.AskYesNo(text) != 1) return;
    }
    CQVBaseMainFrame::OnClose();
}
