// The measuring bar's buttons: their commands, their enable, check, caption and icon updates, the
// robotic search and lock, the target that goes with a mode and the measuring steps the measure
// action calls.
#include "program/totalstation/screens/CT2DialogBar.h"
#include "program/totalstation/screens/CT2DialogBarTexts.h"

#include "platform/framework/CCmdUI.h"
#include "platform/kits/CProgressWnd.h"
#include "platform/system/Threads.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CProfileT2.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/CTarget.h"
#include "program/totalstation/CTargetCollection.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/ShotOffsets.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/screens/CInstProfDlg.h"
#include "program/totalstation/screens/CLevelBubbleLogic.h"
#include "program/ui/CFrameNeighbourServices.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/tscalc.h"

#include <cmath>

namespace {

constexpr UINT kTextPleaseWait = 27613, kTextSearching = 34910, kTextErrorTitle = 35500;
constexpr const wchar_t* kTextOffsetsOnInstrument =
    L"The offsets put the point on the instrument's vertical axis; the shot was not taken.";
constexpr UINT kTextAskWideSearch = 32111, kTextWideSearchFailed = 28448, kTextReflectorless = 32110;
constexpr UINT kTextNotFound = 28320, kTextSettingTarget = 15812, kTextTargetHeight = 28300;
constexpr UINT kTextLockOff = 28317, kTextLocked = 28318, kTextLost = 28319, kTextAntenna = 26472;
constexpr UINT kTextSecondFace = 16771;
// Unit codes for CSurveyUtility: heights go in as kMetres and come back formatted in the project's
// unit.
constexpr int kProjectUnit = 0, kMetres = 1;
// The handheld's double-tap time.
constexpr DWORD kDoubleClickMs = 500;
// The single model code for which measureCaption writes "AP" in place of "ATR".
constexpr std::uint32_t kAutoPointingModel = 0x40001;
constexpr int kSoundNotice = 4;

} // namespace

