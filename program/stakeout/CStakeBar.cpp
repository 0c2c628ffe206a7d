// The stake bar itself: construction, its controls and their layout, the command table, the title
// line, the GNSS hand-over, the start timer and the total-station turn to the target.
#include "program/stakeout/CStakeBar.h"

#include "platform/framework/CCmdUI.h"
#include "platform/framework/CDataExchange.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CPaintDC.h"
#include "platform/system/RegisteredMessage.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/stakeout/CStakeBarTexts.h"
#include "program/stakeout/StkManager.h"
#include "program/stakeout/StkServices.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/shotcalc.h"

#include <algorithm>
#include <cmath>

using namespace stakebartext;

namespace {

constexpr UINT kTextGoAhead = 24645;
constexpr UINT kTextGoBack = 24646;
constexpr UINT kTextGoRight = 24648;
constexpr UINT kTextGoLeft = 24649;
constexpr UINT kTextStationOffset = 24636;
constexpr UINT kTextMeasuredPointOffAlignment = 24638;
// Used as a format string: the resource must take the station text, the side text and the offset
// as a floating-point number, in that order.
constexpr UINT kTextStationLine = 24642;
constexpr UINT kTextAlong = 24643;
constexpr UINT kTextOnStation = 24644;
constexpr UINT kTextOnOffset = 24647;
constexpr UINT kTextStakePointHeading = 24650;
constexpr UINT kTextId = 24651;
constexpr UINT kTextDesc = 24653;
constexpr UINT kTextNoElevation = 24661;
constexpr UINT kTextObservationHeading = 24662;
constexpr UINT kTextHz = 24663;
constexpr UINT kTextZenith = 24665;
constexpr UINT kTextSlope = 24667;
constexpr UINT kTextHoriz = 24669;

// The bar constructed last; its destructor clears this only if no newer bar has taken the place.
CStakeBar* g_bar = nullptr;
// A manager set here wins over the application's own; null means none was set.
StkManager* g_manager = nullptr;
// True while OnSettings is inside ShowSettings, so that a second settings command in that time
// does nothing.
bool g_inSettings = false;

constexpr int kIconSize = 32;
constexpr int kMaxWidth = 400;
constexpr int kButtonHeight = 32;
constexpr int kFontTenths = 80; // the high-resolution font, tenths of a point before scaling
constexpr int kRowHeight = 21;
constexpr int kLabelWidth = 90;

// One row per button for bindButtons. The member pointer lets a static table name the buttons of
// whichever bar is being bound; a disabledIcon of 0 leaves the button without one.
struct ButtonSpec {
    CBtn CStakeBar::*button;
    UINT id;
    UINT icon;
    UINT disabledIcon;
    UINT tooltip; // 0: the quoted tooltip
    const wchar_t* quoted;
    int checkBox;
};

// Elevation is left out on purpose: a point without height can still be zoomed to and given a
// station and offset.
bool planDefined(const Pnt& p) {
    return defined(p.east) && defined(p.north);
}

} // namespace

