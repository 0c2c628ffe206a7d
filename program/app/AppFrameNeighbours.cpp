/*
 * Routes the main frame's requests to the part of the program that owns them: tool bars, the
 * total-station driver, the GNSS manager, the stake manager or the map view. Bar requests pass
 * along a chain of modules, where the first that recognises the slot takes it and
 * GroupCodeHandlers gets what is left. Instrument requests fetch the driver or manager through the
 * application on each call, because either may be absent, and then answer with 0, -1, an empty
 * text or no action. Longer driver commands run inside a DriverProgress object, which ties the
 * progress window to the scope of the call.
 */
#include "program/app/AppFrameNeighbours.h"

#include "program/gnss/CGnssScreenServices.h"
#include "program/gnss/G2.h"
#include "program/totalstation/measure/CMultiSetScreensServices.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/screens/CInstProfDlg.h"

#include "platform/kits/CProgressWnd.h"
#include "program/app/AppCogoBars.h"
#include "program/app/AppOffsetPointTools.h"
#include "program/app/AppParcels.h"
#include "program/app/AppStakeBar.h"
#include "program/app/AppStakeLine.h"
#include "program/app/AppTraverseTools.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CQuovaleView.h"
#include "program/drawing/NDCView.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/roads/CRoadTool.h"
#include "program/stakeout/StkManager.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/CTargetCollection.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/screens/CObservationToolbar.h"
#include "program/totalstation/screens/CT2DialogBar.h"
#include "program/totalstation/screens/CTargetManager.h"
#include "program/ui/CMainFrame.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Pnt.h"

namespace {

constexpr UINT kTextPleaseWait = 27613;
constexpr UINT kTextSettingTarget = 15812;
// SetTargetIndex compares its kind with this value; a different kind is handled as the backsight.
constexpr int kForesight = 1;

// The driver's progress window around one instrument operation.
class DriverProgress {
public:
    // Opens the window on construction and hides it on destruction, so every way out of the
    // calling function closes it. The driver is held by reference and must outlive this object.
    DriverProgress(T2& driver, bool show, UINT text) : driver_(driver) {
        if (show) window_ = driver_.ShowProgress(0, 1, CLoadStr(kTextPleaseWait), CLoadStr(text));
    }
    ~DriverProgress() {
        // Hides only a window this object obtained. With show false, window_ stays null and a
        // progress window opened elsewhere is left alone.
        if (window_) driver_.HideProgress();
    }
    // A copy would hold the same window and hide it a second time when destroyed.
    DriverProgress(const DriverProgress&) = delete;
    DriverProgress& operator=(const DriverProgress&) = delete;
    // Null when no window was asked for; the driver calls below are handed this pointer as it is.
    CProgressWnd* Window() const { return window_; }

private:
    T2& driver_;
    CProgressWnd* window_ = nullptr;
};

} // namespace

std::unique_ptr<CXGToolbar> AppFrameNeighbours::CreateBar(MainFrameBar slot) {
    // The slots with a fixed bar class are settled first. The modules after them return an empty
    // pointer for a slot they do not own, which passes the request to the next one.
    if (slot == MainFrameBar::Measuring) return std::make_unique<CT2DialogBar>();
    if (slot == MainFrameBar::Observation) return std::make_unique<CObservationToolbar>();
    if (slot == MainFrameBar::Road) return std::make_unique<CRoadTool>();
    if (slot == MainFrameBar::Stake) return AppStakeBarServices::CreateBar();
    if (auto bar = cogobars::Create(slot)) return bar;
    if (auto bar = stakelinebars::Create(slot)) return bar;
    if (auto bar = offsetpointbars::Create(slot)) return bar;
    if (auto bar = parcelbars::Create(slot)) return bar;
    if (auto bar = traversebars::Create(slot)) return bar;
    // Reached when no module above made a bar, so the base class has the last word on the slot.
    return GroupCodeHandlers::CreateBar(slot);
}