// Fills the two maps of the bar: first what a press does, then how a button's enable state, check
// and caption are brought up to date. The update handlers run again and again while the program is
// idle, so they should stay cheap and touch a button just when something differs. Most lambdas
// hold this, so the maps must not outlive the bar.
void CT2DialogBar::mapCommands() {
    auto settings = [this] {
        if (T2* t2 = driver()) t2->ShowSettings();
    };
    MapCommand(kInstrument, settings);
    MapCommand(kSettings, settings);
    MapCommand(kConnect, [this] { onConnect(); });
    // The argument is the search direction passed through to T2::SearchPrism: 0 for the plain
    // button, 1 for left, 2 for right. The key commands further down use the same numbers.
    MapCommand(kSearch, [this] { OnSearch(0); });
    MapCommand(kSearchLeft, [this] { OnSearch(1); });
    MapCommand(kSearchRight, [this] { OnSearch(2); });
    MapCommand(kTracking, [this] { onTracking(); });
    MapCommand(kTarget, [this] { onTarget(); });
    MapCommand(kModeButton, [this] { OnModeButton(); });
    MapCommand(kMeasure, [this] { MeasureAndStore(); });
    MapCommand(kStakeStore, [] { CT2DialogBarServices::Current().StoreStakedPoint(); });
    MapCommand(kLaserPointer, [this] { onLaserPointer(); });
    for (UINT id : {kDisto2, kDisto3, kDisto4, kDistoPlus, kDistoMinus})
        MapCommand(id, [] {});
    MapCommand(kGnssTasks, [] { CFrameNeighbourServices::Current().ShowGnssTaskMenu(); });
    MapCommand(kGnssSatellites, [] { CFrameNeighbourServices::Current().ShowSkyPlot(); });
    MapCommand(kGnssPrecision, [] { CFrameNeighbourServices::Current().NextGnssDopItem(); });
    MapCommand(kGnssCentre, [] { CFrameNeighbourServices::Current().OnGnssFollowButton(); });
    MapCommand(kGnssAntenna, [] { CFrameNeighbourServices::Current().EditGnssAntenna(); });
    MapCommand(kGnssMode, [this] { onGnssMode(); });
    MapCommand(kGnssMeasure, [this] { onGnssMeasure(); });

    MapUpdateCommandUI(kMeasure, [this](CCmdUI* ui) { onUpdateMeasure(ui); });
    MapUpdateCommandUI(kTarget, [this](CCmdUI* ui) { onUpdateTarget(ui); });
    MapUpdateCommandUI(kTracking, [this](CCmdUI* ui) { onUpdateTracking(ui); });
    MapUpdateCommandUI(kModeButton, [this](CCmdUI* ui) { OnUpdateModeButton(ui); });
    MapUpdateCommandUI(kStakeStore, [this](CCmdUI* ui) { ui->Enable(isConnected()); });
    MapUpdateCommandUI(kLaserPointer, [this](CCmdUI* ui) { onUpdateLaserPointer(ui); });
    // Shared update handler of the three search buttons. It also refreshes their icons and
    // visibility, so a change of lock state shows up without a separate timer or notification. The
    // && matters: t2 is dereferenced only once isConnected() has answered yes.
    auto robotic = [this](CCmdUI* ui, bool needsPrism) {
        T2* t2 = driver();
        bool on = isConnected() && t2->IsRobotic();
        // Left and right are disabled while the EDM mode is reflectorless. The plain button passes
        // false and stays enabled, because OnSearch first selects the mode's target, which can
        // change the EDM mode, and then explains a refusal in a message.
        if (on && needsPrism) on = t2->IsReflectorlessMode(t2->GetEdmModeIndex()) != 1;
        ui->Enable(on);
        UpdateSearchButtons();
    };
    MapUpdateCommandUI(kSearch, [robotic](CCmdUI* ui) { robotic(ui, false); });
    MapUpdateCommandUI(kSearchLeft, [robotic](CCmdUI* ui) { robotic(ui, true); });
    MapUpdateCommandUI(kSearchRight, [robotic](CCmdUI* ui) { robotic(ui, true); });
    for (UINT id :
         {kInstrument, kSettings, kConnect, kGnssTasks, kDisto2, kDisto3, kDisto4, kDistoPlus, kDistoMinus})
        MapUpdateCommandUI(id, [](CCmdUI* ui) { ui->Enable(TRUE); });
    // The upper bound is included, so this covers four consecutive ids. They work just for a
    // connected instrument that is in Disto mode.
    for (UINT id = 3329; id <= 3332; ++id)
        MapUpdateCommandUI(id, [this](CCmdUI* ui) { ui->Enable(isConnected() && driver()->IsDistoMode()); });
    auto receiver = [] { return CFrameNeighbourServices::Current().IsReceiverActive() == 1; };
    // Writes a caption only when it differs from the one shown, since setting the same text on
    // each update pass would repaint the button for nothing.
    auto caption = [this](UINT id, const CString& text) {
        CBtn* button = GetButton(id);
        if (button && textOf(*button) != text) button->SetWindowText(text);
    };
    MapUpdateCommandUI(kGnssSatellites, [=, this](CCmdUI* ui) {
        ui->Enable(receiver());
        caption(kGnssSatellites, CFrameNeighbourServices::Current().GetGnssSatelliteText());
    });
    MapUpdateCommandUI(kGnssPrecision, [=, this](CCmdUI* ui) {
        ui->Enable(receiver());
        caption(kGnssPrecision, CFrameNeighbourServices::Current().GetGnssDopText());
    });
    MapUpdateCommandUI(kGnssCentre, [=, this](CCmdUI* ui) {
        ui->Enable(receiver());
        if (CBtn* button = GetButton(kGnssCentre))
            button->SetCheck(CFrameNeighbourServices::Current().IsGnssFollowing());
    });
    MapUpdateCommandUI(kGnssAntenna, [=, this](CCmdUI* ui) {
        ui->Enable(receiver());
        CString height = CT2Services::Current().GetSurveyUtility().FormatUnitLen(
            CFrameNeighbourServices::Current().GetGnssAntennaHeight(), 0, kMetres, kProjectUnit, -1);
        CString text;
        // The height goes on a second line. Both arguments are passed as raw pointers through
        // GetString(), because Format takes them as variable arguments, where no conversion to a
        // string pointer takes place.
        text.Format(L"%s\n%s", CLoadStr(kTextAntenna).GetString(), height.GetString());
        caption(kGnssAntenna, text);
    });
    MapUpdateCommandUI(kGnssMode, [this](CCmdUI* ui) { onUpdateGnssMode(ui); });
    MapUpdateCommandUI(kGnssMeasure, [=, this](CCmdUI* ui) {
        CFrameNeighbourServices& n = CFrameNeighbourServices::Current();
        ui->Enable(receiver() && n.CanGnssMeasure() == 1);
        // Keeps the button pressed for as long as onGnssMeasure is running its command.
        if (CBtn* button = GetButton(kGnssMeasure)) button->SetCheck(gnssMeasuring_);
        // A solution's name ("Autonomous") is one word too wide for the bar: it is broken, not cut.
        if (CBtn* button = GetButton(kGnssMeasure))
            caption(kGnssMeasure, button->HyphenatedToFit(n.GetGnssMeasureText()));
    });
    // The keys pass a direction and a wide flag: (1, 0) is an ordinary search to the left, (2, 1)
    // a wide one to the right.
    MapCommand(kKeySearchLeft, [this] { onKeySearch(1, 0); });
    MapCommand(kKeySearchRight, [this] { onKeySearch(2, 0); });
    MapCommand(kKeyWideSearchLeft, [this] { onKeySearch(1, 1); });
    MapCommand(kKeyWideSearchRight, [this] { onKeySearch(2, 1); });
}

