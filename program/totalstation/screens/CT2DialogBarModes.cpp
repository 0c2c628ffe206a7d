// The measuring bar's measurement modes: setting and resetting the mode, starting a menu's mode,
// attaching to the instrument, and the mode button with its caption and per-mode menus.
#include "program/totalstation/screens/CT2DialogBar.h"
#include "program/totalstation/screens/CT2DialogBarTexts.h"

#include "platform/framework/CCmdUI.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/ui/CFrameNeighbourServices.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

#include <algorithm>
#include <iterator>

namespace {

// The GNSS measurement menu's point measurement.
constexpr int kGnssMenuPoint = 16;

// PointScanning compares the driver's model code with this and, on a match, shows a message
// instead of starting the scan.
constexpr std::uint32_t kScanningMessageModel = 0x10080;
constexpr UINT kTextNoScanning = 16351, kTextReferenceQuestion = 16574;
// The answer of CMenu1Dlg::Run that runModeMenu takes as a pick; with another answer no action
// runs.
constexpr int kMenuPicked = 8;

using LineTool = CT2DialogBarServices::LineTool;
using Mode = CT2DialogBar::Mode;

// The shot choice whose mark follows a mode's caption.
enum class ShotChoice { None, BacksightSet, Resection, Setup };

// The mode button's caption and the measure button's icons of a mode, with the icons of the
// distance-meter models where they have their own.
struct ModeLookRow {
    // The search key of GetModeLook: the first row with the mode wins, so a mode belongs in one
    // row.
    Mode mode;
    UINT caption;
    // A distoIcon of 0 means that distance-meter models use the ordinary pair, so the last two are
    // given together or both left 0.
    UINT icon, disabledIcon, distoIcon, distoDisabledIcon;
    // Names the bar member whose current value supplies the mark; None adds no mark.
    ShotChoice choice;
};

// Modes without a row, such as Trilateration or GnssPoint, get an empty look. Rows that share a
// caption must also share their icons, because OnUpdateModeButton exchanges the icons just when
// the caption text changes. BacksightCheck and MultipleSets, for example, both show kSets with
// 2825 and 3143.
constexpr ModeLookRow kModeLooks[] = {
    {Mode::MeasureOnly, t2bartext::kMeasureOnly, 2819, 3149, 3634, 3635, ShotChoice::None},
    {Mode::QuickSideshot, t2bartext::kQuick, 2824, 3148, 3631, 3632, ShotChoice::None},
    {Mode::Sideshot, t2bartext::kMeasureAndStore, 2823, 3147, 3630, 3633, ShotChoice::None},
    {Mode::BacksightCheck, t2bartext::kSets, 2825, 3143, 0, 0, ShotChoice::BacksightSet},
    {Mode::MultipleSets, t2bartext::kSets, 2825, 3143, 0, 0, ShotChoice::BacksightSet},
    {Mode::Resection, t2bartext::kResect, 2818, 3146, 3628, 3629, ShotChoice::Resection},
    {Mode::HorizontalAngleOffset, t2bartext::kOffsetH, 2826, 3136, 0, 0, ShotChoice::None},
    {Mode::VerticalAngleOffset, t2bartext::kOffsetV, 2827, 3151, 0, 0, ShotChoice::None},
    {Mode::DistanceOffset, t2bartext::kDistanceOffset, 2828, 3135, 0, 0, ShotChoice::None},
    {Mode::ManualDistance, t2bartext::kManualDistance, 2829, 3141, 0, 0, ShotChoice::None},
    {Mode::ManualShot, t2bartext::kManual, 2830, 3140, 0, 0, ShotChoice::None},
    {Mode::PlanarProjection, t2bartext::kPlane, 2838, 3152, 3636, 3637, ShotChoice::None},
    {Mode::LineIntersection, t2bartext::kIntersect, 2831, 3158, 0, 0, ShotChoice::None},
    {Mode::LineAngleOffset, t2bartext::kLineAngle, 2832, 3137, 0, 0, ShotChoice::None},
    {Mode::LineDistanceOffset, t2bartext::kLineDistance, 2833, 3138, 0, 0, ShotChoice::None},
    {Mode::LinePerpendicular, t2bartext::kPerpendicular, 2834, 3139, 0, 0, ShotChoice::None},
    {Mode::Stakeout, t2bartext::kStake, 637, 3103, 0, 0, ShotChoice::None},
    {Mode::StationSetup, t2bartext::kSetup, 2820, 3132, 3620, 3623, ShotChoice::Setup},
    {Mode::MultipleBacksight, t2bartext::kSetup, 2820, 3132, 3620, 3623, ShotChoice::Setup},
    {Mode::OccupyRoom, t2bartext::kDistanceMeterSetup, 2822, 3144, 3626, 3627, ShotChoice::None},
    {Mode::Benchmark, t2bartext::kBench, 2836, 3131, 0, 0, ShotChoice::None},
    {Mode::TurnAndCheckBacksight, t2bartext::kCheckBacksight, 2816, 3133, 0, 0, ShotChoice::Setup},
    {Mode::CheckShot, t2bartext::kCheck, 2817, 3134, 3624, 3625, ShotChoice::None},
    {Mode::MoveInstrument, t2bartext::kMove, 2821, 3142, 0, 0, ShotChoice::None},
    {Mode::ReferenceLine, t2bartext::kReferenceLine, 0, 0, 0, 0, ShotChoice::None},
    {Mode::GroupCode, t2bartext::kMeasureWithCodes, 385, 3290, 0, 0, ShotChoice::None},
    {Mode::GroupCodeQuick, t2bartext::kScan, 395, 3290, 0, 0, ShotChoice::None},
    {Mode::GroupCodeGnss, t2bartext::kCodes, 385, 3290, 0, 0, ShotChoice::None},
    {Mode::NoMeasuring, t2bartext::kNoStation, 665, 3100, 0, 0, ShotChoice::None},
};

// Asked for anew at each use, so services installed later are reached from the next call on.
CT2DialogBarServices& workflows() {
    return CT2DialogBarServices::Current();
}

// The modes in which the measure button measures and stores with no workflow around it.
bool isMeasureMode(Mode mode) {
    // A mode added here can be started through the default branch of RunMeasurementMode and also
    // becomes one that ResetMode returns to.
    switch (mode) {
    case Mode::MeasureOnly:
    case Mode::QuickSideshot:
    case Mode::Sideshot:
    case Mode::DistanceOffset:
    case Mode::ManualDistance:
    case Mode::ManualShot:
        return true;
    default:
        return false;
    }
}

// The modes a reset returns to.
bool isPlainMode(Mode mode) {
    // NoMeasuring counts as well, so a bar attached to a total station that is not oriented falls
    // back to it after a cancelled workflow.
    return isMeasureMode(mode) || mode == Mode::NoMeasuring;
}

// SetMode leaves the group-code bar open for these modes and closes it for the others.
bool isGroupCodeMode(Mode mode) {
    return mode == Mode::GroupCode || mode == Mode::GroupCodeQuick || mode == Mode::GroupCodeGnss;
}

} // namespace