int AppFrameNeighbours::StartTool(MainFrameBar bar, const ToolStart& start) {
    CMainFrame* frame = CMainFrame::Instance();
    if (bar == MainFrameBar::Road) {
        // The frame may be missing and the slot may hold no road bar; the cast covers both. The
        // slot counts as handled either way, hence the 1 that follows.
        if (auto* road = frame ? dynamic_cast<CRoadTool*>(frame->GetBar(bar)) : nullptr) road->Activate();
        return 1;
    }
    if (bar == MainFrameBar::Stake) {
        AppStakeBarServices::StartTool(start);
        return 1;
    }
    if (offsetpointbars::Start(bar, start)) return 1;
    // Two answers are kept apart: the modules' return value says whether the bar was theirs, while
    // result carries what the tool itself reported. A tool that was recognised but reported 0
    // therefore returns 0 and is not offered to the next module.
    int result = 0;
    if (stakelinebars::Start(bar, start)) return 1;
    if (traversebars::Start(bar, &result)) return result;
    if (parcelbars::Start(bar, start, &result)) return result;
    // The base class starts the tool only if cogobars does not claim the bar; otherwise result is
    // returned, whatever its value.
    return cogobars::Start(bar, start, &result) ? result : GroupCodeHandlers::StartTool(bar, start);
}

void AppFrameNeighbours::EndTool(MainFrameBar bar) {
    if (bar == MainFrameBar::Stake) return AppStakeBarServices::EndTool();
    // Each End call tells whether the bar belonged to that module, so at most one module ends the
    // tool and the base class is the last resort.
    if (stakelinebars::End(bar)) return;
    if (offsetpointbars::End(bar)) return;
    if (!cogobars::End(bar)) GroupCodeHandlers::EndTool(bar);
}

bool AppFrameNeighbours::GetInverseResult(int distance, CString* text, double* value) {
    return cogobars::InverseResult(distance, text, value);
}

CInverseToolbar* AppFrameNeighbours::GetInverseBar() {
    return cogobars::InverseBar();
}

void AppFrameNeighbours::RunMeasurementMode(int code) {
    if (CT2DialogBar* bar = CT2DialogBar::Instance()) bar->RunMeasurementMode(code, CString());
}

int AppFrameNeighbours::GetMeasuringMode() {
    CT2DialogBar* bar = CT2DialogBar::Instance();
    return bar ? bar->GetMode() : 0;
}

void AppFrameNeighbours::SetMeasuringMode(int code) {
    if (CT2DialogBar* bar = CT2DialogBar::Instance()) bar->SetMode(code);
}

int AppFrameNeighbours::GetTargetKind() {
    CT2DialogBar* bar = CT2DialogBar::Instance();
    // The kind depends on the bar's current mode, so the mode is read first. Without a bar the
    // sight counts as a foresight.
    return bar ? bar->GetTargetKind(bar->GetMode()) : CT2DialogBar::kForesight;
}

void AppFrameNeighbours::ShowDistance(const Shot& shot) {
    if (CT2DialogBar* bar = CT2DialogBar::Instance()) bar->ShowObservation(shot);
}

void AppFrameNeighbours::RunMultiSet(int code) {
    // The controller is fetched for each command, so a menu code that arrives when there is none
    // is dropped.
    if (TraverseCtrl* controller = app_.GetTraverseCtrl()) controller->RunMultiSet(code);
}

void AppFrameNeighbours::UpdateMultiSetControl() {
    CMultiSetScreensServices::Current().RefreshRunPanel();
}

void AppFrameNeighbours::RefreshObservationBar() {
    if (CObservationToolbar* bar = CObservationToolbar::Instance()) bar->Activate();
}

int AppFrameNeighbours::HasMapView() {
    // Both the view window and its map must exist; a view whose map is not there yet counts as no
    // map.
    return CQuovaleView::Instance() && app_.GetNDCView() ? 1 : 0;
}

void AppFrameNeighbours::SetPickOperator(int mode) {
    if (CQuovaleView* view = CQuovaleView::Instance()) view->SetPickOperator(mode);
}

void AppFrameNeighbours::SetPromptText(const CString& text, int mode) {
    if (NDCView* view = app_.GetNDCView()) view->SetPromptText(text.GetString(), mode);
}

T2* AppFrameNeighbours::driver() const {
    return app_.GetT2();
}

int AppFrameNeighbours::IsConnected() {
    return driver() ? driver()->IsConnected() : 0;
}

int AppFrameNeighbours::IsOriented() {
    return driver() ? driver()->IsOriented() : 0;
}

int AppFrameNeighbours::IsLaserRangefinder() {
    return driver() ? driver()->IsLaserRangefinder(1) : 0;
}

int AppFrameNeighbours::IsDistoSelected() {
    return driver() ? driver()->IsDistoSelected() : 0;
}

