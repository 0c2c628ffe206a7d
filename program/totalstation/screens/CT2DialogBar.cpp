// The measuring bar's window: its button sets, their layout, the GNSS notice, the observation
// shown and the measurement result reported.
#include "program/totalstation/screens/CT2DialogBar.h"

#include "program/totalstation/CProfileT2.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/CTargetCollection.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/screens/CObservationToolbar.h"
#include "program/totalstation/screens/CT2LevelDlg.h"
#include "program/totalstation/screens/CTargetManager.h"
#include "program/ui/CFrameNeighbourServices.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CMenuApp.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "program/ui/MeasuringBarModes.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/Pnt.h"

#include <atomic>

using dlgscale::X;
using dlgscale::Y;

namespace {

// Written by the constructor and destructor and read through Instance(); atomic so that another
// thread can fetch the pointer without a lock.
std::atomic<CT2DialogBar*> instance{nullptr};

constexpr UINT kTextMeasure = 22803, kTextStake = 24601, kTextStakeStore = 24610, kTextStakeNext = 15670;
constexpr UINT kTextPleaseWait = 27613, kTextSettingTarget = 15834, kTextErrorTitle = 35500;
constexpr UINT kTextDistoErrorTitle = 15641, kTextSettings = 16290, kTextConnect = 15892;
constexpr UINT kIconInfo = 594, kIconInfoSmall = 628;
constexpr int kLevelError = 4096;
constexpr int kSoundSuccess = 2;
constexpr int kSoundNotice = 4;

// One button of a set as created: command, icon and its size, disabled icon, tooltip, caption,
// check-box style, icon above (1) or under the caption (3), large font.
struct ButtonSpec {
    UINT id;
    UINT icon;
    int iconSize;
    UINT disabledIcon;
    UINT tooltip;
    UINT caption;
    int checkBox;
    int align;
    int large;
};

constexpr int kAbove = 1, kOverlap = 3;
// The mode button's height, in percent of a row.
constexpr int kModeRowPercent = 150;

} // namespace

CT2DialogBar::CT2DialogBar() {
    instance = this;
    MapRegisteredMessage(L"G2_Message", [this](WPARAM, LPARAM) { return OnG2Message(); });
    // A move also goes on to the default handling, whereas the paint and size handlers below
    // answer 0 and end the message there.
    MapMessage(WM_MOVE, [this](WPARAM, LPARAM) {
        OnMove();
        return Default();
    });
    mapCommands();
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        OnPaint();
        return LRESULT(0);
    });
    MapMessage(WM_SIZE, [this](WPARAM, LPARAM) {
        OnSize();
        return LRESULT(0);
    });
}

CT2DialogBar::~CT2DialogBar() {
    DeleteButtons();
    CT2DialogBar* self = this;
    // Clears the pointer only if it still names this bar, so a bar created in the meantime stays
    // registered.
    instance.compare_exchange_strong(self, nullptr);
}

CT2DialogBar* CT2DialogBar::Instance() {
    return instance.load();
}

T2* CT2DialogBar::driver() const {
    // A driver set on the bar itself takes precedence over the application's current one.
    return driver_ ? driver_ : CT2Services::Current().GetDriver();
}

int CT2DialogBar::instType() const {
    return CT2Services::Current().GetInstType();
}

bool CT2DialogBar::isGnssType() const {
    const int type = instType();
    return type == kTypeRover || type == kTypeReference || type == kTypeRoverDemo;
}

bool CT2DialogBar::isConnected() const {
    T2* t2 = driver();
    return t2 && t2->IsConnected() == 1;
}

bool CT2DialogBar::isDistoModel() const {
    T2* t2 = driver();
    CProfileBase* profile = t2 ? t2->GetCurrentProfile() : nullptr;
    return profile && CProfileBase::IsDistoModelCode(profile->GetModelCode());
}

int CT2DialogBar::GetConnectionState() {
    // The instrument type decides first: with a GNSS type a connected total station is not
    // considered, and an inactive receiver gives kNothing.
    if (isGnssType()) return CFrameNeighbourServices::Current().IsReceiverActive() == 1 ? kGnss : kNothing;
    return isConnected() ? kTotalStation : kNothing;
}