// Reads mode_, so callers assign the mode first. Does nothing without a driver or for GNSS
// instrument types; a target kind other than kForesight is sent as a backsight.
void CT2DialogBar::setTargetKindOfMode() {
    const int type = instType();
    T2* t2 = driver();
    if ((type != kTypeTotalStation && type != kTypeDemo && type != kTypeDisto) || !t2) return;
    const int kind = GetTargetKind(mode_) == kForesight ? T2::kForesight : T2::kBacksight;
    t2->SetMeasureTargetKind(kind);
    t2->SendTarget(kind, 0, nullptr);
}

// The central way into a mode: it also closes the group-code bar where needed, remembers plain
// modes for ResetMode, and passes the target kind to the driver. It may be called with the mode
// already in force to apply these effects again.
void CT2DialogBar::SetMode(Mode mode) {
    if (!isGroupCodeMode(mode)) {
        CMainFrame* frame = CMainFrame::Instance();
        // The worker tool bar must exist and be the group-code bar; without the null test, two
        // missing bars would compare equal.
        if (frame && frame->GetWorkerToolbar() &&
            frame->GetWorkerToolbar() == frame->GetBar(MainFrameBar::GroupCode))
            frame->ActivateGroupCodeBar(0);
    }
    // Workflow modes do not overwrite the mode to return to: Sideshot followed by Resection leaves
    // Sideshot here, and ResetMode then goes back to Sideshot.
    if (isPlainMode(mode)) lastPlainMode_ = mode;
    // Must come before setTargetKindOfMode, which works out the kind from mode_.
    mode_ = mode;
    setTargetKindOfMode();
    // The mode can be set before the window exists; the dialog data is then left alone.
    if (m_hWnd) UpdateData(FALSE);
    invalidateLayout();
}