// Registers the handlers; no window is needed yet. The controls are bound later by bindButtons,
// and until that has run layOut returns at once.
CStakeBar::CStakeBar() {
    g_bar = this;
    SetLayoutNeeded(1);
    MapCommand(kStore, [this] { OnStore(); });
    MapCommand(kZoom, [this] { OnZoom(); });
    MapCommand(kInfo, [this] { OnInfo(); });
    MapCommand(kSettings, [this] { OnSettings(); });
    MapCommand(kSection, [this] { OnSectionView(); });
    MapCommand(kMethod, [this] { OnStakingMethod(); });
    MapCommand(kObsToolbar, [this] { OnObsToolbar(); });
    MapCommand(kNextPoint, [this] { OnNextPoint(); });
    MapCommand(kDone, [this] { OnToggleLayoutDlg(); });
    MapControl(CBN_SELCHANGE, kDisplayCombo, [this] { OnDisplayGroupChanged(); });
    // The bar's buttons are enabled by their own handlers; one without is disabled.
    for (UINT id : {kSettings, kMethod, kNextPoint, kDone})
        MapUpdateCommandUI(id, [](CCmdUI* ui) { ui->Enable(TRUE); });
    MapUpdateCommandUI(kStore, [this](CCmdUI* ui) { ui->Enable(m_bValuesShown == 1); });
    MapUpdateCommandUI(kZoom, [this](CCmdUI* ui) {
        ui->Enable(planDefined(m_pntCurrent) && m_nStakeKind != kArea && m_nStakeKind != kElevation);
    });
    // These enabling rules are separate from ComputeVisibility, which decides whether a button is
    // shown at all; a button can be visible and still disabled here.
    MapUpdateCommandUI(kInfo, [this](CCmdUI* ui) {
        ui->Enable(m_nStakeKind != kArea && m_nStakeKind != kElevation &&
                   !manager().IsStakeMode(StkManager::kModeGuideLight));
    });
    MapUpdateCommandUI(kSection, [this](CCmdUI* ui) { ui->Enable(m_pAlign != nullptr); });
    MapUpdateCommandUI(kObsToolbar, [this](CCmdUI* ui) {
        const UINT type = StkServices::Current().GetInstType();
        const bool none = type == 1 || type == 64;
        // The update handler also acts: when the instrument type becomes 1 or 64 while the
        // observation toolbar is open, it is closed here, since its button is about to be
        // disabled.
        if (none && CStakeBarServices::Current().IsObservationToolbarShown())
            CStakeBarServices::Current().ShowObservationToolbar(0);
        ui->Enable(!none);
        // Refreshing the icons here catches changes of view mode and toolbar state that no handler
        // of this bar reported.
        updateIcons();
    });
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        // The paint DC must be constructed even though nothing is drawn with it: it validates the
        // window, and without that Windows would keep sending WM_PAINT.
        CPaintDC dc(this);
        // Layout is done lazily at paint time, so a change needs both SetLayoutNeeded(1) and an
        // invalidation to take effect.
        layOut();
        return 0;
    });
    MapMessage(WM_TIMER, [this](WPARAM id, LPARAM) {
        OnTimer(UINT(id));
        return 0;
    });
    // The string must stay identical to the one in OnGnssPosition, because Windows gives the same
    // message number only for the same string.
    MapRegisteredMessage(L"StakeToolbarUpdate_Message",
                         [this](WPARAM, LPARAM) { return OnStakeToolbarUpdate(); });
    // An undefined circle is how ReduceLiveShot recognises that there is no live shot yet.
    m_shotLive.hzCircle = kUndefined;
}

CStakeBar::~CStakeBar() {
    if (g_bar == this) g_bar = nullptr;
}

CStakeBar* CStakeBar::Instance() {
    return g_bar;
}

void CStakeBar::SetManager(StkManager* manager) {
    g_manager = manager;
}

StkManager& CStakeBar::manager() const {
    return Manager();
}

// Looks first at the manager set through SetManager, then at the application's, and last falls
// back to one static object with default settings, so callers get a usable reference even without
// an application.
StkManager& CStakeBar::Manager() {
    if (g_manager) return *g_manager;
    CQVBaseApp* app = CQVBaseApp::Current();
    if (auto* own = app ? dynamic_cast<StkManager*>(app->GetStakeManagerBase()) : nullptr) return *own;
    static StkManager defaults;
    return defaults;
}

// This test and isTotalStation share no type, and a type can fail both, as 1 and 64 do; not being
// GNSS therefore does not mean being a total station.
int CStakeBar::isGnss() const {
    const UINT type = StkServices::Current().GetInstType();
    return type == 4 || type == 16 || type == 32 ? 1 : 0;
}

int CStakeBar::isTotalStation() const {
    const UINT type = StkServices::Current().GetInstType();
    return type == 2 || type == 3 || type == 256 ? 1 : 0;
}

int CStakeBar::isRoboticStakeout() const {
    return manager().GetStakeRobot() == 1 && CStakeBarServices::Current().HasMeasureModeCommands() == 1 ? 1
                                                                                                        : 0;
}

// The flag that OnTimer raises is lowered before the window goes.
BOOL CStakeBar::DestroyWindow() {
    m_bHaveFix = 0;
    return CXGToolbar::DestroyWindow();
}