void AppFrameNeighbours::SetLiveUpdate(int on) {
    if (driver()) driver()->SetLiveUpdate(on);
}

int AppFrameNeighbours::IsTracking() {
    // Folds the driver's answer to 1 or 0: a state other than 1 counts as not tracking.
    return driver() && driver()->IsTracking() == 1 ? 1 : 0;
}

void AppFrameNeighbours::SetMeasureMode(int mode, int showProgress) {
    T2* t2 = driver();
    if (!t2) return;
    // Declared before the command so that it is destroyed after it, which keeps the window up
    // while the mode is sent. Only the value 1 asks for a window; 0 or 2 sends the command without
    // one.
    DriverProgress progress(*t2, showProgress == 1, kTextPleaseWait);
    t2->SetMeasureMode(mode, progress.Window());
}

UINT AppFrameNeighbours::GetModelCode() {
    // 0 stands for no driver, so callers can test the code without asking for the connection
    // first.
    return driver() ? UINT(driver()->GetModelCode()) : 0;
}

void AppFrameNeighbours::SendPrismSetting() {
    T2* t2 = driver();
    if (!t2) return;
    // This command comes from a user's choice of target and shows its progress window
    // unconditionally, unlike SetMeasureMode.
    DriverProgress progress(*t2, true, kTextSettingTarget);
    t2->SendPrismOffsetCommand(1, progress.Window());
}

int AppFrameNeighbours::HasFunction(T2Function function) {
    T2* t2 = driver();
    if (!t2) return 0;
    // Asks whether the instrument offers the function, not whether it is on; GetFunctionState
    // answers that. A value outside the listed cases leaves the switch and returns 0.
    switch (function) {
    case T2Function::Atr:
        return t2->HasAtr();
    case T2Function::LaserPointer:
        return t2->HasLaserPointer();
    case T2Function::GuideLight:
        return t2->HasGuideLight();
    case T2Function::Joystick:
        return t2->HasJoystickOption();
    case T2Function::MeasureModeCommands:
        return t2->HasMeasureModeCommands();
    case T2Function::ElectronicLevel:
        return t2->HasElectronicLevel();
    }
    return 0;
}

int AppFrameNeighbours::GetFunctionState(T2Function function) {
    T2* t2 = driver();
    if (!t2) return 0;
    switch (function) {
    case T2Function::Atr:
        return t2->GetAtrState();
    case T2Function::LaserPointer:
        return t2->GetLaserPointerState();
    case T2Function::GuideLight:
        return t2->GetGuideLightState();
    case T2Function::MeasureModeCommands:
        // Mode 1 counts as on. A driver in mode 3, for example, reads as 0 here, the same as one
        // in mode 0.
        return t2->GetMeasureMode() == 1 ? 1 : 0;
    // Joystick and ElectronicLevel end here and read as off, since no state is asked of the driver
    // for them.
    default:
        return 0;
    }
}

void AppFrameNeighbours::SetFunctionState(T2Function function, int on) {
    T2* t2 = driver();
    if (!t2) return;
    switch (function) {
    case T2Function::Atr:
        t2->SetAtr(on);
        break;
    case T2Function::LaserPointer:
        t2->SetLaserPointer(on);
        break;
    case T2Function::GuideLight:
        t2->SetGuideLight(on);
        break;
    case T2Function::MeasureModeCommands:
        // The counterpart of the test in GetFunctionState: on selects mode 1 and everything else
        // mode 0, so a switch set here reads back the same way once the driver has taken the mode.
        // The null pointer means no progress window.
        t2->SetMeasureMode(on == 1 ? 1 : 0, nullptr);
        break;
    case T2Function::ElectronicLevel:
        // The level is driven by a start and an end command instead of a flag, so on is
        // translated: 1 starts it, other values end it.
        t2->SetLevelMode(on == 1 ? T2::kLevelStart : T2::kLevelEnd);
        break;
    default:
        break;
    }
}

int AppFrameNeighbours::FindTargetIndex(int rank) {
    CTargetCollection* targets = CT2Services::Current().GetTargetCollection();
    if (!targets || !driver()) return -1;
    // The rank counts within the family of the driver's target protocol, while the result is an
    // index into the whole collection. That is the index GetTargetName and SetTargetIndex take. -1
    // means that there is no collection or no driver.
    return targets->GetNthTargetForFamily(rank, driver()->GetTargetProtocol());
}