// Total stations return to the last plain mode, while other instrument types go to GnssPoint
// whatever was in force before. lastPlainMode_ is left unchanged, so repeated resets give the same
// result.
void CT2DialogBar::ResetMode() {
    const int type = instType();
    if (type == kTypeTotalStation || type == kTypeDemo || type == kTypeDisto) {
        mode_ = lastPlainMode_;
        setTargetKindOfMode();
    } else {
        mode_ = Mode::GnssPoint;
    }
    if (m_hWnd) UpdateData(FALSE);
    invalidateLayout();
}

void CT2DialogBar::clearPromptAndReset() {
    CFrameNeighbourServices::Current().SetPromptText(CString(), 0);
    ResetMode();
}

// The reset comes before SetMode; the other way round it would replace the new mode. Auto
// recording is switched off first even when the new mode is GnssAutoRecord.
void CT2DialogBar::gnssStart(Mode mode) {
    CFrameNeighbourServices::Current().SetGnssAutoRecord(0);
    clearPromptAndReset();
    SetMode(mode);
}

// The engine is told its instrument, 1 for GNSS and 0 for the total station, before its bar is
// opened. SetMode comes last and keeps the bar open, since the mode passed is a group-code mode.
void CT2DialogBar::groupCodeStart(Mode mode, int gnss) {
    CFrameNeighbourServices::Current().SetGnssAutoRecord(0);
    clearPromptAndReset();
    workflows().SetGroupCodeInstrument(gnss);
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ActivateGroupCodeBar(1);
    SetMode(mode);
}

