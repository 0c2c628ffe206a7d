// The measuring bar's measurement modes: setting and resetting the mode, starting a menu's mode,
// attaching to the instrument, and the mode button with its caption and per-mode menus.
#include "program/totalstation/screens/CT2DialogBar.h"

#include "platform/framework/CCmdUI.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/ui/CFrameNeighbourServices.h"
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

CT2DialogBarServices& workflows() {
    return CT2DialogBarServices::Current();
}

bool isPlainMode(int code) {
    switch (code) {
    case 0:
    case 1:
    case 2:
    case 8:
    case 9:
    case 10:
    case 49:
        return true;
    default:
        return false;
    }
}

bool isGroupCodeMode(int code) {
    return code >= CT2DialogBar::kGroupCode && code <= CT2DialogBar::kGroupCodeGnss;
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

void CT2DialogBar::SetMode(int code) {
    if (!isGroupCodeMode(code)) {
        CMainFrame* frame = CMainFrame::Instance();
        if (frame && frame->GetWorkerToolbar() &&
            frame->GetWorkerToolbar() == frame->GetBar(MainFrameBar::GroupCode))
            frame->ActivateGroupCodeBar(0);
    }
    if (isPlainMode(code)) lastPlainMode_ = code;
    mode_ = code;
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
        mode_ = kGnssPoint;
    }
    if (m_hWnd) UpdateData(FALSE);
    invalidateLayout();
}

void CT2DialogBar::clearPromptAndReset() {
    CFrameNeighbourServices::Current().SetPromptText(CString(), 0);
    ResetMode();
}

void CT2DialogBar::gnssStart(int code) {
    CFrameNeighbourServices::Current().SetGnssAutoRecord(0);
    clearPromptAndReset();
    SetMode(code);
}

void CT2DialogBar::groupCodeStart(int code, int gnss) {
    CFrameNeighbourServices::Current().SetGnssAutoRecord(0);
    clearPromptAndReset();
    workflows().SetGroupCodeInstrument(gnss);
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ActivateGroupCodeBar(1);
    SetMode(code);
}