void CStakeBar::ApplyScaling() {
    // Set before the early return, so a layout is requested even when the display is not high
    // resolution.
    SetLayoutNeeded(1);
    const CHiDpi* scaler = dlgscale::Scaler();
    if (!scaler || !scaler->IsHD() || !GetSafeHwnd()) return;
    CRect r;
    GetWindowRect(&r);
    SetWindowPos(nullptr, 0, 0, r.Width(), scaler->ScaleY2(int(r.Height())), SWP_NOMOVE | SWP_NOZORDER);
    // The font is created once and kept in the bar; later calls only assign it to the controls
    // again.
    if (!m_font.GetSafeHandle()) m_font.CreatePointFont(scaler->ScaleY2(kFontTenths), L"Tahoma");
    SetFont(&m_font);
    for (UINT id : {kTitle, kDisplayLabel, kDisplayCombo})
        if (CWnd* control = GetDlgItem(int(id))) control->SetFont(&m_font);
}

// UpdateData(FALSE) in refreshControls comes through here and copies m_strTitle to the title
// control.
void CStakeBar::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, kTitle, m_strTitle);
}

// Does its work once. Called before the window exists, it returns without setting buttonsBound_,
// so a later call can still bind.
void CStakeBar::bindButtons() {
    if (buttonsBound_ || !GetSafeHwnd()) return;
    static const ButtonSpec kButtons[] = {
        {&CStakeBar::m_btnZoom, kZoom, 630, 3157, 24600, nullptr, 0},
        {&CStakeBar::m_btnStore, kStore, 594, 628, 24601, nullptr, 0},
        {&CStakeBar::m_btnDone, kDone, 595, 0, 24602, nullptr, 0},
        {&CStakeBar::m_btnSection, kSection, 643, 0, 24603, nullptr, 1},
        {&CStakeBar::m_btnSettings, kSettings, 589, 0, 24604, nullptr, 0},
        {&CStakeBar::m_btnInfo, kInfo, 2741, 3102, 24606, nullptr, 0},
        {&CStakeBar::m_btnMethod, kMethod, 3442, 0, 0, L"Select Staking Method", 0},
        {&CStakeBar::m_btnObsToolbar, kObsToolbar, 424, 3217, 26283, nullptr, 0},
        {&CStakeBar::m_btnNextPoint, kNextPoint, 697, 0, 0, L"Select Next Point", 0},
    };
    for (const ButtonSpec& spec : kButtons) {
        // A control that the dialog template lacks is skipped, and its CBtn stays without a
        // window; that is why the other methods test GetSafeHwnd.
        if (!GetDlgItem(int(spec.id))) continue;
        CBtn& button = this->*spec.button;
        const CString tooltip = spec.quoted ? CString(spec.quoted) : CString(CLoadStr(spec.tooltip));
        button.Initialize(this, spec.id, spec.icon, tooltip, spec.checkBox, kIconSize, 1);
        if (spec.disabledIcon) button.SetDisabledIcon(spec.disabledIcon);
    }
    if (GetDlgItem(kTitle)) m_stcTitle.SubclassDlgItem(kTitle, this);
    if (GetDlgItem(kDisplayLabel)) m_stcDisplayLabel.SubclassDlgItem(kDisplayLabel, this);
    if (GetDlgItem(kDisplayCombo)) m_cboDisplay.SubclassDlgItem(kDisplayCombo, this);
    // The label's text, not the control number the class scope would take.
    m_stcDisplayLabel.SetWindowText(CLoadStr(stakebartext::kDisplayLabel));
    if (m_btnStore.GetSafeHwnd()) SetFocusCmd(&m_btnStore, kStore);
    SetEscapeCmd(kEscapeCommand);
    // From here on layOut may run, as the controls it moves are now attached.
    SetInitialized(1);
    buttonsBound_ = true;
}