// Takes the numeric value of a Mode and starts that mode's workflow. Codes without a case that are
// not measure modes, such as Stakeout, leave the mode as it is. The caption is used by OccupyRoom
// alone.
void CT2DialogBar::RunMeasurementMode(int code, const CString& caption) {
    // The GNSS menu's point measurement occupies and stores at once, leaving the bar's mode.
    const int type = instType();
    // With another instrument type the same number goes on to the switch and is treated as an
    // ordinary Mode value.
    if (code == kGnssMenuPoint && (type == kTypeRover || type == kTypeRoverDemo)) {
        CFrameNeighbourServices::Current().RunGnssMeasureCommand(code);
        return;
    }
    const Mode mode = static_cast<Mode>(code);
    TraverseCtrl* controller = TraverseCtrl::Registered();
    CMainFrame* frame = CMainFrame::Instance();
    // A dialog starter: the new code when its dialog was confirmed, else the mode in force again;
    // with "QuickMeasureMode" a confirmed start measures at once.
    auto started = [&](int confirmed) {
        // mode_ is read after the starter has returned, so if a cancelled dialog has reset the
        // bar, the reset mode is the one applied again.
        SetMode(confirmed ? mode : mode_.load());
        // The measure command is posted, so it waits in the message queue instead of running
        // inside the mode change. This needs a window and a registered controller.
        if (confirmed && controller && controller->GetQuickMeasureMode() == 1 && m_hWnd)
            PostMessage(WM_COMMAND, kMeasure, 0);
    };
    // The controller sets up the station only when the project has points; an empty project, or a
    // missing controller, leads to the first station point with the same set-up code.
    auto setupOrFirstPoint = [&](int setupCode) {
        const bool hasPoints = workflows().ProjectHasPoints() == 1;
        if (hasPoints && controller)
            controller->SetupStation(setupCode);
        else
            workflows().SetupFirstStationPoint(setupCode);
    };
    switch (mode) {
    // The mode is not set here, nor for OccupyRoom, Benchmark, TurnAndCheckBacksight or
    // MoveInstrument: it is left to the workflow. With the default services, which do nothing, the
    // bar stays in its previous mode.
    case Mode::BacksightCheck:
        workflows().RunBacksightCheck(0, nullptr);
        break;
    case Mode::MultipleSets:
        // Set before the workflow runs, so that a mode change or reset made by the workflow is not
        // overwritten afterwards. The set-up cases and CheckShot keep the same order.
        SetMode(mode);
        workflows().RunMultiSet(5, nullptr);
        break;
    case Mode::Resection:
        if (frame) frame->ActivateResectionTool(1);
        SetMode(mode);
        break;
    case Mode::HorizontalAngleOffset:
    case Mode::VerticalAngleOffset:
        // Both angle offsets share one starter and differ in the variant number derived from the
        // mode.
        started(workflows().StartAngleOffset(measuringbar::AngleOffsetVariant(mode)));
        break;
    case Mode::PlanarProjection:
        workflows().StartPlanarProjection();
        // Applies whatever mode the starter left behind. Passing the requested mode here would
        // force PlanarProjection even when no plane was defined and the bar had been reset.
        SetMode(mode_.load());
        break;
    case Mode::LineIntersection:
    case Mode::LineAngleOffset:
    case Mode::LineDistanceOffset:
    case Mode::LinePerpendicular:
        // The index is cast without a check, so LineModeIndex must follow the order of LineTool,
        // from 0 for Intersection to 3 for Perpendicular.
        started(workflows().StartLineTool(LineTool(measuringbar::LineModeIndex(mode))));
        break;
    case Mode::Trilateration:
        workflows().StartTrilateration();
        SetMode(mode);
        break;
    case Mode::StationSetup:
        SetMode(mode);
        setupOrFirstPoint(TraverseCtrl::kSetupStart);
        break;
    case Mode::MultipleBacksight:
        SetMode(mode);
        // Unlike StationSetup there is no detour to a first station point; without a controller
        // just the mode changes.
        if (controller) controller->SetupStation(TraverseCtrl::kSetupMultiBacksight);
        break;
    case Mode::OccupyRoom:
        workflows().StartOccupyRoom(caption);
        break;
    case Mode::DistoStationSetup:
        SetMode(mode);
        setupOrFirstPoint(TraverseCtrl::kSetupDisto);
        break;
    case Mode::Benchmark:
        workflows().StartBenchmark();
        break;
    case Mode::TurnAndCheckBacksight:
        workflows().TurnToBacksight();
        break;
    case Mode::CheckShot:
        SetMode(mode);
        if (controller) controller->PickPointInMap();
        break;
    case Mode::MoveInstrument:
        workflows().MoveInstrument(1, nullptr);
        break;
    case Mode::PointScanning:
        // Without a driver there is no model to compare, and the scanning workflow is started.
        if (driver() && driver()->GetModelCode() == kScanningMessageModel)
            CPrompt(L"Quovale").ShowMessage(CLoadStr(kTextNoScanning));
        else
            workflows().RunPointScanning();
        break;
    case Mode::Invert:
        if (frame) frame->ActivateInvertTool(1);
        break;
    case Mode::Baseline:
        if (frame) frame->ActivateBaselineTool(1);
        break;
    case Mode::ReferenceLine:
        workflows().ShowReferenceLine(nullptr);
        SetMode(mode);
        break;
    case Mode::GnssAutoRecord:
        // The page is shown on the first start of this mode for the bar object; later starts go
        // straight to gnssStart. The flag is set before the page opens, so a nested start would
        // not show it again.
        if (!autoRecordShown_) {
            autoRecordShown_ = true;
            CFrameNeighbourServices::Current().ShowGnssAutoRecordPage();
        }
        gnssStart(mode);
        break;
    case Mode::GnssPoint:
    case Mode::GnssOffset:
    case Mode::GnssTiltSecondMode:
    case Mode::GnssAdvanced:
    case Mode::GnssReference:
    case Mode::GnssReferenceMeasured:
    case Mode::GnssReferenceOnKnownPoint:
        gnssStart(mode);
        break;
    // Bypasses gnssStart, so the prompt and the auto-record setting are left as they are.
    case Mode::GnssTilt:
        SetMode(mode);
        break;
    case Mode::GnssReferencePoint: {
        // The mode is already in force while the question is open. An answer other than 1 resets
        // the bar, which on a GNSS instrument means GnssPoint and not the mode used before.
        gnssStart(mode);
        CPrompt question{CString(CLoadStr(t2bartext::kReferencePoint))};
        question.SetHelpPage(L"measurement-mode-gps-reference-point.htm");
        if (question.AskOkCancel(CLoadStr(kTextReferenceQuestion)) != 1) ResetMode();
        break;
    }
    case Mode::GroupCode:
    case Mode::GroupCodeQuick:
        groupCodeStart(mode, 0);
        break;
    case Mode::GroupCodeGnss:
        groupCodeStart(mode, 1);
        break;
    default:
        // Accepts the six plain measure modes, which need no workflow; other leftover codes change
        // nothing.
        if (isMeasureMode(mode)) SetMode(mode);
        break;
    }
    // Also reached after cancelled starts and unhandled codes; only the GNSS point shortcut at the
    // top returns before it.
    ApplyTargetForMeasure(0, nullptr);
}