CString AppFrameNeighbours::GetTargetName(int index) {
    CTargetCollection* targets = CT2Services::Current().GetTargetCollection();
    // The range test comes before GetAt. With three targets, 0 to 2 are valid, and the -1 that
    // FindTargetIndex may return ends as an empty name.
    const CTarget* target =
        targets && index >= 0 && index < targets->GetCount() ? targets->GetAt(index) : nullptr;
    return target ? target->GetName() : CString();
}

int AppFrameNeighbours::SetTargetIndex(int kind, int index) {
    CTargetCollection* targets = CT2Services::Current().GetTargetCollection();
    T2* t2 = driver();
    if (!targets || !t2) return -1;
    // The driver and the collection each keep their own index, so both are set here. Changing just
    // one would let the instrument and the target list disagree. The return value is the
    // collection's.
    if (kind == kForesight) {
        t2->SetForesightTargetIndex(index);
        return targets->SetForesightIndex(index);
    }
    t2->SetBacksightTargetIndex(index);
    return targets->SetBacksightIndex(index);
}

void AppFrameNeighbours::ApplyTarget() {
    T2* t2 = driver();
    if (!t2) return;
    DriverProgress progress(*t2, true, kTextSettingTarget);
    // The kind is taken from the measuring bar at the moment of sending, so the target sent
    // matches the sight the bar is set to.
    t2->SendTarget(CMeasuringBarServices::Current().GetTargetKind(), 1, progress.Window());
}

int AppFrameNeighbours::IsReceiverActive() {
    return app_.GetG2() ? app_.GetG2()->IsReceiverActive() : 0;
}

CString AppFrameNeighbours::GetGnssMeasureText() {
    return app_.GetG2() ? app_.GetG2()->GetMeasureButtonText() : CString();
}

CString AppFrameNeighbours::GetGnssDopText() {
    return app_.GetG2() ? app_.GetG2()->GetDOPText() : CString();
}

void AppFrameNeighbours::NextGnssDopItem() {
    if (G2* g2 = app_.GetG2()) g2->NextDOPItem();
}

CString AppFrameNeighbours::GetGnssSatelliteText() {
    return app_.GetG2() ? app_.GetG2()->GetSatelliteCountText() : CString();
}

int AppFrameNeighbours::CanGnssMeasure() {
    return app_.GetG2() ? app_.GetG2()->CanMeasure() : 0;
}

int AppFrameNeighbours::IsGnssFollowing() {
    return app_.GetG2() ? app_.GetG2()->IsFollowing() : 0;
}

void AppFrameNeighbours::OnGnssFollowButton() {
    if (G2* g2 = app_.GetG2()) g2->OnFollowButton();
}

int AppFrameNeighbours::RunGnssMeasureCommand(int code) {
    // Negative codes are turned away before the cast, where -1 would become 4294967295 and reach
    // the manager as a very large command.
    return app_.GetG2() && code >= 0 ? app_.GetG2()->RunMeasureCommand(unsigned(code)) : 0;
}

void AppFrameNeighbours::ShowGnssTaskMenu() {
    if (G2* g2 = app_.GetG2()) g2->ShowTaskMenu();
}

void AppFrameNeighbours::SetGnssAutoRecord(int on) {
    if (G2* g2 = app_.GetG2()) g2->SetAutoRecord(on);
}

double AppFrameNeighbours::GetGnssAntennaHeight() {
    // The height stays 0.0 without a manager, and also if GetAntennaHeight leaves its output
    // untouched.
    double metres = 0.0;
    if (G2* g2 = app_.GetG2()) g2->Profiles().GetAntennaHeight(0, metres);
    return metres;
}

void AppFrameNeighbours::EditGnssAntenna() {
    if (G2* g2 = app_.GetG2()) g2->Profiles().EditAntenna(nullptr);
}

void AppFrameNeighbours::EditCorrectionLink() {
    if (G2* g2 = app_.GetG2()) g2->Profiles().EditCorrectionLink(0, nullptr);
}

void AppFrameNeighbours::ShowGnssAutoRecordPage() {
    if (G2* g2 = app_.GetG2()) g2->Profiles().EditAutoRecord(nullptr);
}

void AppFrameNeighbours::ChooseCoordinateSystem() {
    app_.SelectCoordSys();
}

int AppFrameNeighbours::IsGnssAdvancedSettings() {
    G2* g2 = app_.GetG2();
    return g2 && g2->Settings().advancedSettings == 1 ? 1 : 0;
}