// The orientation is redrawn only after a connection that reports 1; a failed or cancelled one
// leaves the map as it is.
void CT2DialogBar::onConnect() {
    if (CInstProfDlg::ConnectInstrument(nullptr, 1) != 1) return;
    if (TraverseCtrl* controller = TraverseCtrl::Registered()) controller->DrawOrientation();
}

// Takes the button's present check state as the wanted setting. A driver with measure mode
// commands gets it sent to the instrument; for any other driver it is just kept in mapFollow_.
// onUpdateTracking reads back from the same two places, so both methods must keep the same test.
void CT2DialogBar::onTracking() {
    T2* t2 = driver();
    CBtn* button = GetButton(kTracking);
    if (!t2 || !button) return;
    if (!t2->HasMeasureModeCommands()) {
        mapFollow_ = button->GetCheck();
        return;
    }
    CProgressWnd* progress = t2->ShowProgress(0, 1, CLoadStr(kTextPleaseWait), CLoadStr(kTextSettingTarget));
    t2->SetMeasureMode(button->GetCheck(), progress);
    t2->HideProgress();
}

void CT2DialogBar::onUpdateTracking(CCmdUI* ui) {
    T2* t2 = driver();
    ui->Enable(isConnected() && t2->IsOriented() == 1);
    CBtn* button = GetButton(kTracking);
    if (!button || !t2) return;
    // Shows the driver's own mode where there is one, so a mode change that failed, or that came
    // from elsewhere, corrects the button on the next update.
    button->SetCheck(t2->HasMeasureModeCommands() ? t2->GetMeasureMode() : mapFollow_);
}

// The check is cleared before anything else so that the button acts as a push button and does not
// stay down. In Disto mode the press has no further effect.
void CT2DialogBar::onTarget() {
    if (CBtn* button = GetButton(kTarget)) button->SetCheck(0);
    T2* t2 = driver();
    if (t2 && t2->IsDistoMode()) return;
    ShowTargetManager();
}

// Decides by mode whether a shot may be taken. The modes listed first work without an oriented
// station, station setup among them because orientation comes out of it. Example: connected but
// not oriented, StationSetup gives 1 while Stakeout falls to the default and gives 0. A new mode
// therefore needs orientation unless it is added to the list.
int CT2DialogBar::measureEnabled() {
    if (!isConnected()) return 0;
    switch (CurrentMode()) {
    case Mode::MeasureOnly:
    case Mode::BacksightCheck:
    case Mode::StationSetup:
    case Mode::MultipleBacksight:
    case Mode::OccupyRoom:
    case Mode::ReferenceLine:
        return 1;
    // A resection shot belongs to a known point, so the button waits until one has been chosen.
    case Mode::Resection:
        return CT2DialogBarServices::Current().HasResectionPoint();
    case Mode::NoMeasuring:
        return 0;
    default:
        return driver()->IsOriented() == 1 ? 1 : 0;
    }
}

// Empty when disconnected or when the ATR state is anything but 1; the button then shows just its
// icon.
CString CT2DialogBar::measureCaption() {
    T2* t2 = driver();
    if (!isConnected() || t2->GetAtrState() != 1) return CString();
    return t2->GetModelCode() == kAutoPointingModel ? L"AP" : L"ATR";
}

void CT2DialogBar::onUpdateMeasure(CCmdUI* ui) {
    const int enabled = measureEnabled();
    ui->Enable(enabled);
    CBtn* button = GetButton(kMeasure);
    if (!button) return;
    // Checked only while a measurement runs.
    if (button->GetCheck() != (measuring_ ? 1 : 0)) button->SetCheck(measuring_ ? 1 : 0);
    // A disabled button loses its caption too, even if the ATR state would give it one.
    const CString text = enabled ? measureCaption() : CString();
    if (textOf(*button) != text) button->SetWindowText(text);
}

