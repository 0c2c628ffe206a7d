// The measuring bar's measurement modes: setting and resetting the mode, starting a menu's mode,
// attaching to the instrument, and the mode button with its caption and per-mode menus.
#include "program/totalstation/screens/CT2DialogBar.h"

#include "platform/framework/CCmdUI.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/ui/CFrameNeighbours.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

// The GNSS measurement menu's point measurement.
constexpr int kGnssMenuPoint = 16;

constexpr std::uint32_t kScanningMessageModel = 0x10080;
constexpr UINT kTextNoScanning = 16351, kTextReferencePoint = 16571, kTextReferenceQuestion = 16574;
constexpr int kMenuPicked = 8;

using LineTool = CT2DialogBarServices::LineTool;
using Mode = CT2DialogBar::Mode;

CT2DialogBarServices& workflows() {
    return CT2DialogBarServices::Current();
}

// The modes in which the measure button measures and stores with no workflow around it.
bool isMeasureMode(Mode mode) {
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
    return isMeasureMode(mode) || mode == Mode::NoMeasuring;
}

bool isGroupCodeMode(Mode mode) {
    return mode == Mode::GroupCode || mode == Mode::GroupCodeQuick || mode == Mode::GroupCodeGnss;
}

} // namespace

void CT2DialogBar::setTargetKindOfMode() {
    const int type = instType();
    T2* t2 = driver();
    if ((type != kTypeTotalStation && type != kTypeDemo && type != kTypeDisto) || !t2) return;
    const int kind = GetTargetKind(mode_) == kForesight ? T2::kForesight : T2::kBacksight;
    t2->SetMeasureTargetKind(kind);
    t2->SendTarget(kind, 0, nullptr);
}

void CT2DialogBar::SetMode(Mode mode) {
    if (!isGroupCodeMode(mode)) {
        CMainFrame* frame = CMainFrame::Instance();
        if (frame && frame->GetWorkerToolbar() &&
            frame->GetWorkerToolbar() == frame->GetBar(MainFrameBar::GroupCode))
            frame->ActivateGroupCodeBar(0);
    }
    if (isPlainMode(mode)) lastPlainMode_ = mode;
    mode_ = mode;
    setTargetKindOfMode();
    if (m_hWnd) UpdateData(FALSE);
    invalidateLayout();
}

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
    CFrameNeighbours::Current().SetPromptText(CString(), 0);
    ResetMode();
}

void CT2DialogBar::gnssStart(Mode mode) {
    CFrameNeighbours::Current().SetGnssAutoRecord(0);
    clearPromptAndReset();
    SetMode(mode);
}

void CT2DialogBar::groupCodeStart(Mode mode, int gnss) {
    CFrameNeighbours::Current().SetGnssAutoRecord(0);
    clearPromptAndReset();
    workflows().SetGroupCodeInstrument(gnss);
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ActivateGroupCodeBar(1);
    SetMode(mode);
}