// Connects the bar to the current driver and controller, picks a starting mode and rebuilds the
// buttons. To be called again when the driver or controller changes, because both results are kept
// in members.
void CT2DialogBar::Attach() {
    driver_ = CT2Services::Current().GetDriver();
    TraverseCtrl* controller = TraverseCtrl::Registered();
    // Points at the controller's own state and is null without a controller, so users of state_
    // must test it.
    state_ = controller ? &controller->GetState() : nullptr;
    SetLayoutNeeded(1);
    DeleteButtons();
    SetInitialized(1);
    searching_ = 0;
    const int type = instType();
    // Stays in force for unknown instrument types and for a total station that has no driver or is
    // not oriented.
    Mode start = Mode::NoMeasuring;
    if (type == kTypeTotalStation || type == kTypeDemo || type == kTypeDisto) {
        using measuringbar::Code;
        const int defaultMode = controller ? controller->GetDefaultMeasureMode() : Code(Mode::Sideshot);
        // Only QuickSideshot is taken over from the setting; another default, for example
        // MeasureOnly, starts the bar in Sideshot.
        const Mode plain = defaultMode == Code(Mode::QuickSideshot) ? Mode::QuickSideshot : Mode::Sideshot;
        // keepStakeout_ counts only once the instrument is oriented; the rover branch has no such
        // condition.
        if (driver_ && driver_->IsOriented() == 1) start = keepStakeout_ ? Mode::Stakeout : plain;
    } else if (type == kTypeRover || type == kTypeRoverDemo) {
        start = keepStakeout_ ? Mode::Stakeout : Mode::GnssPoint;
    } else if (type == kTypeReference) {
        start = Mode::GnssReference;
    }
    // Going through SetMode also makes a plain starting mode the one to reset to. The buttons are
    // created afterwards, when the mode is already known.
    SetMode(start);
    CreateButtons();
    connectionState_ = GetConnectionState();
    OnPaint();
}