// Builds the two-line caption: target height above, short name of the EDM mode below. The driver
// is used without a test, so callers must have checked it, as onUpdateTarget and
// RefreshMeasureButtons do.
CString CT2DialogBar::targetCaption() {
    T2* t2 = driver();
    CTargetCollection* targets = CT2Services::Current().GetTargetCollection();
    int kind = GetTargetKind(mode_);
    // The mode alone knows only backsight and foresight. When the driver is set to the other
    // target, its height must be shown in place of the foresight's.
    if (kind == kForesight && t2->GetMeasureTargetKind() == T2::kOtherTarget) kind = T2::kOtherTarget;
    CString line1 = CLoadStr(kTextTargetHeight);
    line1 += CT2Services::Current().GetSurveyUtility().FormatUnitLen(t2->GetTargetHeight(kind), 0, kMetres,
                                                                     kProjectUnit, -1);
    CString line2;
    // The target collection counts differently from the driver: 0 is its backsight slot and 1 its
    // foresight slot. Without a current target the second line stays empty.
    const int targetKind = t2->GetMeasureTargetKind() == T2::kBacksight ? 0 : 1;
    if (CTarget* target = targets ? targets->GetCurrentTarget(targetKind, 0) : nullptr)
        line2 = t2->GetEdmModeShortName(target->GetEdmMode());
    return line1 + L"\n" + line2;
}

// Brings the target button up to date with as little repainting as possible. Disto models get the
// caption alone; for the rest caption, icon and disabled icon are set together.
void CT2DialogBar::refreshTarget(const CString& caption) {
    CBtn* button = GetButton(kTarget);
    if (!button) return;
    const bool changed = textOf(*button) != caption;
    if (isDistoModel()) {
        if (changed) button->SetWindowText(caption);
        return;
    }
    int icon = 0, disabled = 0;
    GetTargetIcons(&icon, &disabled);
    // Both must be unchanged to skip the work: two targets can share height and EDM mode, and so
    // the caption, yet have different icons.
    if (!changed && button->GetIcon() == icon) return;
    button->SetWindowText(caption);
    button->SetAlign(3);
    button->SetIcon(UINT(icon), 32);
    button->SetDisabledIcon(UINT(disabled));
    button->Invalidate(TRUE);
}

void CT2DialogBar::onUpdateTarget(CCmdUI* ui) {
    ui->Enable(isConnected());
    T2* t2 = driver();
    CBtn* button = GetButton(kTarget);
    if (!t2 || !button) return;
    // In Disto mode the caption comes from the profile's height data and not from the target
    // collection; without a profile it is empty.
    if (t2->IsDistoMode()) {
        CProfileT2* profile = t2->GetTSProfile();
        const CString caption =
            profile ? profile->GetTHData().GetText(profile->GetTHData().GetMode()) : CString();
        if (textOf(*button) != caption) button->SetWindowText(caption);
        button->SetCheck(0);
        return;
    }
    refreshTarget(targetCaption());
}

// Switches the pointer to the opposite of the state the driver reports: 0 turns it on, anything
// else turns it off.
void CT2DialogBar::onLaserPointer() {
    T2* t2 = driver();
    if (!t2 || isDistoModel()) return;
    t2->ShowProgress(0, 1, CLoadStr(kTextPleaseWait), CLoadStr(kTextSettingTarget));
    t2->SetLaserPointer(t2->GetLaserPointerState() ? 0 : 1);
    // The state is asked for again after the command, so the button shows what the driver reports
    // and not what was requested.
    if (CBtn* button = GetButton(kLaserPointer)) button->SetCheck(t2->GetLaserPointerState());
    t2->HideProgress();
}

void CT2DialogBar::onUpdateLaserPointer(CCmdUI* ui) {
    T2* t2 = driver();
    if (!t2 || isDistoModel()) return;
    ui->Enable(isConnected() && t2->HasLaserPointer());
    if (CBtn* button = GetButton(kLaserPointer)) button->SetCheck(t2->GetLaserPointerState());
}

// During stakeout the mode is fixed, so the press opens no menu.
void CT2DialogBar::onGnssMode() {
    if (mode_ != Mode::Stakeout) ShowMeasureMenu();
}