// Called again and again from a command-update handler, so an icon is set and repainted only when
// it differs from the present one. The range test on m_nViewMode keeps the index inside the table
// of four; another mode leaves the icon as it is.
void CStakeBar::updateIcons() {
    static const UINT kMethodIcons[] = {2712, 3443, 3442, 3252};
    if (m_btnMethod.GetSafeHwnd() && m_nViewMode >= 0 && m_nViewMode <= 3 &&
        m_btnMethod.GetIcon() != int(kMethodIcons[m_nViewMode])) {
        m_btnMethod.SetIcon(kMethodIcons[m_nViewMode], kIconSize);
        m_btnMethod.Invalidate();
    }
    const UINT obsIcon = CStakeBarServices::Current().IsObservationToolbarShown() ? 3116 : 424;
    if (m_btnObsToolbar.GetSafeHwnd() && m_btnObsToolbar.GetIcon() != int(obsIcon)) {
        m_btnObsToolbar.SetIcon(obsIcon, kIconSize);
        m_btnObsToolbar.Invalidate();
    }
}

// Derives what to show from the stake kind and flags alone and touches no control. A plain point
// in view mode 2, for example, hides the display row and shows the method, info, observation and
// next-point buttons.
CStakeBar::Visibility CStakeBar::ComputeVisibility() const {
    const bool plainPoint = m_nStakeKind == kPoint && m_bStationPoint == 0;
    const bool surfaceOrHeight = m_nStakeKind == kArea || m_nStakeKind == kElevation;
    Visibility v{};
    v.displayRow = !(plainPoint || manager().IsStakeMode(StkManager::kAnyRemote) || surfaceOrHeight);
    v.method = plainPoint;
    v.info = !surfaceOrHeight && !(m_nStakeKind == kAlignment && m_bStationPoint == 0);
    v.obsToolbar = m_nViewMode >= 1 && m_nViewMode <= 3 && plainPoint;
    v.zoom = m_nViewMode == kTextView && !surfaceOrHeight;
    // A catch point shows the section button whatever the other two flags say.
    v.section = (m_bStationPoint == 1 && m_bFromLineDlg == 0) || m_bCatchPoint == 1;
    v.nextPoint = plainPoint;
    return v;
}

void CStakeBar::layOut() {
    // Returning here leaves the request standing, so the layout is made at a later paint once the
    // controls are bound.
    if (!GetLayoutNeeded() || !GetInitialized() || !GetSafeHwnd()) return;
    const Visibility v = ComputeVisibility();
    const auto show = [](CWnd& control, int on) {
        if (control.GetSafeHwnd()) control.ShowWindow(on ? SW_SHOW : SW_HIDE);
    };
    show(m_stcDisplayLabel, v.displayRow);
    show(m_cboDisplay, v.displayRow);
    CBtn* optional[] = {&m_btnMethod, &m_btnInfo,    &m_btnObsToolbar,
                        &m_btnZoom,   &m_btnSection, &m_btnNextPoint};
    const int shown[] = {v.method, v.info, v.obsToolbar, v.zoom, v.section, v.nextPoint};
    int n = 0;
    for (size_t i = 0; i < std::size(optional); ++i) {
        show(*optional[i], shown[i]);
        // The flags are 0 or 1, so their sum is the number of optional buttons that take a place
        // in the row.
        n += shown[i];
    }
    show(m_btnSettings, 1);
    show(m_btnDone, 1);
    // The store button takes no place in the row; its command stays mapped and is the one tied to
    // the focus in bindButtons.
    show(m_btnStore, 0);

    m_stcTitle.SetBold(true);
    const int b = dlgscale::Y(kButtonHeight);
    const int t = m_stcTitle.GetSafeHwnd() ? int(m_stcTitle.GetTextExtent(L"X").cy) : dlgscale::Y(12);
    const int r = dlgscale::Y(kRowHeight);
    // The bar is as tall as its rows with their gaps (a pixel under the buttons); the frame lays its
    // bars out again when that changes.
    const int top = 2 * dlgscale::Y(1) + t;
    // At scale 1 with a title 13 high, top is 15, and the bar is 15 + 22 + 32 + 1 = 70 with the
    // display row and 48 without it.
    const int height = top + (v.displayRow ? 1 + r : 0) + b + 1;
    // This runs while painting, so the frame is asked for a new layout only on a real change;
    // asking each time could bring on another paint and start over.
    if (m_sizeDefault.cy != height) {
        m_sizeDefault.cy = height;
        if (CFrameWnd* frame = GetDockingFrame()) frame->RecalcLayout();
    }
    CRect client;
    GetClientRect(&client);
    client.right = std::min(client.right, client.left + dlgscale::X(kMaxWidth));
    // Settings and Done are always shown, hence the 2. A client 400 wide with four optional
    // buttons gives k = 6 and w = 394 / 6 = 65.
    const int k = n + 2;
    const int w = (client.Width() - k) / k;
    const int x = client.left + dlgscale::X(3);
    if (m_stcTitle.GetSafeHwnd())
        m_stcTitle.MoveWindow(x, client.top + dlgscale::Y(1), client.right - 1 - x, t);
    int y = client.top + top;
    if (v.displayRow && m_cboDisplay.GetSafeHwnd()) {
        m_stcDisplayLabel.MoveWindow(x, y + 2, dlgscale::X(kLabelWidth), r - 2);
        const int cx = dlgscale::X(kLabelWidth + 4);
        m_cboDisplay.SetWindowPos(nullptr, cx, y, client.right - 1 - cx, r, SWP_NOZORDER);
        y += 1 + r;
    }
    int bx = client.left + 1;
    CBtn* row[] = {&m_btnMethod,  &m_btnInfo,      &m_btnObsToolbar, &m_btnZoom,
                   &m_btnSection, &m_btnNextPoint, &m_btnSettings};
    // Must keep the order of row, as both are read with the same index; Settings is the closing 1.
    const int rowShown[] = {v.method, v.info, v.obsToolbar, v.zoom, v.section, v.nextPoint, 1};
    for (size_t i = 0; i < std::size(row); ++i) {
        if (!rowShown[i] || !row[i]->GetSafeHwnd()) continue;
        row[i]->MoveWindow(bx, y, w, b);
        bx += w + 1;
    }
    // Done takes what is left, including the remainder of the division: with six buttons on 400 it
    // starts at 331 and is 68 wide, not 65.
    if (m_btnDone.GetSafeHwnd()) m_btnDone.MoveWindow(bx, y, client.right - 1 - bx, b);
    SetLayoutNeeded(0);
}