// Returns text ids in display order. StationSetup with multiSetSetup_ on and setupChoice_ at
// kAnglesOnly gives kSetsPrefix, kSetup, kAnglesOnlyMark.
CT2DialogBar::ModeLook CT2DialogBar::GetModeLook(Mode mode) {
    const ModeLookRow* row = std::find_if(std::begin(kModeLooks), std::end(kModeLooks),
                                          [mode](const ModeLookRow& r) { return r.mode == mode; });
    if (row == std::end(kModeLooks)) return ModeLook{};
    ModeLook look;
    if (mode == Mode::StationSetup && multiSetSetup_) look.texts.push_back(t2bartext::kSetsPrefix);
    look.texts.push_back(row->caption);
    // Points at the member instead of copying it; null means that the mode has no mark. A value
    // other than kAnglesOnly gets the angles-and-distance mark.
    const int* choice = row->choice == ShotChoice::BacksightSet ? &backsightSetChoice_
                        : row->choice == ShotChoice::Resection  ? &resectionChoice_
                        : row->choice == ShotChoice::Setup      ? &setupChoice_
                                                                : nullptr;
    if (choice)
        look.texts.push_back(*choice == kAnglesOnly ? t2bartext::kAnglesOnlyMark
                                                    : t2bartext::kAnglesAndDistanceMark);
    // On a distance-meter model Resection gets 3628 and 3629, while ManualShot, whose own entries
    // are 0, keeps 2830 and 3140.
    const bool disto = isDistoModel() && row->distoIcon;
    look.icon = disto ? row->distoIcon : row->icon;
    look.disabledIcon = disto ? row->distoDisabledIcon : row->disabledIcon;
    return look;
}

// Brings the caption and icons in line with the mode at each command update, so code that changes
// the mode or a shot choice need not touch the buttons itself.
void CT2DialogBar::OnUpdateModeButton(CCmdUI* ui) {
    CWnd* focus = CWnd::GetFocus();
    ui->Enable(isConnected());
    const ModeLook look = GetModeLook(mode_);
    CString caption;
    for (UINT text : look.texts)
        caption += CLoadStr(text);
    ApplyTargetForMeasure(0, nullptr);
    CBtn* button = GetButton(kModeButton);
    // The caption serves as the sign of a change: while it is the same, neither button is set
    // again, which avoids needless repainting on repeated updates.
    if (button && textOf(*button) != caption) {
        button->SetWindowText(caption);
        if (CBtn* measure = GetButton(kMeasure)) {
            measure->SetIcon(look.icon, 32);
            measure->SetDisabledIcon(look.disabledIcon);
            measure->Invalidate(TRUE);
        }
    }
    // Gives the focus back if one of the steps above moved it.
    if (focus && focus != CWnd::GetFocus()) focus->SetFocus();
}

// Shows a menu and runs the action at the picked entry's position, so entries and actions must be
// in the same order. A null help adds no help page.
void CT2DialogBar::runModeMenu(UINT title, const char* help, const std::vector<UINT>& entries,
                               const std::vector<std::function<void()>>& actions) {
    CMenu1Dlg menu;
    menu.SetTitle(CLoadStr(title));
    if (help) menu.SetHelpPage(CString(help));
    for (size_t i = 0; i < entries.size(); ++i)
        menu.AddItem(CLoadStr(entries[i]), int(i), 0, 0, 1);
    if (menu.Run(0) != kMenuPicked) return;
    const int picked = menu.GetSelectedId();
    // An empty action stands for an entry that just closes the menu; calling an empty
    // std::function would throw. The range test also covers an action list shorter than the
    // entries.
    if (picked >= 0 && size_t(picked) < actions.size() && actions[size_t(picked)]) actions[size_t(picked)]();
}