// Enables the GNSS mode button and finds the caption and icons for the bar's mode. The caption on
// this button doubles as the change marker for the icons of the measure button next to it.
void CT2DialogBar::onUpdateGnssMode(CCmdUI* ui) {
    CFrameNeighbourServices& n = CFrameNeighbourServices::Current();
    bool enabled = n.IsReceiverActive() == 1;
    // For the reference instrument type an active receiver is not enough; the advanced settings
    // must be on as well.
    if (instType() == kTypeReference) enabled = enabled && n.IsGnssAdvancedSettings() == 1;
    ui->Enable(enabled);
    struct Row {
        Mode mode;
        UINT caption, icon, disabledIcon;
    };
    // One row per mode. Since the icons are replaced only when the caption changes, a new row with
    // different icons needs a caption of its own.
    static constexpr Row rows[] = {
        {Mode::Stakeout, t2bartext::kStake, 637, 3103},
        {Mode::CheckShot, t2bartext::kCheck, 3245, 3249},
        {Mode::GnssPoint, t2bartext::kGnssPoint, 3242, 3246},
        {Mode::GnssAutoRecord, t2bartext::kGnssAuto, 3244, 3248},
        {Mode::GnssOffset, t2bartext::kGnssOffset, 3243, 3247},
        {Mode::GnssTilt, t2bartext::kGnssTiltOffset, 3532, 3533},
        {Mode::GnssTiltSecondMode, t2bartext::kGnssTilt, 3532, 3533},
        {Mode::GnssAdvanced, t2bartext::kGnssMeasure, 3061, 3250},
        {Mode::GnssReferencePoint, t2bartext::kReferencePoint, 3061, 3250},
        {Mode::GnssReference, t2bartext::kGnssKnown, 3252, 3261},
        {Mode::GnssReferenceMeasured, t2bartext::kGnssReferenceAuto, 3251, 3260},
        {Mode::GnssReferenceOnKnownPoint, t2bartext::kGnssReferenceAutoSecond, 3253, 3262},
        {Mode::GroupCode, t2bartext::kMeasureWithCodes, 386, 3290},
        {Mode::GroupCodeGnss, t2bartext::kCodes, 386, 3290},
    };
    // Fallback for modes that have no row: the no-station caption and icons.
    Row row{Mode::NoMeasuring, t2bartext::kNoStation, 665, 3100};
    for (const Row& r : rows)
        if (r.mode == mode_) row = r;
    CBtn* button = GetButton(kGnssMode);
    const CString caption = CLoadStr(row.caption);
    // Equal captions mean the row has not changed, so the icons on the measure button are already
    // the right ones.
    if (!button || textOf(*button) == caption) return;
    button->SetWindowText(caption);
    if (CBtn* measure = GetButton(kGnssMeasure)) {
        measure->SetIcon(row.icon, 32);
        measure->SetDisabledIcon(row.disabledIcon);
        measure->Invalidate(TRUE);
    }
}

// The flag turns away a second press that arrives while the command is still running, and it is
// what the update handler shows as the pressed state. It has to be cleared on the way out, or the
// button would stay down and dead.
void CT2DialogBar::onGnssMeasure() {
    if (gnssMeasuring_) return;
    gnssMeasuring_ = 1;
    CFrameNeighbourServices::Current().RunGnssMeasureCommand(GetMode());
    gnssMeasuring_ = 0;
    if (CQVBaseApp* app = CQVBaseApp::Current()) app->playSound(2);
}

// Search started from a key, without progress window or messages: the three null arguments leave
// the driver nothing to report to. A wide search needs an instrument with search mode 64; on
// others the key does nothing.
void CT2DialogBar::onKeySearch(int direction, int wide) {
    T2* t2 = driver();
    if (!t2) return;
    if (!wide) {
        t2->SearchPrism(0, nullptr, nullptr, nullptr, direction);
        return;
    }
    if (!t2->IsSearchMode64()) return;
    // A wide search starts from a released lock, so a prism that is being followed is let go
    // first.
    if (t2->IsTracking() == 1) t2->SetLock(0);
    t2->SearchPrism(2, nullptr, nullptr, nullptr, direction);
}

// Chooses which of the three buttons are visible. Directional instruments show left and right
// while the lock is off (0) or on (1), and the single button while the prism is lost or being
// searched (2). Other instruments show just the single button. A state outside 0 to 2 hides all
// three.
void CT2DialogBar::ShowSearchButtons() {
    T2* t2 = driver();
    if (!t2) return;
    // A running search counts as state 2, whatever the driver says. UpdateSearchButtons uses the
    // same rule, so visibility and icons agree.
    const int s = searching_ ? 2 : t2->IsTracking();
    auto show = [this](UINT id, bool on) {
        if (CBtn* button = GetButton(id)) button->ShowWindow(on ? SW_SHOW : SW_HIDE);
    };
    if (t2->IsSearchMode64Or8192()) {
        show(kSearch, s == 2);
        show(kSearchLeft, s == 0 || s == 1);
        show(kSearchRight, s == 0 || s == 1);
        return;
    }
    show(kSearch, s >= 0 && s <= 2);
    show(kSearchLeft, false);
    show(kSearchRight, false);
}