// The usual way to show changed state: the title text is written now, while the buttons and rows
// are rearranged at the paint that Invalidate brings on.
void CStakeBar::refreshControls() {
    if (!GetSafeHwnd()) return;
    UpdateData(FALSE);
    SetLayoutNeeded(1);
    Invalidate(FALSE);
}

// Starts from the caption, and for a catch point on an alignment replaces it with the station and
// offset of the point being staked, which are also stored as the design values. If either is
// undefined, the caption stays.
void CStakeBar::UpdateTitle() {
    m_strTitle = m_strCaption;
    const bool catchLine = m_bCatchPoint == 1 && (m_nStakeKind == kAlignment || m_bStationPoint == 1);
    if (catchLine && planDefined(m_pntCurrent) && planDefined(m_pntStake) && m_pAlign) {
        // The last station is passed as a hint for the new projection.
        const double hint = m_dStation;
        double s = kUndefined, o = kUndefined;
        m_pAlign->PointToStationOffset(m_pntStake, &s, &o, 0, &hint);
        m_dStation = s;
        m_dDesignOffset = o;
        if (defined(s) && defined(o)) {
            // Positive offsets lie right. An offset below 0.001 counts as on the line, which suits
            // the three decimals shown: 0.0004 would print as 0.000. An offset of -2.5 reads as
            // left 2.500.
            const UINT side = std::fabs(o) < 0.001 ? kOnLine : o > 0 ? kRight : kLeft;
            const CString station =
                CStakeBarServices::Current().FormatLength(m_pAlign->ApplyStationEquations(s, 0, nullptr), 1);
            m_strTitle.Format(L"Stk: CP %s %s %.3f", station, CString(CLoadStr(side)), std::fabs(o));
        }
    }
    if (m_stcTitle.GetSafeHwnd()) {
        m_stcTitle.SetWindowText(m_strTitle);
        m_stcTitle.SetBold(true);
    }
}