// Searches the current set only. The layout code relies on null for a missing button to tell which
// set exists and which rows to leave out.
CBtn* CT2DialogBar::GetButton(UINT id) {
    for (auto& button : buttons_)
        if (UINT(button->GetDlgCtrlID()) == id) return button.get();
    return nullptr;
}

CBtn* CT2DialogBar::add(UINT id, UINT icon, int iconSize, UINT tooltip, int checkBox) {
    auto button = std::make_unique<CBtn>();
    // The button starts with an empty rectangle and gets its place from the next layout pass.
    // Tooltip 0 means an empty tooltip text.
    button->AddButton(this, id, 0, CRect(0, 0, 0, 0), icon, tooltip ? CString(CLoadStr(tooltip)) : CString(),
                      checkBox, iconSize, 1);
    buttons_.push_back(std::move(button));
    // The vector owns the button through a unique_ptr, so this pointer stays valid when the vector
    // grows and ends with DeleteButtons.
    return buttons_.back().get();
}

namespace {

// A zero in the spec leaves that property as add() made it. Icon, icon size, tooltip and check-box
// style are not applied here; they have to be passed to add().
void applySpec(CBtn& button, const ButtonSpec& spec) {
    if (spec.disabledIcon) button.SetDisabledIcon(spec.disabledIcon);
    if (spec.caption) button.SetWindowText(CLoadStr(spec.caption));
    if (spec.align) button.SetAlign(spec.align);
    if (spec.large) button.EnableLargeFont(TRUE);
}

} // namespace

void CT2DialogBar::createGnssSet() {
    const bool reference = instType() == kTypeReference;
    const ButtonSpec specs[] = {
        {kGnssTasks, 2960, 24, 0, 28314, 0, 0, kAbove, 0},
        {kGnssSatellites, 421, 24, 3117, 28303, 28304, 0, 0, 1},
        {kGnssPrecision, 0, 32, 0, 28305, 28306, 0, 0, 1},
        {kGnssAntenna, 0, 32, 0, 27109, 27109, 0, 0, 1},
        {kGnssCentre, 422, 24, 3101, 28308, 0, 1, kAbove, 0},
        {kGnssMode, 0, 32, 0, 28311, 0, 0, 0, 0},
        {kGnssMeasure, 665, 32, 3100, 28309, 0, 1, kOverlap, 1},
    };
    for (const ButtonSpec& spec : specs) {
        // A reference station gets no antenna button; layoutGnss tests for it and moves the rows
        // below up.
        if (spec.id == kGnssAntenna && reference) continue;
        applySpec(*add(spec.id, spec.icon, spec.iconSize, spec.tooltip, spec.checkBox), spec);
    }
}

void CT2DialogBar::createTotalStationSet(bool disto) {
    T2* t2 = driver();
    // An instrument with measure-mode commands gets the text "Trk" on its tracking button in place
    // of icon 422. A Disto model keeps the icon in either case.
    const bool modeCommands = !disto && t2 && t2->HasMeasureModeCommands();
    const UINT stakeCaption = CT2DialogBarServices::Current().IsStaking() ? kTextStakeNext : kTextStakeStore;
    const ButtonSpec specs[] = {
        {kMeasure, 665, 32, 3100, 28309, kTextMeasure, 1, kAbove, 1},
        {kModeButton, 0, 32, 0, 28311, 0, 0, 0, 0},
        {kStakeStore, 3055, 32, 0, kTextStake, stakeCaption, 0, kOverlap, 0},
        {kTarget, 0, 32, 0, 28312, 0, disto ? 0 : 1, 0, disto ? 0 : 1},
        {kTracking, modeCommands ? 0u : 422u, 24, 3101, 28313, 0, 1, 0, 1},
        {kInstrument, 2960, 24, 0, 28314, 0, 0, kAbove, 0},
    };
    for (const ButtonSpec& spec : specs)
        applySpec(*add(spec.id, spec.icon, spec.iconSize, spec.tooltip, spec.checkBox), spec);
    if (modeCommands) GetButton(kTracking)->SetWindowText(L"Trk");
    if (!disto) {
        // The three search buttons exist only for a robotic instrument outside Disto mode;
        // layoutTotalStation reserves their row only when it finds one of them.
        if (t2 && t2->IsRobotic() && !t2->IsDistoMode())
            for (UINT id : {kSearch, kSearchLeft, kSearchRight})
                add(id, 0, 32, 28315, 0)->EnableLargeFont(TRUE);
        return;
    }
    const ButtonSpec distoSpecs[] = {
        {kLaserPointer, 3618, 24, 3619, 16565, 0, 1, kAbove, 0},
        {kDisto2, 3613, 24, 3614, 16566, 0, 0, kAbove, 0},
        {kDisto3, 3609, 24, 3610, 16567, 0, 1, kAbove, 0},
        {kDisto4, 3638, 24, 3640, 16568, 0, 1, kAbove, 0},
        {kDistoPlus, 0, 32, 0, 16569, 0, 0, 0, 0},
        {kDistoMinus, 0, 32, 0, 16570, 0, 0, 0, 0},
    };
    for (const ButtonSpec& spec : distoSpecs)
        applySpec(*add(spec.id, spec.icon, spec.iconSize, spec.tooltip, spec.checkBox), spec);
    GetButton(kDistoPlus)->SetWindowText(L"+");
    GetButton(kDistoMinus)->SetWindowText(L"-");
}