// Gives the search buttons the tooltip, icon and sound of the present lock state. Visibility is
// settled first, and an icon of 0 is used for a button that has no look in this state.
void CT2DialogBar::UpdateSearchButtons() {
    ShowSearchButtons();
    T2* t2 = driver();
    if (!t2) return;
    const int s = searching_ ? 2 : t2->IsTracking();
    const bool directional = t2->IsSearchMode64Or8192() == 1;
    struct Look {
        UINT tooltip;
        int sound;
        UINT plain, withDirection, left, right;
    };
    // Indexed by the lock state, so the order is fixed: 0 off, 1 locked, 2 lost. Example: state 1
    // on a directional instrument gives icon 3713 on the left, 3719 on the right and none on the
    // single button.
    static constexpr Look looks[] = {
        {kTextLockOff, 3, 3715, 0, 3715, 3721},
        {kTextLocked, 1, 3713, 0, 3713, 3719},
        {kTextLost, 5, 2995, 2995, 0, 0},
    };
    // An unexpected state must not index the table; it gets an empty look, with no icon and no
    // tooltip.
    const Look look = s >= 0 && s <= 2 ? looks[s] : Look{0, 0, 0, 0, 0, 0};
    const struct {
        UINT id;
        UINT icon;
        int width;
    } targets[] = {
        {kSearch, directional ? look.withDirection : look.plain, 24},
        {kSearchLeft, directional ? look.left : 0u, 27},
        {kSearchRight, directional ? look.right : 0u, 27},
    };
    for (const auto& t : targets) {
        CBtn* button = GetButton(t.id);
        // The icon id is the change marker. Without this test the sound would play on each update
        // pass and not just when the state changes.
        if (!button || button->GetIconId() == t.icon) continue;
        button->SetTooltipText(look.tooltip ? CString(CLoadStr(look.tooltip)) : CString());
        // The qualified call reaches the base class's form that takes width and height apart, so
        // both can be scaled for the screen; the buttons are 24 or 27 wide and 24 high before
        // scaling.
        if (t.icon)
            button->CCeButtonST::SetIcon(t.icon, dlgscale::X(t.width), dlgscale::Y(24));
        else
            button->SetIcon(0, 0);
        button->SetAlign(1);
        if (CQVBaseApp* app = CQVBaseApp::Current()) app->playSound(look.sound);
        button->Invalidate(TRUE);
    }
}

namespace {

// Waits for a second tap: up to ten rounds of a tenth of the double-click time, dispatching what
// came meanwhile; true when a double click came.
bool waitForDoubleTap() {
    // Ten rounds of 500 / 10 = 50 ms make a wait of about half a second; a double click ends it
    // early.
    for (int round = 0; round < 10; ++round) {
        Sleep(kDoubleClickMs / 10);
        MSG msg;
        bool doubleTap = false;
        // The queue is emptied before the answer is given, so messages that came along with the
        // double click are still delivered. Handlers can run from in here, those of the bar
        // included.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_LBUTTONDBLCLK) doubleTap = true;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        if (doubleTap) return true;
    }
    return false;
}

} // namespace