// Takes a position from the receiver and wakes the window only when needed. The newest values are
// stored each time, but a message is posted only for a real move and only if none is waiting.
// Returns 1 when the position counted as moved, even if no message was posted for it.
int CStakeBar::OnGnssPosition(double north, double east, double elev, double speed, double heading) {
    bool post = false;
    bool moved = false;
    {
        std::lock_guard<std::mutex> hold(gnssLock_);
        gnss_.values[0] = north;
        gnss_.values[1] = east;
        gnss_.values[2] = elev;
        gnss_.values[3] = speed;
        gnss_.values[4] = heading;
        // Against the fix posted last, so that a creeping receiver still moves the guidance.
        moved = std::fabs(lastPosted_[0] - north) > kMoveThreshold ||
                std::fabs(lastPosted_[1] - east) > kMoveThreshold ||
                std::fabs(lastPosted_[2] - elev) > kMoveThreshold;
        moved = moved || gnss_.force;
        if (moved) {
            // The forced update is used up by one fix; after it the movement test decides again.
            gnss_.force = false;
            lastPosted_[0] = north;
            lastPosted_[1] = east;
            lastPosted_[2] = elev;
            // If three moves arrive before the window answers, the first one posts and the handler
            // then finds the values of the third, so a slow solution does not build up a queue.
            post = !gnss_.pending;
            gnss_.pending = true;
        }
    }
    static const UINT message = RegisterWindowMessage(L"StakeToolbarUpdate_Message");
    // Posted after the lock is released and not sent, so the caller does not wait for the
    // solution.
    if (post && GetSafeHwnd()) PostMessage(message, 0, 0);
    return moved ? 1 : 0;
}

LRESULT CStakeBar::OnStakeToolbarUpdate() {
    double v[5];
    {
        std::lock_guard<std::mutex> hold(gnssLock_);
        std::copy(std::begin(gnss_.values), std::end(gnss_.values), v);
        // Cleared before the solution is computed, so that a fix arriving meanwhile posts a new
        // message instead of being taken for one already announced.
        gnss_.pending = false;
    }
    // Works on the copied values outside the lock; holding it would block OnGnssPosition for the
    // whole computation.
    ComputeSolution(v[0], v[1], v[2], v[3], v[4]);
    return 0;
}

// Makes the timer fire once: it is killed and its id set to 0, which also turns away a timer
// message still in the queue.
void CStakeBar::OnTimer(UINT id) {
    if (id != kStartTimer || m_nTimer == 0) return;
    if (GetSafeHwnd()) KillTimer(m_nTimer);
    m_nTimer = 0;
    m_bHaveFix = 1;
    {
        std::lock_guard<std::mutex> hold(gnssLock_);
        // Makes the next fix count as moved even if the receiver stands still, so guidance appears
        // after the start without a step.
        gnss_.force = true;
    }
    CStakeBarServices& s = CStakeBarServices::Current();
    s.ForceMapUpdate();
    s.SetMapReady(1);
    s.UpdateDisplay();
}

// Succeeds only with circle, zenith and slope distance together; otherwise *out is left untouched.
int CStakeBar::GetTargetShot(Shot* out) const {
    if (!defined(m_shotStake.hzCircle) || !defined(m_shotStake.zenith) || !defined(m_shotStake.slopeDist))
        return 0;
    *out = m_shotStake;
    return 1;
}

int CStakeBar::ReduceLiveShot(Pnt* out) {
    if (!defined(m_shotLive.hzCircle)) return 0;
    CStakeBarServices& s = CStakeBarServices::Current();
    // The constant goes onto a copy, once, so that asking twice gives the same point.
    Shot shot = m_shotLive;
    // The constant comes in metres and is added in project units, and only to a measured distance:
    // added to the undefined marker it would give a meaningless number. A shot with angles only
    // goes on unchanged.
    if (defined(shot.slopeDist) && s.GetTargetProtocol() == 0)
        shot.slopeDist += s.MetresToProject(s.GetTargetConstant());
    return s.ReduceObservation(shot, out) == 1 ? 1 : 0;
}