void CT2DialogBar::createOfflineSet() {
    // The icon and tooltip go in through add(); the spec beside it only carries the caption and
    // its alignment, so its other entries are 0.
    applySpec(*add(kSettings, 3051, 32, kTextSettings, 0),
              {kSettings, 0, 0, 0, 0, kTextSettings, 0, kAbove, 0});
    applySpec(*add(kConnect, 2998, 32, kTextConnect, 0), {kConnect, 0, 0, 0, 0, kTextConnect, 0, kAbove, 0});
}

// Appends to buttons_ without emptying it, so DeleteButtons must run before a rebuild. Otherwise
// the old buttons would remain and GetButton would find those first. Does nothing before the bar
// has a window.
void CT2DialogBar::CreateButtons() {
    if (!m_hWnd) return;
    if (isGnssType()) {
        if (CFrameNeighbourServices::Current().IsReceiverActive() == 1)
            createGnssSet();
        else
            createOfflineSet();
    } else if (!isConnected()) {
        createOfflineSet();
        if (TraverseCtrl* controller = TraverseCtrl::Registered()) controller->DrawOrientation();
    } else {
        createTotalStationSet(isDistoModel());
    }
    invalidateLayout();
}

void CT2DialogBar::DeleteButtons() {
    // The windows are destroyed while their CBtn objects still exist; clearing the vector then
    // frees the objects.
    for (auto& button : buttons_)
        if (button->m_hWnd) button->DestroyWindow();
    buttons_.clear();
}

// Only marks the layout as due and asks for a repaint; the buttons are placed in OnPaint. The mark
// is set even without a window, so the first paint picks it up.
void CT2DialogBar::invalidateLayout() {
    SetLayoutNeeded(1);
    if (m_hWnd) Invalidate(FALSE);
}

void CT2DialogBar::OnSize() {
    invalidateLayout();
}

void CT2DialogBar::OnMove() {
    const int state = GetConnectionState();
    // connectionState_ starts at 0, which is none of the states 1 to 3, so the first move does not
    // stop here while it still has that value. Later moves with an unchanged state end here.
    if (state == connectionState_) return;
    // Noted before Attach: true only when the connection was lost during stakeout.
    keepStakeout_ = state == kNothing && mode_ == Mode::Stakeout;
    Attach();
}

// An id that is not in the current set is skipped, so callers need no test of their own. Negative
// sizes, which a very small bar can produce, become 0.
void CT2DialogBar::place(UINT id, int x, int y, int width, int height, UINT extra) {
    if (CBtn* button = GetButton(id))
        button->SetWindowPos(nullptr, x, y, std::max(0, width), std::max(0, height), extra);
}