// What a press does depends on the lock. Off or lost: search for the prism. Locked with a single
// tap: release it. Locked with a double tap: offer a wide search, if the instrument has search
// mode 64; otherwise nothing happens.
void CT2DialogBar::OnSearch(int direction) {
    T2* t2 = driver();
    if (searchRunning_ || !t2) return;
    // Set before the wait, because the wait dispatches messages and a second tap would otherwise
    // start another search inside this one.
    searchRunning_ = 1;
    const bool doubleTap = waitForDoubleTap();
    // Read after the wait, since the lock can change during that half second.
    const int lock = t2->IsTracking();
    auto endSearch = [this] {
        searching_ = 0;
        searchKind_ = 0;
    };
    if (lock == 1 && doubleTap && t2->IsSearchMode64()) {
        if (CPrompt(CLoadStr(kTextErrorTitle)).AskYesNo(CLoadStr(kTextAskWideSearch)) == 1) {
            // With this flag set the buttons take the look of state 2 during the search, so it
            // must come before UpdateSearchButtons.
            searching_ = 1;
            UpdateSearchButtons();
            CProgressWnd* progress =
                t2->ShowProgress(1, 1, CLoadStr(kTextPleaseWait), CLoadStr(kTextSearching));
            int reported = 0;
            const int found = t2->SearchPrism(2, progress, &reported, nullptr, direction);
            t2->HideProgress();
            // A message appears only if nothing was found and the driver has not set reported, so
            // the user is not told twice.
            if (found == 0 && !reported)
                CPrompt(CLoadStr(kTextErrorTitle)).ShowMessage(CLoadStr(kTextWideSearchFailed));
        }
        endSearch();
    } else if (lock == 0 || (lock == 2 && !searching_)) {
        CProgressWnd* progress = t2->ShowProgress(1, 1, CLoadStr(kTextPleaseWait), CLoadStr(kTextSearching));
        // The target comes first because it selects the EDM mode, and the reflectorless test below
        // depends on that mode.
        ApplyTargetForMeasure(1, progress);
        if (t2->IsReflectorlessMode(t2->GetEdmModeIndex()) == 1) {
            t2->HideProgress();
            CPrompt(CLoadStr(kTextErrorTitle)).ShowMessage(CLoadStr(kTextReflectorless));
        } else {
            searching_ = 1;
            UpdateSearchButtons();
            // Starts as the general "not found" text; the driver receives its address and can put
            // a more exact reason in its place.
            CString message = CLoadStr(kTextNotFound);
            int reported = 0;
            // searchKind_ is 1 if the user released the lock beforehand and 0 otherwise; endSearch
            // puts it back to 0.
            const int found = t2->SearchPrism(searchKind_, progress, &reported, &message, direction);
            t2->HideProgress();
            if (found == 0 && !reported) CPrompt(CLoadStr(kTextErrorTitle)).ShowMessage(message);
            endSearch();
        }
    } else if (lock == 1 && !doubleTap) {
        t2->SetLock(0);
        // Remembered for the next press, which then searches with kind 1 in place of 0.
        searchKind_ = 1;
    }
    // The one place where the flag is cleared. An early return added above would leave the search
    // buttons without effect.
    searchRunning_ = 0;
}

// Tells which target a mode measures to. It compares numeric mode codes, so the order of the Mode
// values is part of the logic: a mode placed among the GNSS ones gets no target.
int CT2DialogBar::GetTargetKind(Mode mode) {
    using measuringbar::Code;
    const int code = Code(mode);
    if (code < Code(Mode::MeasureOnly) || code > Code(Mode::NoMeasuring)) return kNoTarget;
    // These two modes observe backsight and foresight in turn, so the driver's present setting
    // decides; without a driver it is the foresight.
    if (mode == Mode::BacksightCheck || mode == Mode::MultipleSets) {
        T2* t2 = driver();
        return t2 && t2->GetMeasureTargetKind() == T2::kBacksight ? kBacksight : kForesight;
    }
    if (mode == Mode::StationSetup || mode == Mode::MultipleBacksight || mode == Mode::TurnAndCheckBacksight)
        return kBacksight;
    const bool gnss = code >= Code(Mode::GnssPoint) && code <= Code(Mode::GnssReferenceOnKnownPoint);
    if (gnss || mode == Mode::GroupCodeGnss || mode == Mode::GnssSpare) return kNoTarget;
    return kForesight;
}

// Makes the driver use the current target of the bar's mode. With resend equal to 1 the target is
// also sent to the instrument and the result of that is returned; otherwise the answer is 1, also
// when the instrument type or mode has no target to apply.
int CT2DialogBar::ApplyTargetForMeasure(int resend, CProgressWnd* progress) {
    const int type = instType();
    T2* t2 = driver();
    if ((type != kTypeTotalStation && type != kTypeDemo && type != kTypeDisto) || !t2) return 1;
    const int kind = GetTargetKind(mode_);
    if (kind == kNoTarget) return 1;
    CTargetCollection* targets = CT2Services::Current().GetTargetCollection();
    CTarget* target = targets ? targets->GetCurrentTarget(kind == kBacksight ? 0 : 1, 1) : nullptr;
    if (target) t2->SelectTargetType(target->GetEdmMode(), resend, progress);
    if (kind == kBacksight) {
        t2->SetMeasureTargetKind(T2::kBacksight);
        return resend == 1 ? t2->SendTarget(T2::kBacksight, 1, progress) : 1;
    }
    // A chosen other target is left in place and not replaced by the foresight. StoreShot ends
    // that choice after the measurement.
    if (t2->GetMeasureTargetKind() == T2::kOtherTarget) return 1;
    t2->SetMeasureTargetKind(T2::kForesight);
    return resend == 1 ? t2->SendTarget(T2::kForesight, 1, progress) : 1;
}