// Computes the shot from the station to the stake point, lets the user see it and, if asked, turns
// the instrument. It returns 0 only when the turn itself fails; 1 also covers the cases where
// nothing was turned, so it does not prove that the instrument points at the target.
int CStakeBar::TurnToTarget() {
    CStakeBarServices& s = CStakeBarServices::Current();
    const double ht = s.MetresToProject(s.GetTargetHeight(1));
    const double hi = s.MetresToProject(s.GetTargetHeight(4));
    double circle = 0.0, azimuth = 0.0;
    Pnt station;
    s.GetBacksight(&circle, &azimuth);
    StkServices::Current().GetStationPnt(&station);
    shotcalc_shotToPnt(&m_shotStake, circle, azimuth, &station, hi, ht, &m_pntStake);
    // South azimuths count from the opposite direction, so a circle of 30 becomes 210; normang
    // brings larger sums back into the circle.
    if (s.IsSouthAzimuth()) m_shotStake.hzCircle = normang(m_shotStake.hzCircle + 180.0);
    // Robotic stakeout needs just the computed shot from here, so neither the dialog nor the turn
    // follows.
    if (isRoboticStakeout()) return 1;
    int turn = 0;
    if (!StkServices::Current().IsDistoMode()) {
        m_bNoReturn = 0;
        // The dialog works on a copy, so turning it down leaves the computed shot as it was.
        Shot shown = m_shotStake;
        if (s.ShowStakeInfo(m_strStakeId, &shown, &turn) == 1) {
            m_shotStake = shown;
            if (turn == 1 && m_nDisplayGroup == kAngles) m_nDisplayGroup = kMoves;
        } else {
            turn = 0;
            m_bNoReturn = 1;
            // Posted, not sent, so that this method finishes before the bar handles the escape
            // command.
            if (GetSafeHwnd()) PostMessage(WM_COMMAND, kEscapeCommand, 0);
        }
    }
    if (turn != 1) return 1;
    double zenith = m_shotStake.zenith;
    // Without 3D turning only the circle moves: the zenith the instrument has now is kept, or 90,
    // the horizontal, if the angles cannot be read.
    if (manager().GetStakeTurn3D() != 1) {
        Shot now;
        zenith = s.MeasureAngles(&now) == 1 ? now.zenith : 90.0;
    }
    int status = 0;
    if (s.TurnToAngles(m_shotStake.hzCircle, zenith, &status) == 1) return 1;
    s.ReportDriverError(status);
    return 0;
}

// Builds the guidance for the current position against m_dStation and m_dDesignOffset. It is empty
// until both points have plan coordinates, and a single message when the position does not project
// onto the alignment.
CString CStakeBar::GetStationOffsetInfo() {
    if (!planDefined(m_pntCurrent) || !planDefined(m_pntStake)) return CString();
    CStakeBarServices& s = CStakeBarServices::Current();
    // Without an alignment these zeros stand, so the position reads as on the line at station 0.
    double st = 0.0, o = 0.0;
    if (m_pAlign) {
        const double hint = m_dStation;
        m_pAlign->PointToStationOffset(m_pntCurrent, &st, &o, 0, &hint);
        if (!defined(st) || !defined(o)) return CString(CLoadStr(kTextMeasuredPointOffAlignment));
    }
    const UINT side = std::fabs(o) < 0.001 ? kOnLine : o > 0 ? kRight : kLeft;
    const double shown = m_pAlign ? m_pAlign->ApplyStationEquations(st, 0, nullptr) : st;
    CString text;
    text.Format(CString(CLoadStr(kTextStationLine)), s.FormatLength(shown, 1), CString(CLoadStr(side)),
                std::fabs(o));
    // The position's line ends before the station line, which would otherwise run on from its
    // offset ("Left 5.021Along:").
    text += L"\r\r\n";
    // Uses internal stations, because equations can make displayed stations jump. Design 125
    // against a measured 120.5 gives 4.5, so go ahead; a negative difference means go back.
    const double ds = m_dStation - st;
    text += CString(CLoadStr(kTextAlong));
    if (std::fabs(ds) < 0.001)
        text += CString(CLoadStr(kTextOnStation));
    else
        text += CString(CLoadStr(ds > 0 ? kTextGoAhead : kTextGoBack)) + s.FormatLength(std::fabs(ds), 0);
    text += L"\r\r\n";
    if (o != 0.0) {
        const double d = m_dDesignOffset < 0 ? o - m_dDesignOffset : m_dDesignOffset - o;
        text += L"        ";
        if (std::fabs(d) < 0.001)
            text += CString(CLoadStr(kTextOnOffset));
        else
            text +=
                CString(CLoadStr(d > 0 && std::fabs(m_dDesignOffset) > 0.05 ? kTextGoRight : kTextGoLeft)) +
                s.FormatLength(std::fabs(d), 0);
        text += L"\r\r\n";
    }
    return text;
}