// Stacks the rows from the top, with y as the next free position, and gives the measure button
// what is left. With X and Y scaling one to one, in portrait with an antenna button and outside
// stakeout, the rows start at 1, 34, 64, 97 and 127, and measure at 157; a bar 240 high leaves it
// 82.
void CT2DialogBar::layoutGnss(int W, int H) {
    const int R = Y(32), g = Y(1), m = X(1);
    const CQVBaseApp* app = CQVBaseApp::Current();
    const bool landscape = app && const_cast<CQVBaseApp*>(app)->IsLandscape() == 1;
    const int Rt = landscape ? R : Y(29);
    const int full = W - X(2);
    int y = g;
    place(kGnssCentre, m, y, W / 2 - m, R);
    place(kGnssTasks, W / 2 + m, y, W - W / 2 - X(2), R);
    y += R + g;
    place(kGnssPrecision, m, y, full, Rt);
    y += Rt + g;
    place(kGnssSatellites, m, y, full, R);
    y += R + g;
    if (GetButton(kGnssAntenna)) {
        place(kGnssAntenna, m, y, full, Rt);
        y += Rt + g;
    }
    // The hidden mode button does not advance y, so its row goes to the measure button. The mode
    // is read here, so a mode change needs a new layout to show.
    if (mode_ == Mode::Stakeout) {
        place(kGnssMode, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE);
    } else {
        place(kGnssMode, m, y, full, Rt, SWP_SHOWWINDOW);
        y += Rt + g;
    }
    place(kGnssMeasure, m, y, full, H - g - y);
}

void CT2DialogBar::layoutTotalStation(int W, int H) {
    const int R = Y(32), g = Y(1), m = X(1);
    const CQVBaseApp* app = CQVBaseApp::Current();
    const bool landscape = app && const_cast<CQVBaseApp*>(app)->IsLandscape() == 1;
    const int full = W - X(2);
    T2* t2 = driver();
    int y = landscape ? g : Y(2);
    int Rs = R;
    if (GetButton(kSearch) || GetButton(kSearchLeft) || GetButton(kSearchRight)) {
        // On a low bar the search row shrinks to 60 percent, and the target button with it, since
        // its height derives from Rs. With R = 32 and H = 150, 150 / 5 = 30 is less than 32, so Rs
        // becomes 19.
        if (H / 5 < R) Rs = int(0.6 * R);
        place(kSearch, m, y, full, Rs);
        // The left and right buttons share the row of the full-width search button, so they cover
        // the same area.
        place(kSearchLeft, m, y, int(float(W) * 0.5f - float(X(2))), Rs);
        place(kSearchRight, W / 2, y, W - W / 2 - m, Rs);
        y += Rs + g;
    }
    // Places two buttons side by side and moves y, captured by reference, below them. It moves y
    // even if a button is missing, hence the tests before the Disto pairs.
    auto pair = [&](UINT left, UINT right, int height) {
        place(left, m, y, W / 2 - X(2), height);
        place(right, W / 2, y, W - W / 2 - m, height);
        y += height + g;
    };
    pair(kTracking, kInstrument, R);
    // The target button is two rows high as a rule, one in Disto mode and half a row for a Disto
    // model outside that mode. With Rs = 32 that is 64, 32 or 16; the Disto mode is tested first.
    int Rc = 2 * Rs;
    if (t2 && t2->IsDistoMode())
        Rc = Rs;
    else if (isDistoModel())
        Rc = Rs / 2;
    place(kTarget, m, y, full, Rc);
    y += Rc + g;
    if (GetButton(kLaserPointer) && GetButton(kDisto2)) pair(kLaserPointer, kDisto2, R);
    if (GetButton(kDistoPlus) && GetButton(kDistoMinus)) pair(kDistoMinus, kDistoPlus, R / 2);
    if (GetButton(kDisto3) && GetButton(kDisto4)) pair(kDisto3, kDisto4, R);
    int below = 0;
    if (mode_ == Mode::Stakeout) {
        // Stakeout splits the remaining height between store and measure. With H = 240, y = 100
        // and g = 1, store gets 70 and measure starts at 171 with a height of 68.
        const int half = (H - y) / 2;
        place(kStakeStore, m, y, full, half, SWP_SHOWWINDOW);
        place(kModeButton, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE);
        below = y + half + g;
    } else {
        // A mode's name takes up to three lines at the smallest legible size ("Measure and store").
        const int modeRow = R * kModeRowPercent / 100;
        place(kModeButton, m, y, full, modeRow, SWP_SHOWWINDOW);
        place(kStakeStore, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE);
        below = y + modeRow + g;
    }
    place(kMeasure, m, below, full, H - g - below);
}