// Returns 1 when the level is good or the instrument has no electronic level, so such instruments
// pass unasked.
int CT2DialogBar::CheckLevelBeforeMeasure(CProgressWnd* progress) {
    T2* t2 = driver();
    if (!t2 || !t2->HasElectronicLevel()) return 1;
    // Tracking is stopped for the tilt reading. The returned value is taken as the mode that was
    // on before, and 1 makes the method switch it on again at the end.
    const int tracking = t2->SetMeasureMode(0, progress);
    t2->ReadTiltOnce(progress);
    CLevelBubbleLogic logic(*t2);
    logic.Update();
    const int result = logic.CheckLevel();
    if (tracking == 1) t2->SetMeasureMode(1, progress);
    return result;
}

// Measures for stakeout and leaves the result in the controller's lastShot as well, where later
// steps can read it.
int CT2DialogBar::MeasureForStakeout(Shot* shot, CProgressWnd* progress, int* status) {
    T2* t2 = driver();
    if (!t2 || !shot) return 0;
    const int result = t2->Measure(shot, T2::kFullObservation, progress, status, 1);
    TraverseCtrl* controller = TraverseCtrl::Registered();
    if (controller) {
        Shot& kept = controller->GetState().lastShot;
        if (result == 1)
            kept = *shot;
        else
            kept.InitShot(kUndefined, kUndefined, kUndefined, kept.targetHgt);
    }
    // Done after the copy above, so this zero goes to the caller's shot and not into lastShot.
    if (t2->IsDistoMode()) shot->targetHgt = 0;
    return result;
}

// Measures to the foresight and then shifts the point by the running offsets. When none are given
// the shot is passed on as measured. Any measuring result other than 1 becomes 0 here.
int CT2DialogBar::MeasureWithRunningOffsets(Shot* shot, CProgressWnd* progress, int* status) {
    T2* t2 = driver();
    if (!t2 || !shot) return 0;
    t2->SendTarget(T2::kForesight, 0, nullptr);
    if (t2->Measure(shot, T2::kFullObservation, progress, status, 0) != 1) return 0;
    double forward = 0, right = 0, up = 0;
    if (CT2DialogBarServices::Current().GetRunningOffsets(&forward, &right, &up) == 1)
        return ApplyOffsetsToShot(*shot, forward, right, up);
    return 1;
}

// Shifts a shot by distances forward, right and up. Returns 0, after a message, when the shifted
// point would lie on the instrument's vertical axis, where it has no direction.
int CT2DialogBar::ApplyOffsetsToShot(Shot& shot, double forward, double right, double up) {
    if (TraverseCtrl* controller = TraverseCtrl::Registered()) {
        TscStat& state = controller->GetState();
        // The shot is saved before ApplyShotOffsets changes it, so the controller has the
        // unshifted observation together with its three offsets.
        state.offsetShot = shot;
        state.hzDistOffset = forward;
        state.leftRightOffset = right;
        state.elevOffset = up;
    }
    if (ApplyShotOffsets(shot, forward, right, up) == 1) return 1;
    CPrompt(CLoadStr(kTextErrorTitle)).ShowMessage(kTextOffsetsOnInstrument);
    return 0;
}

// Accepts a backsight seen in the first face, with a zenith angle up to and including 180. Above
// that the user is told, the instrument is turned if possible, and 0 tells the caller to drop the
// shot.
int CT2DialogBar::CheckBacksightFace(double horizontal, double zenith) {
    if (zenith <= 180) return 1;
    CPrompt(L"MultiSet Backsight", nullptr, kSoundNotice).ShowSingleChoice(CLoadStr(kTextSecondFace));
    T2* t2 = driver();
    TraverseCtrl* controller = TraverseCtrl::Registered();
    const int* autoRun = controller ? controller->Option(L"MultiSetAutoRun") : nullptr;
    // Turning without being asked needs an instrument that can turn and the option present and set
    // to 1; a null option counts as off.
    if (t2 && t2->CanTurnTo() && autoRun && *autoRun == 1) {
        int status = 0;
        // Turns to the same sight in the other face: the horizontal direction is reversed and the
        // zenith mirrored. Example: a zenith of 268 becomes 360 - 268 = 92.
        t2->TurnToAngles(rvrs_azm(&horizontal), 360 - zenith, 1, nullptr, &status);
    }
    // Setup goes back to the step that observes the backsight, whether or not the instrument was
    // turned.
    if (controller) controller->SetupStation(TraverseCtrl::kSetupObserveBacksight);
    return 0;
}