// Opens the menu that belongs to the mode in force: entries either change a shot choice, show a
// workflow's dialog again or end the workflow.
void CT2DialogBar::OnModeButton() {
    TraverseCtrl* controller = TraverseCtrl::Registered();
    CMainFrame* frame = CMainFrame::Instance();
    // The capture refers to the bar's member itself, not to the parameter, so the action stays
    // valid after set has returned.
    auto set = [](int& member, int value) { return [&member, value] { member = value; }; };
    const auto nothing = std::function<void()>();
    // This entry shows the choice in force and has no action; changing it is left to the dialog
    // behind the second entry.
    const UINT offsetEntry =
        angleOffsetChoice_ == kAnglesOnly ? t2bartext::kEntryAnglesOnly : t2bartext::kEntryAnglesAndDistance;
    const UINT lineOffsetEntry =
        lineOffsetChoice_ == kAnglesOnly ? t2bartext::kEntryAnglesOnly : t2bartext::kEntryAnglesAndDistance;
    // Passes null as the observation, so the tool's dialog is shown again without a new shot.
    auto lineTool = [this, nothing](UINT title, UINT first, LineTool tool) {
        runModeMenu(title, nullptr, {first, t2bartext::kEntryShowDialog},
                    {nothing, [tool] { workflows().LineToolObservation(tool, nullptr); }});
    };
    switch (CurrentMode()) {
    case Mode::BacksightCheck:
    case Mode::MultipleSets: {
        // Copied so that the list opened is the one for the mode the menu was built for, even if
        // mode_ changes while the menu is open.
        const Mode mode = mode_;
        runModeMenu(
            t2bartext::kMenuMultipleSets, "measurement_mode_muti_set.htm",
            {t2bartext::kEntryAnglesAndDistance, t2bartext::kEntryAnglesOnlySet,
             t2bartext::kEntryObservationList},
            {set(backsightSetChoice_, kAnglesAndDistance), set(backsightSetChoice_, kAnglesOnly), [mode] {
                 if (mode == Mode::BacksightCheck)
                     workflows().RunBacksightCheck(3, nullptr);
                 else
                     workflows().RunMultiSet(18, nullptr);
             }});
        break;
    }
    case Mode::Resection:
        // Ending closes the resection tool first and then returns to the plain mode; the reset
        // also happens without a main frame.
        runModeMenu(
            t2bartext::kMenuResection, "measurement_mode_resection.htm",
            {t2bartext::kEntryAnglesAndDistance, t2bartext::kEntryAnglesOnlySet,
             t2bartext::kEntryEndResection},
            {set(resectionChoice_, kAnglesAndDistance), set(resectionChoice_, kAnglesOnly), [this, frame] {
                 if (frame) frame->ActivateResectionTool(0);
                 ResetMode();
             }});
        break;
    case Mode::HorizontalAngleOffset:
    case Mode::VerticalAngleOffset: {
        const int variant = measuringbar::AngleOffsetVariant(mode_);
        runModeMenu(mode_ == Mode::HorizontalAngleOffset ? t2bartext::kMenuHorizontalAngleOffset
                                                         : t2bartext::kMenuVerticalAngleOffset,
                    nullptr, {offsetEntry, t2bartext::kEntryShowDialog},
                    {nothing, [variant] { workflows().AngleOffsetObservation(variant, nullptr); }});
        break;
    }
    case Mode::LineIntersection:
        lineTool(t2bartext::kMenuReferenceLine, t2bartext::kEntryAnglesAndDistance, LineTool::Intersection);
        break;
    case Mode::LineAngleOffset:
        lineTool(t2bartext::kMenuLineOffset, lineOffsetEntry, LineTool::AngleOffset);
        break;
    case Mode::LineDistanceOffset:
        lineTool(t2bartext::kMenuLineDistanceOffset, t2bartext::kEntryAnglesAndDistance,
                 LineTool::DistanceOffset);
        break;
    case Mode::LinePerpendicular:
        lineTool(t2bartext::kMenuLineIntersection, t2bartext::kEntryAnglesAndDistance,
                 LineTool::Perpendicular);
        break;
    case Mode::Stakeout:
        // The mode has already left Stakeout when EndStaking runs.
        runModeMenu(t2bartext::kMenuStakeout, nullptr, {t2bartext::kEntryEndStakeout}, {[this] {
                        ResetMode();
                        workflows().EndStaking();
                    }});
        break;
    case Mode::StationSetup:
    case Mode::MultipleBacksight:
        // The third entry changes its label with multiSetSetup_, but in both cases it cancels the
        // set-up in the controller and resets the bar.
        runModeMenu(
            t2bartext::kMenuStationSetup, nullptr,
            {t2bartext::kEntryAnglesAndDistance, t2bartext::kEntryAnglesOnly,
             multiSetSetup_ ? t2bartext::kEntryEndSets : t2bartext::kEntryCancelSetup},
            {set(setupChoice_, kAnglesAndDistance), set(setupChoice_, kAnglesOnly), [this, controller] {
                 if (controller) controller->SetupStation(TraverseCtrl::kSetupCancel);
                 ResetMode();
             }});
        break;
    case Mode::OccupyRoom:
        // Storing hands on no observation and an empty id; the mode is not reset here.
        runModeMenu(t2bartext::kDistanceMeterSetup, nullptr,
                    {t2bartext::kEntryAnglesAndDistance, t2bartext::kEntryStoreRoom},
                    {nothing, [] { workflows().OccupyRoomObservation(nullptr, CString()); }});
        break;
    case Mode::Benchmark:
        runModeMenu(t2bartext::kMenuBenchmark, nullptr,
                    {t2bartext::kEntryAnglesAndDistance, t2bartext::kEntryEndBenchmark},
                    {nothing, [this] {
                         workflows().BenchmarkObservation(nullptr);
                         ResetMode();
                     }});
        break;
    case Mode::TurnAndCheckBacksight:
        // Shares setupChoice_ with the station set-up, so a choice made here also changes the mark
        // and behaviour kept for StationSetup and MultipleBacksight.
        runModeMenu(
            t2bartext::kMenuCheckBacksight, nullptr,
            {t2bartext::kEntryAnglesAndDistance, t2bartext::kEntryAnglesOnly, t2bartext::kEntryEndCheck},
            {set(setupChoice_, kAnglesAndDistance), set(setupChoice_, kAnglesOnly), [this] {
                 workflows().CheckBacksightObservation(nullptr);
                 ResetMode();
             }});
        break;
    case Mode::CheckShot:
        // Ending also clears the prompt text, which a plain ResetMode would leave standing.
        runModeMenu(t2bartext::kMenuCheckShot, "Check_Shot.htm",
                    {t2bartext::kEntryAnglesAndDistance, t2bartext::kEntryEndCheckShot},
                    {nothing, [this] { clearPromptAndReset(); }});
        break;
    case Mode::MoveInstrument:
        // Step 0 ends the workflow that RunMeasurementMode started with step 1; a mode change is
        // left to the workflow.
        runModeMenu(t2bartext::kMenuMoveInstrument, nullptr,
                    {t2bartext::kEntryGoOn, t2bartext::kEntryEndMove},
                    {nothing, [] { workflows().MoveInstrument(0, nullptr); }});
        break;
    case Mode::ReferenceLine:
        runModeMenu(t2bartext::kMenuReferenceLineMode, nullptr, {t2bartext::kEntryEndReferenceLine},
                    {[this, frame] {
                        ResetMode();
                        CFrameNeighbourServices::Current().SetPromptText(CString(), 0);
                        if (frame) frame->ShowTopoToolbar(1);
                    }});
        break;
    // Modes without a menu of their own, among them the plain measure modes and the GNSS modes,
    // share the general measure menu.
    default:
        ShowMeasureMenu();
        break;
    }
}