// Collects the text from up to three parts: station guidance, the stake point and the observation
// to aim with. Each part has its own condition, so the text can lack any of them.
void CStakeBar::OnInfo() {
    CStakeBarServices& s = CStakeBarServices::Current();
    const CString end = L"\r\r\n";
    CString text;
    if (m_bStationPoint == 1)
        text += CString(CLoadStr(kTextStationOffset)) + m_strCaption + end + GetStationOffsetInfo() + end;
    // A catch point gets no block of fixed coordinates.
    if (m_bCatchPoint == 0) {
        text += CString(CLoadStr(kTextStakePointHeading));
        // A point without an id loses its description line as well.
        if (!m_pntStake.GetIdTxt().IsEmpty()) {
            text += CString(CLoadStr(kTextId)) + m_pntStake.GetIdTxt() + end;
            text += CString(CLoadStr(kTextDesc)) + m_pntStake.GetDesc() + end;
        }
        text += L"  E " + s.FormatLength(m_pntStake.east, 0) + end;
        text += L"  N " + s.FormatLength(m_pntStake.north, 0) + end;
        text += L"  Z " + s.FormatLength(m_pntStake.elev, 0) + end + end;
    }
    // A GNSS receiver does not aim with angles, and the station point of an alignment is guided by
    // station and offset, so both go without the observation.
    if (!isGnss() && !(m_nStakeKind == kAlignment && m_bStationPoint == 1)) {
        // The zenith depends on the target's height; with no elevation the text says so instead of
        // showing an angle.
        const CString zenith = defined(m_pntStake.elev) ? s.FormatAngle(m_shotStake.zenith, 0)
                                                        : CString(CLoadStr(kTextNoElevation));
        text += CString(CLoadStr(kTextObservationHeading));
        text += CString(CLoadStr(kTextHz)) + s.FormatAngle(m_shotStake.hzCircle, 0) + end;
        text += CString(CLoadStr(kTextZenith)) + zenith + end;
        text += CString(CLoadStr(kTextSlope)) + s.FormatLength(m_shotStake.slopeDist, 0) + end;
        // The horizontal part is slope times the sine of the zenith: 100 at a zenith of 60 degrees
        // gives 86.603. If either value is missing the result stays undefined.
        const double h =
            defined(m_shotStake.slopeDist) && defined(m_shotStake.zenith)
                ? m_shotStake.slopeDist * std::sin(m_shotStake.zenith * angles::kRadiansPerDegree)
                : kUndefined;
        text += CString(CLoadStr(kTextHoriz)) + s.FormatLength(h, 0) + end + end;
    }
    s.ShowText(kInfoTitle, text);
}

void CStakeBar::OnSettings() {
    if (g_inSettings) return;
    g_inSettings = true;
    // Lowered while the settings are open.
    m_bHaveFix = 0;
    // The slopes are noted before the screen opens, while they still hold the values from before
    // any change there.
    m_dSavedCutSlope = manager().GetCutSlope();
    m_dSavedFillSlope = manager().GetFillSlope();
    // The settings screen resumes the bar through Refresh when it closes.
    CStakeBarServices::Current().ShowSettings();
    g_inSettings = false;
}

void CStakeBar::OnSectionView() {
    // Without the button's window the command toggles.
    const int checked = m_btnSection.GetSafeHwnd() ? m_btnSection.GetCheck() : m_pSectionSeg == 0;
    // The result is kept as the new state, and the section is drawn only if it is not null.
    m_pSectionSeg = CStakeBarServices::Current().ShowSectionView(checked == 1 ? 1 : 0);
    if (m_pSectionSeg) DrawSection();
}

void CStakeBar::OnObsToolbar() {
    CStakeBarServices& s = CStakeBarServices::Current();
    s.ShowObservationToolbar(s.IsObservationToolbarShown() ? 0 : 1);
    // Changes the icon at once instead of waiting for the next command update.
    updateIcons();
}