void CT2DialogBar::RunMeasurementMode(int code, const CString& caption) {
    // The GNSS menu's point measurement occupies and stores at once, leaving the bar's mode.
    const int type = instType();
    if (code == kGnssMenuPoint && (type == kTypeRover || type == kTypeRoverDemo)) {
        CFrameNeighbours::Current().RunGnssMeasureCommand(code);
        return;
    }
    const Mode mode = static_cast<Mode>(code);
    TraverseCtrl* controller = TraverseCtrl::Registered();
    CMainFrame* frame = CMainFrame::Instance();
    // A dialog starter: the new code when its dialog was confirmed, else the mode in force again;
    // with "QuickMeasureMode" a confirmed start measures at once.
    auto started = [&](int confirmed) {
        SetMode(confirmed ? mode : mode_.load());
        if (confirmed && controller && controller->GetQuickMeasureMode() == 1 && m_hWnd)
            PostMessage(WM_COMMAND, kMeasure, 0);
    };
    auto setupOrFirstPoint = [&](int setupCode) {
        const bool hasPoints = workflows().ProjectHasPoints() == 1;
        if (hasPoints && controller)
            controller->SetupStation(setupCode);
        else
            workflows().SetupFirstStationPoint(setupCode);
    };
    switch (mode) {
    case Mode::BacksightCheck:
        workflows().RunBacksightCheck(0, nullptr);
        break;
    case Mode::MultipleSets:
        SetMode(mode);
        workflows().RunMultiSet(5, nullptr);
        break;
    case Mode::Resection:
        if (frame) frame->ActivateResectionTool(1);
        SetMode(mode);
        break;
    case Mode::HorizontalAngleOffset:
    case Mode::VerticalAngleOffset:
        started(workflows().StartAngleOffset(measuringbar::AngleOffsetVariant(mode)));
        break;
    case Mode::PlanarProjection:
        workflows().StartPlanarProjection();
        SetMode(mode_.load());
        break;
    case Mode::LineIntersection:
    case Mode::LineAngleOffset:
    case Mode::LineDistanceOffset:
    case Mode::LinePerpendicular:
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
        if (!autoRecordShown_) {
            autoRecordShown_ = true;
            CFrameNeighbours::Current().ShowGnssAutoRecordPage();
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
    case Mode::GnssTilt:
        SetMode(mode);
        break;
    case Mode::GnssReferencePoint: {
        gnssStart(mode);
        CPrompt question{CString(CLoadStr(kTextReferencePoint))};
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
        if (isMeasureMode(mode)) SetMode(mode);
        break;
    }
    ApplyTargetForMeasure(0, nullptr);
}

void CT2DialogBar::Attach() {
    driver_ = CT2Services::Current().GetDriver();
    TraverseCtrl* controller = TraverseCtrl::Registered();
    state_ = controller ? &controller->GetState() : nullptr;
    SetLayoutNeeded(1);
    DeleteButtons();
    SetInitialized(1);
    searching_ = 0;
    const int type = instType();
    Mode start = Mode::NoMeasuring;
    if (type == kTypeTotalStation || type == kTypeDemo || type == kTypeDisto) {
        using measuringbar::Code;
        const int defaultMode = controller ? controller->GetDefaultMeasureMode() : Code(Mode::Sideshot);
        const Mode plain = defaultMode == Code(Mode::QuickSideshot) ? Mode::QuickSideshot : Mode::Sideshot;
        if (driver_ && driver_->IsOriented() == 1) start = keepStakeout_ ? Mode::Stakeout : plain;
    } else if (type == kTypeRover || type == kTypeRoverDemo) {
        start = keepStakeout_ ? Mode::Stakeout : Mode::GnssPoint;
    } else if (type == kTypeReference) {
        start = Mode::GnssReference;
    }
    SetMode(start);
    CreateButtons();
    connectionState_ = GetConnectionState();
    OnPaint();
}

CT2DialogBar::ModeLook CT2DialogBar::GetModeLook(Mode mode) {
    const bool disto = isDistoModel();
    auto choice = [](int c) { return c == kAnglesOnly ? 28324u : 28323u; };
    auto look = [disto](std::vector<UINT> texts, UINT icon, UINT disabled, UINT distoIcon = 0,
                        UINT distoDisabled = 0) {
        if (disto && distoIcon) return ModeLook{std::move(texts), distoIcon, distoDisabled};
        return ModeLook{std::move(texts), icon, disabled};
    };
    switch (mode) {
    case Mode::MeasureOnly:
        return look({28337}, 2819, 3149, 3634, 3635);
    case Mode::QuickSideshot:
        return look({28335}, 2824, 3148, 3631, 3632);
    case Mode::Sideshot:
        return look({28333}, 2823, 3147, 3630, 3633);
    case Mode::BacksightCheck:
    case Mode::MultipleSets:
        return look({28328, choice(backsightSetChoice_)}, 2825, 3143);
    case Mode::Resection:
        return look({28326, choice(resectionChoice_)}, 2818, 3146, 3628, 3629);
    case Mode::HorizontalAngleOffset:
        return look({28340}, 2826, 3136);
    case Mode::VerticalAngleOffset:
        return look({28339}, 2827, 3151);
    case Mode::DistanceOffset:
        return look({28341}, 2828, 3135);
    case Mode::ManualDistance:
        return look({28346}, 2829, 3141);
    case Mode::ManualShot:
        return look({28342}, 2830, 3140);
    case Mode::PlanarProjection:
        return look({28343}, 2838, 3152, 3636, 3637);
    case Mode::LineIntersection:
        return look({28347}, 2831, 3158);
    case Mode::LineAngleOffset:
        return look({28349}, 2832, 3137);
    case Mode::LineDistanceOffset:
        return look({28348}, 2833, 3138);
    case Mode::LinePerpendicular:
        return look({28350}, 2834, 3139);
    case Mode::Stakeout:
        return look({28345}, 637, 3103);
    case Mode::StationSetup: {
        std::vector<UINT> texts;
        if (multiSetSetup_) texts.push_back(16776);
        texts.push_back(28322);
        texts.push_back(choice(setupChoice_));
        return look(texts, 2820, 3132, 3620, 3623);
    }
    case Mode::MultipleBacksight:
        return look({28322, choice(setupChoice_)}, 2820, 3132, 3620, 3623);
    case Mode::OccupyRoom:
        return look({16583}, 2822, 3144, 3626, 3627);
    case Mode::Benchmark:
        return look({28330}, 2836, 3131);
    case Mode::TurnAndCheckBacksight:
        return look({28331, choice(setupChoice_)}, 2816, 3133);
    case Mode::CheckShot:
        return look({28332}, 2817, 3134, 3624, 3625);
    case Mode::MoveInstrument:
        return look({28351}, 2821, 3142);
    case Mode::ReferenceLine:
        return look({28316}, 0, 0);
    case Mode::GroupCode:
        return look({16411}, 385, 3290);
    case Mode::GroupCodeQuick:
        return look({16467}, 395, 3290);
    case Mode::GroupCodeGnss:
        return look({16824}, 385, 3290);
    case Mode::NoMeasuring:
        return look({28429}, 665, 3100);
    default:
        return ModeLook{};
    }
}

void CT2DialogBar::OnUpdateModeButton(CCmdUI* ui) {
    CWnd* focus = CWnd::GetFocus();
    ui->Enable(isConnected());
    const ModeLook look = GetModeLook(mode_);
    CString caption;
    for (UINT text : look.texts)
        caption += CLoadStr(text);
    ApplyTargetForMeasure(0, nullptr);
    CBtn* button = GetButton(kModeButton);
    if (button && textOf(*button) != caption) {
        button->SetWindowText(caption);
        if (CBtn* measure = GetButton(kMeasure)) {
            measure->SetIcon(look.icon, 32);
            measure->SetDisabledIcon(look.disabledIcon);
            measure->Invalidate(TRUE);
        }
    }
    if (focus && focus != CWnd::GetFocus()) focus->SetFocus();
}

void CT2DialogBar::runModeMenu(UINT title, const char* help, const std::vector<UINT>& entries,
                               const std::vector<std::function<void()>>& actions) {
    CMenu1Dlg menu;
    menu.SetTitle(CLoadStr(title));
    if (help) menu.SetHelpPage(CString(help));
    for (size_t i = 0; i < entries.size(); ++i)
        menu.AddItem(CLoadStr(entries[i]), int(i), 0, 0, 1);
    if (menu.Run(0) != kMenuPicked) return;
    const int picked = menu.GetSelectedId();
    if (picked >= 0 && size_t(picked) < actions.size() && actions[size_t(picked)]) actions[size_t(picked)]();
}

void CT2DialogBar::OnModeButton() {
    TraverseCtrl* controller = TraverseCtrl::Registered();
    CMainFrame* frame = CMainFrame::Instance();
    auto set = [](int& member, int value) { return [&member, value] { member = value; }; };
    const auto nothing = std::function<void()>();
    const UINT offsetEntry = angleOffsetChoice_ == kAnglesOnly ? 28368u : 28354u;
    const UINT lineOffsetEntry = lineOffsetChoice_ == kAnglesOnly ? 28368u : 28354u;
    auto lineTool = [this, nothing](UINT title, UINT first, LineTool tool) {
        runModeMenu(title, nullptr, {first, 28363},
                    {nothing, [tool] { workflows().LineToolObservation(tool, nullptr); }});
    };
    switch (CurrentMode()) {
    case Mode::BacksightCheck:
    case Mode::MultipleSets: {
        const Mode mode = mode_;
        runModeMenu(
            28357, "measurement_mode_muti_set.htm", {28354, 28355, 28360},
            {set(backsightSetChoice_, kAnglesAndDistance), set(backsightSetChoice_, kAnglesOnly), [mode] {
                 if (mode == Mode::BacksightCheck)
                     workflows().RunBacksightCheck(3, nullptr);
                 else
                     workflows().RunMultiSet(18, nullptr);
             }});
        break;
    }
    case Mode::Resection:
        runModeMenu(
            28353, "measurement_mode_resection.htm", {28354, 28355, 28356},
            {set(resectionChoice_, kAnglesAndDistance), set(resectionChoice_, kAnglesOnly), [this, frame] {
                 if (frame) frame->ActivateResectionTool(0);
                 ResetMode();
             }});
        break;
    case Mode::HorizontalAngleOffset:
    case Mode::VerticalAngleOffset: {
        const int variant = measuringbar::AngleOffsetVariant(mode_);
        runModeMenu(mode_ == Mode::HorizontalAngleOffset ? 28374 : 28378, nullptr, {offsetEntry, 28363},
                    {nothing, [variant] { workflows().AngleOffsetObservation(variant, nullptr); }});
        break;
    }
    case Mode::LineIntersection:
        lineTool(28361, 28354, LineTool::Intersection);
        break;
    case Mode::LineAngleOffset:
        lineTool(28367, lineOffsetEntry, LineTool::AngleOffset);
        break;
    case Mode::LineDistanceOffset:
        lineTool(28364, 28354, LineTool::DistanceOffset);
        break;
    case Mode::LinePerpendicular:
        lineTool(28371, 28354, LineTool::Perpendicular);
        break;
    case Mode::Stakeout:
        runModeMenu(28402, nullptr, {28403}, {[this] {
                        ResetMode();
                        workflows().EndStaking();
                    }});
        break;
    case Mode::StationSetup:
    case Mode::MultipleBacksight:
        runModeMenu(
            28382, nullptr, {28354, 28368, multiSetSetup_ ? 16779u : 28385u},
            {set(setupChoice_, kAnglesAndDistance), set(setupChoice_, kAnglesOnly), [this, controller] {
                 if (controller) controller->SetupStation(TraverseCtrl::kSetupCancel);
                 ResetMode();
             }});
        break;
    case Mode::OccupyRoom:
        runModeMenu(16583, nullptr, {28354, 16603},
                    {nothing, [] { workflows().OccupyRoomObservation(nullptr, CString()); }});
        break;
    case Mode::Benchmark:
        runModeMenu(28389, nullptr, {28354, 28391}, {nothing, [this] {
                                                         workflows().BenchmarkObservation(nullptr);
                                                         ResetMode();
                                                     }});
        break;
    case Mode::TurnAndCheckBacksight:
        runModeMenu(28392, nullptr, {28354, 28368, 28395},
                    {set(setupChoice_, kAnglesAndDistance), set(setupChoice_, kAnglesOnly), [this] {
                         workflows().CheckBacksightObservation(nullptr);
                         ResetMode();
                     }});
        break;
    case Mode::CheckShot:
        runModeMenu(28396, "Check_Shot.htm", {28354, 28398}, {nothing, [this] { clearPromptAndReset(); }});
        break;
    case Mode::MoveInstrument:
        runModeMenu(28399, nullptr, {28400, 28401},
                    {nothing, [] { workflows().MoveInstrument(0, nullptr); }});
        break;
    case Mode::ReferenceLine:
        runModeMenu(28428, nullptr, {28329}, {[this, frame] {
                        ResetMode();
                        CFrameNeighbours::Current().SetPromptText(CString(), 0);
                        if (frame) frame->ShowTopoToolbar(1);
                    }});
        break;
    default:
        ShowMeasureMenu();
        break;
    }
}