int AppFrameNeighbours::HasElectronicBubble() {
    // The bubble belongs to the receiver driver, so there are two steps that may be missing: the
    // manager and the driver below it.
    G2Base* driver = app_.GetG2() ? app_.GetG2()->Driver() : nullptr;
    return driver ? driver->HasElectronicBubble() : 0;
}

void AppFrameNeighbours::GnssPan() {
    if (G2* gnss = app_.GetG2()) gnss->PanToPosition();
}

int AppFrameNeighbours::HasTraverseCtrl() {
    // Asks for the registered controller, not the application's. IsStationPoint uses the same
    // source, so the two answers agree.
    return TraverseCtrl::Registered() ? 1 : 0;
}

int AppFrameNeighbours::IsStationPoint(const Pnt& point) {
    TraverseCtrl* controller = TraverseCtrl::Registered();
    // The point is matched by its id text; its coordinates play no part in the call.
    return controller ? controller->IsStationPoint(point.GetIdTxt()) : 0;
}

int AppFrameNeighbours::RunInstrumentProfile() {
    CInstProfDlg dialog(AfxGetMainWnd());
    return dialog.DoModal() == IDOK ? 1 : 0;
}

void AppFrameNeighbours::StakePoint(const Pnt& point) {
    // The stake manager takes a pointer to a record it may change, so it is given a copy and the
    // caller's constant point stays as it was. The copy lives until this method returns.
    Pnt record = point;
    app_.GetStakeManager()->StakePoint(&record, 0);
}

void AppFrameNeighbours::ShowAlignments() {
    app_.GetStakeManager()->ShowAlignmentsDlg();
}

int AppFrameNeighbours::HasCurrentAlignment() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    return doc && doc->GetCurrentAlignment() ? 1 : 0;
}

void AppFrameNeighbours::ShowAlignSettings() {
    if (CQuovaleDoc* doc = CQuovaleDoc::Current())
        app_.GetStakeManager()->ShowAlignSettings(doc->GetCurrentAlignment(), 0);
}

void AppFrameNeighbours::SetSurfaceStaking(int on) {
    app_.GetStakeManager()->SetStakeSurface(on);
}

void AppFrameNeighbours::RunWorkflow(KeyWorkflow workflow) {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    // Without a controller this test fails and the station set-up runs on through the tests below
    // to the base class, which then handles it.
    if (workflow == KeyWorkflow::SetupStation && controller) {
        controller->SetupStation(TraverseCtrl::kSetupStart);
        return;
    }
    if (workflow == KeyWorkflow::StakePoint) {
        StkManager& stake = *app_.GetStakeManager();
        // Stake mode is started before the point is asked for. The null record means that no point
        // has been chosen by the caller.
        stake.StartStakeMode();
        stake.StakePoint(nullptr, 0);
        return;
    }
    if (workflow == KeyWorkflow::StakeList) {
        app_.ShowStakeList(nullptr, nullptr);
        return;
    }
    if (workflow == KeyWorkflow::ElectronicBubble) {
        // The level screen is opened for the model of the current GNSS profile, so it needs the
        // manager but does not check here for a connected receiver.
        if (G2* gnss = app_.GetG2())
            CGnssScreenServices::Current().RunLevel(gnss->Profiles().CurrentModel().modelCode, nullptr);
        return;
    }
    if (workflow == KeyWorkflow::Joystick) {
        CT2Services::Current().RunJoystickDlg(nullptr);
        return;
    }
    // Everything not handled above goes to the base class, apart from the target manager, which
    // continues below this block.
    if (workflow != KeyWorkflow::TargetManager) {
        GroupCodeHandlers::RunWorkflow(workflow);
        return;
    }
    // The target dialog opens only with a connected instrument; otherwise the key does nothing.
    if (!driver() || driver()->IsConnected() != 1) return;
    CTargetManager manager(nullptr, 0);
    manager.DoModal();
}

void AppFrameNeighbours::OnTargetUpdate() {
    // Attaching the bar needs a driver, but the two steps after it run without one. The panel is
    // refreshed last, after the robotic target has been captured, so that it is redrawn with the
    // new state.
    if (T2* t2 = driver()) CMeasuringBarServices::Current().Attach(*t2);
    CMultiSetScreensServices::Current().CaptureRoboticTarget();
    CMultiSetScreensServices::Current().RefreshRunPanel();
}