void CT2DialogBar::RunMeasurementMode(int code, const CString& caption) {
    // The GNSS menu's point measurement occupies and stores at once, leaving the bar's mode.
    const int type = instType();
    if (code == kGnssMenuPoint && (type == kTypeRover || type == kTypeRoverDemo)) {
        CFrameNeighbourServices::Current().RunGnssMeasureCommand(code);
        return;
    }
    TraverseCtrl* controller = TraverseCtrl::Registered();
    CMainFrame* frame = CMainFrame::Instance();
    // A dialog starter: the new code when its dialog was confirmed, else the mode in force again;
    // with "QuickMeasureMode" a confirmed start measures at once.
    auto started = [&](int confirmed) {
        SetMode(confirmed ? code : mode_.load());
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
    switch (code) {
    case 0:
    case 1:
    case 2:
    case 8:
    case 9:
    case 10:
        SetMode(code);
        break;
    case 3:
        workflows().RunBacksightCheck(0, nullptr);
        break;
    case 4:
        SetMode(code);
        workflows().RunMultiSet(5, nullptr);
        break;
    case 5:
        if (frame) frame->ActivateResectionTool(1);
        SetMode(code);
        break;
    case 6:
    case 7:
        started(workflows().StartAngleOffset(code - 6));
        break;
    case 11:
        workflows().StartPlanarProjection();
        SetMode(mode_);
        break;
    case 12:
    case 13:
    case 14:
    case 15:
        started(workflows().StartLineTool(LineTool(code - 12)));
        break;
    case 16:
        workflows().StartTrilateration();
        SetMode(code);
        break;
    case 19:
        SetMode(code);
        setupOrFirstPoint(TraverseCtrl::kSetupStart);
        break;
    case 21:
        SetMode(code);
        if (controller) controller->SetupStation(TraverseCtrl::kSetupMultiBacksight);
        break;
    case 22:
        workflows().StartOccupyRoom(caption);
        break;
    case 23:
        SetMode(code);
        setupOrFirstPoint(TraverseCtrl::kSetupDisto);
        break;
    case 25:
        workflows().StartBenchmark();
        break;
    case 26:
        workflows().TurnToBacksight();
        break;
    case 27:
        SetMode(code);
        if (controller) controller->PickPointInMap();
        break;
    case 28:
        workflows().MoveInstrument(1, nullptr);
        break;
    case 29:
        if (driver() && driver()->GetModelCode() == kScanningMessageModel)
            CPrompt(L"Quovale").ShowMessage(CLoadStr(kTextNoScanning));
        else
            workflows().RunPointScanning();
        break;
    case 30:
        if (frame) frame->ActivateInvertTool(1);
        break;
    case 31:
        if (frame) frame->ActivateBaselineTool(1);
        break;
    case 32:
        workflows().ShowReferenceLine(nullptr);
        SetMode(code);
        break;
    case 35:
        if (!autoRecordShown_) {
            autoRecordShown_ = true;
            CFrameNeighbourServices::Current().ShowGnssAutoRecordPage();
        }
        gnssStart(code);
        break;
    case 33:
    case 36:
    case 39:
    case 40:
    case 42:
    case 43:
    case 44:
        gnssStart(code);
        break;
    case 37:
        SetMode(code);
        break;
    case 41: {
        gnssStart(code);
        CPrompt question{CString(CLoadStr(kTextReferencePoint))};
        question.SetHelpPage(L"measurement-mode-gps-reference-point.htm");
        if (question.AskOkCancel(CLoadStr(kTextReferenceQuestion)) != 1) ResetMode();
        break;
    }
    case 45:
    case 46:
        groupCodeStart(code, 0);
        break;
    case 47:
        groupCodeStart(code, 1);
        break;
    default:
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
    int start = kNoMeasuring;
    if (type == kTypeTotalStation || type == kTypeDemo || type == kTypeDisto) {
        const int defaultMode = controller ? controller->GetDefaultMeasureMode() : kSideshot;
        const int plain = defaultMode == kQuickSideshot ? kQuickSideshot : kSideshot;
        if (driver_ && driver_->IsOriented() == 1) start = keepStakeout_ ? kStakeout : plain;
    } else if (type == kTypeRover || type == kTypeRoverDemo) {
        start = keepStakeout_ ? kStakeout : kGnssPoint;
    } else if (type == kTypeReference) {
        start = kGnssReference;
    }
    SetMode(start);
    CreateButtons();
    connectionState_ = GetConnectionState();
    OnPaint();
}

CT2DialogBar::ModeLook CT2DialogBar::GetModeLook(int code) {
    const bool disto = isDistoModel();
    auto choice = [](int c) { return c == kAnglesOnly ? 28324u : 28323u; };
    auto look = [disto](std::vector<UINT> texts, UINT icon, UINT disabled, UINT distoIcon = 0,
                        UINT distoDisabled = 0) {
        if (disto && distoIcon) return ModeLook{std::move(texts), distoIcon, distoDisabled};
        return ModeLook{std::move(texts), icon, disabled};
    };
    switch (code) {
    case 0:
        return look({28337}, 2819, 3149, 3634, 3635);
    case 1:
        return look({28335}, 2824, 3148, 3631, 3632);
    case 2:
        return look({28333}, 2823, 3147, 3630, 3633);
    case 3:
    case 4:
        return look({28328, choice(backsightSetChoice_)}, 2825, 3143);
    case 5:
        return look({28326, choice(resectionChoice_)}, 2818, 3146, 3628, 3629);
    case 6:
        return look({28340}, 2826, 3136);
    case 7:
        return look({28339}, 2827, 3151);
    case 8:
        return look({28341}, 2828, 3135);
    case 9:
        return look({28346}, 2829, 3141);
    case 10:
        return look({28342}, 2830, 3140);
    case 11:
        return look({28343}, 2838, 3152, 3636, 3637);
    case 12:
        return look({28347}, 2831, 3158);
    case 13:
        return look({28349}, 2832, 3137);
    case 14:
        return look({28348}, 2833, 3138);
    case 15:
        return look({28350}, 2834, 3139);
    case 18:
        return look({28345}, 637, 3103);
    case 19: {
        std::vector<UINT> texts;
        if (multiSetSetup_) texts.push_back(16776);
        texts.push_back(28322);
        texts.push_back(choice(setupChoice_));
        return look(texts, 2820, 3132, 3620, 3623);
    }
    case 21:
        return look({28322, choice(setupChoice_)}, 2820, 3132, 3620, 3623);
    case 22:
        return look({16583}, 2822, 3144, 3626, 3627);
    case 25:
        return look({28330}, 2836, 3131);
    case 26:
        return look({28331, choice(setupChoice_)}, 2816, 3133);
    case 27:
        return look({28332}, 2817, 3134, 3624, 3625);
    case 28:
        return look({28351}, 2821, 3142);
    case 32:
        return look({28316}, 0, 0);
    case 45:
        return look({16411}, 385, 3290);
    case 46:
        return look({16467}, 395, 3290);
    case 47:
        return look({16824}, 385, 3290);
    case 49:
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
    switch (mode_) {
    case 3:
    case 4: {
        const int code = mode_;
        runModeMenu(
            28357, "measurement_mode_muti_set.htm", {28354, 28355, 28360},
            {set(backsightSetChoice_, kAnglesAndDistance), set(backsightSetChoice_, kAnglesOnly), [code] {
                 if (code == 3)
                     workflows().RunBacksightCheck(3, nullptr);
                 else
                     workflows().RunMultiSet(18, nullptr);
             }});
        break;
    }
    case 5:
        runModeMenu(
            28353, "measurement_mode_resection.htm", {28354, 28355, 28356},
            {set(resectionChoice_, kAnglesAndDistance), set(resectionChoice_, kAnglesOnly), [this, frame] {
                 if (frame) frame->ActivateResectionTool(0);
                 ResetMode();
             }});
        break;
    case 6:
    case 7: {
        const int variant = mode_ - 6;
        runModeMenu(mode_ == 6 ? 28374 : 28378, nullptr, {offsetEntry, 28363},
                    {nothing, [variant] { workflows().AngleOffsetObservation(variant, nullptr); }});
        break;
    }
    case 12:
        lineTool(28361, 28354, LineTool::Intersection);
        break;
    case 13:
        lineTool(28367, lineOffsetEntry, LineTool::AngleOffset);
        break;
    case 14:
        lineTool(28364, 28354, LineTool::DistanceOffset);
        break;
    case 15:
        lineTool(28371, 28354, LineTool::Perpendicular);
        break;
    case 18:
        runModeMenu(28402, nullptr, {28403}, {[this] {
                        ResetMode();
                        workflows().EndStaking();
                    }});
        break;
    case 19:
    case 21:
        runModeMenu(
            28382, nullptr, {28354, 28368, multiSetSetup_ ? 16779u : 28385u},
            {set(setupChoice_, kAnglesAndDistance), set(setupChoice_, kAnglesOnly), [this, controller] {
                 if (controller) controller->SetupStation(TraverseCtrl::kSetupCancel);
                 ResetMode();
             }});
        break;
    case 22:
        runModeMenu(16583, nullptr, {28354, 16603},
                    {nothing, [] { workflows().OccupyRoomObservation(nullptr, CString()); }});
        break;
    case 25:
        runModeMenu(28389, nullptr, {28354, 28391}, {nothing, [this] {
                                                         workflows().BenchmarkObservation(nullptr);
                                                         ResetMode();
                                                     }});
        break;
    case 26:
        runModeMenu(28392, nullptr, {28354, 28368, 28395},
                    {set(setupChoice_, kAnglesAndDistance), set(setupChoice_, kAnglesOnly), [this] {
                         workflows().CheckBacksightObservation(nullptr);
                         ResetMode();
                     }});
        break;
    case 27:
        runModeMenu(28396, "Check_Shot.htm", {28354, 28398}, {nothing, [this] { clearPromptAndReset(); }});
        break;
    case 28:
        runModeMenu(28399, nullptr, {28400, 28401},
                    {nothing, [] { workflows().MoveInstrument(0, nullptr); }});
        break;
    case 32:
        runModeMenu(28428, nullptr, {28329}, {[this, frame] {
                        ResetMode();
                        CFrameNeighbourServices::Current().SetPromptText(CString(), 0);
                        if (frame) frame->ShowTopoToolbar(1);
                    }});
        break;
    default:
        ShowMeasureMenu();
        break;
    }
}