void CT2DialogBar::layoutOffline(int W, int H) {
    const int g = Y(1);
    place(kSettings, X(1), g, W - X(2), H / 2);
    // Connect takes what settings leaves: with H = 200 and g = 1, settings covers 1 to 101 and
    // connect starts at 102 with a height of 97.
    place(kConnect, X(1), H / 2 + 2 * g, W - X(2), H - g - (H / 2 + 2 * g));
}

void CT2DialogBar::OnPaint() {
    // Comes before the early returns, because Windows keeps sending WM_PAINT as long as part of
    // the window is invalid.
    if (m_hWnd) ValidateRect(nullptr);
    if (!GetLayoutNeeded() || !GetInitialized() || !m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    const int W = client.Width(), H = client.Height();
    // Returns with the layout mark still set, so a later paint tries again once the bar has a
    // width.
    if (W <= 0) return;
    // The set is recognised by a button that only it contains: kGnssTasks for GNSS, kInstrument
    // for a total station or Disto. A new set needs such a button and a branch here.
    if (GetButton(kGnssTasks))
        layoutGnss(W, H);
    else if (GetButton(kInstrument))
        layoutTotalStation(W, H);
    else
        layoutOffline(W, H);
    SetLayoutNeeded(0);
}

void CT2DialogBar::ApplyScaling() {
    const CQVBaseApp* app = CQVBaseApp::Current();
    // Only high-resolution screens are scaled; elsewhere the window keeps its size and no font is
    // made here.
    if (!app || !app->GetHiDpi() || !app->GetHiDpi()->IsHD()) return;
    CRect r;
    GetWindowRect(&r);
    SetWindowPos(nullptr, 0, 0, dlgscale::X2(r.Width()), dlgscale::Y2(r.Height()), SWP_NOMOVE | SWP_NOZORDER);
    if (!m_font.GetSafeHandle()) m_font.CreatePointFont(dlgscale::Y2(80), L"Tahoma");
}

void CT2DialogBar::SetGnssStatus(const CString& title, const CString& text, int askCoordinateSystem,
                                 int openLink) {
    {
        std::lock_guard hold(noticeLock_);
        // There is one slot, so a newer notice replaces one that has not been shown yet. The block
        // ends the lock before the message is posted.
        notice_ = Notice{title, text, askCoordinateSystem, openLink};
    }
    // Posted, not sent, so the calling thread does not wait for the user to answer the prompt.
    if (m_hWnd) PostMessage(CMainFrame::Message(L"G2_Message"), 0, 0);
}

LRESULT CT2DialogBar::OnG2Message() {
    Notice notice;
    {
        std::lock_guard hold(noticeLock_);
        // Works on a copy so that the lock is free while the prompt is open; a thread calling
        // SetGnssStatus would otherwise wait until the user closes it.
        notice = notice_;
    }
    CPrompt(notice.title, nullptr, kSoundNotice, 0).ShowMessage(notice.text);
    if (notice.askCoordinateSystem) CFrameNeighbourServices::Current().ChooseCoordinateSystem();
    if (notice.openLink) CFrameNeighbourServices::Current().EditCorrectionLink();
    return 0;
}

// The observation toolbar gets every shot, even one with angles only. The stake bar, the track and
// the map need a point, so they are updated only with a distance, an oriented instrument and a
// successful reduction.
void CT2DialogBar::ShowObservation(const Shot& shot) {
    if (CObservationToolbar* bar = CObservationToolbar::Instance())
        bar->UpdateTotalStation(shot, shot, nullptr, CString());
    T2* t2 = driver();
    if (shot.slopeDist == kUndefined || !t2 || t2->IsOriented() != 1) return;
    Pnt point;
    if (t2->ReduceObservation(shot, &point, 0, nullptr) != 1) return;
    CFrameNeighbourServices& neighbours = CFrameNeighbourServices::Current();
    neighbours.UpdateStakeBar(shot);
    const double track[5] = {point.north, point.east, point.elev, 0.0, 0.0};
    neighbours.UpdateTrack(track);
    if (mapFollow_ == 1) neighbours.PanToPoint(point);
}

// Returns 1 on every path, so the return value does not tell whether the measurement succeeded. On
// success it shows the shot, if given, and plays a sound; otherwise it takes the error from the
// driver.
int CT2DialogBar::ReportMeasureResult(const Shot* shot, int result, int detail) {
    T2* t2 = driver();
    if (result == 1) {
        if (shot) ShowObservation(*shot);
        if (CQVBaseApp* app = CQVBaseApp::Current()) app->playSound(kSoundSuccess);
        return 1;
    }
    if (!t2) return 1;
    int code = 0;
    const int status = t2->GetMeasureError(&code);
    CString text;
    int sound = kSoundNotice;
    // Status 1 stands for no error, so a failed result with that status gives no prompt but still
    // runs the clean-up below. GetErrorText may replace the sound set beforehand.
    if (status != 1 && t2->GetErrorText(status, detail, code, &text, &sound) == 1) {
        const UINT title = t2->IsRemoteCapable(1) ? kTextDistoErrorTitle : kTextErrorTitle;
        CPrompt(CLoadStr(title), nullptr, sound, 0).ShowMessage(text);
        CProfileT2* profile = t2->GetTSProfile();
        // The level dialog follows the message only for a level error, on an instrument with an
        // electronic level whose profile has the level check at 0.
        if (status == kLevelError && t2->HasElectronicLevel() && profile && profile->GetCheckLevel() == 0)
            RunLevelDialog();
    }
    // Cleared after the message and the level dialog, so this error is not left in the driver for
    // the next report.
    t2->SetMeasureError(0, 0);
    CT2Services::Current().ClearMapArrow();
    return 1;
}

int CT2DialogBar::GetLastObservedPoint(Pnt* out) {
    T2* t2 = driver();
    const Shot& s = observation_;
    // Both angles and the distance are needed, so an angles-only observation gives 0 and leaves
    // the output point untouched.
    if (!out || !t2 || s.hzCircle == kUndefined || s.zenith == kUndefined || s.slopeDist == kUndefined)
        return 0;
    return t2->ReduceObservation(s, out, 0, nullptr);
}

void CT2DialogBar::GetTargetIcons(int* icon, int* disabledIcon) {
    // On this and the next early return the outputs keep their values, so the caller should set
    // them beforehand.
    if (!icon || !disabledIcon) return;
    CTargetCollection* targets = CT2Services::Current().GetTargetCollection();
    T2* t2 = driver();
    if (!targets || !t2) return;
    const int kind = t2->GetMeasureTargetKind() == T2::kBacksight ? 0 : 1;
    const int shape = targets->GetCurrentIcon(kind);
    *icon = CTargetCollection::GetIconBitmap(shape, 0);
    *disabledIcon = CTargetCollection::GetIconBitmap(shape, 1);
}

void CT2DialogBar::ShowTargetManager() {
    T2* t2 = driver();
    CTargetManager manager(nullptr, t2 && t2->GetMeasureTargetKind() == T2::kBacksight ? 1 : 0);
    // Cancelling, or having no driver, ends here; the manager itself also opens without an
    // instrument.
    if (manager.DoModal() != IDOK || !t2) return;
    t2->ShowProgress(0, 1, CLoadStr(kTextPleaseWait), CLoadStr(kTextSettingTarget));
    t2->HideProgress();
}

void CT2DialogBar::ShowMeasureMenu() {
    CMenuApp* menus = CMainFrameServices::Current().GetMenuApp();
    if (!menus) return;
    menus->PushMenu(CMenuApp::kMeasureMenu);
    menus->Run();
}

CString CT2DialogBar::textOf(const CWnd& window) {
    CString text;
    window.GetWindowText(text);
    return text;
}

int CT2DialogBar::IsWorkflowMode(int code) {
    return measuringbar::IsWorkflowMode(code) ? 1 : 0;
}

// Runs modally on the driver in use and does nothing without one. ReportMeasureResult calls it
// before clearing the error, so the error is still set while the dialog is open.
void CT2DialogBar::RunLevelDialog() {
    T2* t2 = driver();
    if (!t2) return;
    CT2LevelDlg level(t2, nullptr);
    level.DoModal();
}
