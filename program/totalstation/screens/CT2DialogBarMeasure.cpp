// The measuring bar's measure action: one observation from the instrument, measured as the mode
// says, its result reported and a good observation handed to the mode's consumer.
#include "program/totalstation/screens/CT2DialogBar.h"
#include "shared-library/computation/AngleConstants.h"

#include "platform/kits/CProgressWnd.h"
#include "platform/system/Threads.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CProfileT2.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/CSaveRawHelperKinds.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/screens/CDlgManualShot.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Pnt.h"

#include <cmath>

namespace {

constexpr UINT kTextMeasuringTitle = 34912, kTextErrorTitle = 35500, kTextLevelQuestion = 15540;
// The extension of the level question's second button, in brackets after its "No": the text
// is the footers' "OK", which run on would read "NoOK".
constexpr UINT kTextLevelAnyway = 15269;
// The refusal of a vertical sight (16780 is another screen's text).
constexpr const wchar_t* kTextBadZenith =
    L"No horizontal distance can be used at a zenith angle of 0 or 180 degrees.";
// Stays in place for modes that do not pass the status on, such as ManualShot, and is then what
// ReportMeasureResult receives.
constexpr int kInitialStatus = 2;
constexpr int kProjectUnit = 0, kMetres = 1;
constexpr UINT kTextNo = 24062;
// What Measure is asked for. kPresetKind leaves the choice to the kind last given to
// SetDefaultMeasureKind, so that call must come right before it.
constexpr int kAnglesAndDistanceKind = 1, kAnglesKind = 2, kPresetKind = 0;
// Store codes of the controller: an ordinary observation, a distance offset, a planar projection
// and a keyed-in distance.
constexpr int kStorePlain = 120, kStoreDistanceOffset = 2008, kStorePlanar = 2009, kStoreKeyedDistance = 2015;
// Zenith angles closer than this to 0 or 180 degrees give no horizontal direction to reduce a
// horizontal distance with.
constexpr double kMinSine = 1e-9;

// Anything but kAnglesOnly means angles with distance, so an unknown choice gives the fuller
// observation.
int kindOfChoice(int choice) {
    return choice == CT2DialogBar::kAnglesOnly ? kAnglesKind : kAnglesAndDistanceKind;
}

std::unique_ptr<CSaveRawHelper_TraverseCtrl> rawHelper(int mode) {
    return std::make_unique<CSaveRawHelper_TraverseCtrl>(mode);
}

// Holds the map's redraws back for one action.
class HeldRedraws {
public:
    // Tied to the object's life, so the redraws are released on every way out of the action.
    HeldRedraws() { CT2DialogBarServices::Current().HoldMapRedraws(1); }
    ~HeldRedraws() { CT2DialogBarServices::Current().HoldMapRedraws(0); }
    // A copy would release the redraws a second time, and too early.
    HeldRedraws(const HeldRedraws&) = delete;
    HeldRedraws& operator=(const HeldRedraws&) = delete;
};

// Holds the measure action's in-progress flag for one action.
class Measuring {
public:
    explicit Measuring(bool& flag) : flag_(flag) { flag_ = true; }
    // Clears the flag even if the action has already done so, which is what happens for multiple
    // sets.
    ~Measuring() { flag_ = false; }
    Measuring(const Measuring&) = delete;
    Measuring& operator=(const Measuring&) = delete;

private:
    // A reference to the bar's own flag, so the bar must outlive the action.
    bool& flag_;
};

} // namespace

// Checks the level if the instrument has one and the profile asks for it, and offers the level
// dialog when it is off. Nothing is returned: measuring goes on whichever button is pressed. The
// driver must have been checked by the caller.
void CT2DialogBar::askLevel(CProgressWnd* progress) {
    T2* t2 = driver();
    CProfileT2* profile = t2->GetTSProfile();
    if (!t2->HasElectronicLevel() || !profile || profile->GetCheckLevel() != 1) return;
    if (CheckLevelBeforeMeasure(progress) == 1) return;
    // The progress window is taken away so that it does not cover the question, and shown again at
    // the end for the measurement.
    t2->HideProgress();
    CPrompt prompt{CString(CLoadStr(kTextErrorTitle))};
    const CString second = CString(CLoadStr(kTextNo)) + L" (" + CString(CLoadStr(kTextLevelAnyway)) + L")";
    if (prompt.AskYesNo(CLoadStr(kTextLevelQuestion), 1, CString(), nullptr, &second) == 1) RunLevelDialog();
    t2->ShowProgress(0, 4, CLoadStr(kTextMeasuringTitle), CString());
}

// The whole measure action: check the level, measure as the mode says, then report and hand on.
// The result goes into observation_, which is kept afterwards and gives the manual entry its
// initial values. A call made while another one runs is ignored.
void CT2DialogBar::MeasureAndStore() {
    T2* t2 = driver();
    if (measuring_ || !t2) return;
    // The map is redrawn once, when the action ends (after the flag is cleared).
    HeldRedraws redraws;
    // Locals are destroyed in reverse order, so this must stay below redraws: the flag is then
    // already down when the map is released.
    Measuring hold(measuring_);
    // Paints what is pending on the button now, because the measurement may keep this thread busy
    // for a while.
    if (CBtn* button = GetButton(kMeasure)) button->UpdateWindow();
    CProgressWnd* progress = t2->ShowProgress(0, 4, CLoadStr(kTextMeasuringTitle), CString());
    askLevel(progress);
    if (progress) progress->SetText(CString());
    int status = kInitialStatus;
    // With the flag down, a call that comes while this one is still measuring or handing on is no
    // longer turned away by the test at the top.
    if (mode_ == Mode::MultipleSets) measuring_ = false;
    const int result = measureByMode(&observation_, progress, &status);
    // Hidden before StoreShot, which can show messages and open the mode's next step.
    t2->HideProgress();
    StoreShot(observation_, result, status);
}

// Fills the shot in the way the mode needs and returns 1 for a good one. A mode that is added here
// also needs its case in handOn, or its observation goes nowhere.
int CT2DialogBar::measureByMode(Shot* shot, CProgressWnd* progress, int* status) {
    T2* t2 = driver();
    auto measure = [&](int kind, int flag = 0) { return t2->Measure(shot, kind, progress, status, flag); };
    auto recordForesight = [&] { t2->SendTarget(T2::kForesight, 0, nullptr); };
    switch (CurrentMode()) {
    case Mode::MeasureOnly:
    case Mode::QuickSideshot:
    case Mode::Sideshot:
    case Mode::LineIntersection:
    case Mode::LineDistanceOffset:
    case Mode::LinePerpendicular:
    case Mode::OccupyRoom:
    case Mode::Benchmark:
    case Mode::MoveInstrument:
    case Mode::ReferenceLine:
        return measure(kAnglesAndDistanceKind);
    case Mode::BacksightCheck:
    case Mode::MultipleSets:
        return measure(kindOfChoice(backsightSetChoice_));
    case Mode::Resection:
        return measure(kindOfChoice(resectionChoice_));
    case Mode::HorizontalAngleOffset:
    case Mode::VerticalAngleOffset:
        // Sets the kind that the kPresetKind measurement in the next statement uses.
        t2->SetDefaultMeasureKind(kindOfChoice(angleOffsetChoice_));
        return measure(kPresetKind);
    case Mode::DistanceOffset:
        return MeasureDistanceOffset(shot, progress, status);
    case Mode::ManualDistance:
        return MeasureManualDistance(shot, progress, status);
    case Mode::ManualShot:
        return EnterManualShot(shot, progress, status);
    case Mode::PlanarProjection:
        // Angles are enough here: ProjectToPlane works from the direction, and its answer becomes
        // the result.
        if (measure(kAnglesKind) != 1) return 0;
        return CT2DialogBarServices::Current().ProjectToPlane(*shot);
    case Mode::LineAngleOffset:
        t2->SetDefaultMeasureKind(kindOfChoice(lineOffsetChoice_));
        return measure(kPresetKind);
    case Mode::Stakeout: {
        const int continuous = t2->IsContinuousEdmMode();
        // Brings continuous measuring into line with the EDM mode. The pause of one second follows
        // a switch; when both already agree the shot is taken at once.
        if (continuous != t2->GetMeasureMode()) {
            t2->SetMeasureMode(continuous, progress);
            Sleep(1000);
        }
        return MeasureForStakeout(shot, progress, status);
    }
    case Mode::StationSetup:
    case Mode::MultipleBacksight:
        if (setupChoice_ != kAnglesOnly) return measure(kAnglesAndDistanceKind, 1);
        recordForesight();
        return measure(kAnglesKind);
    case Mode::TurnAndCheckBacksight:
        if (setupChoice_ != kAnglesOnly) return measure(kAnglesAndDistanceKind);
        recordForesight();
        return measure(kAnglesKind);
    case Mode::CheckShot: {
        TraverseCtrl* controller = TraverseCtrl::Registered();
        // A check shot needs a point to compare with. With none picked yet, the press starts the
        // picking and returns 1 with the shot untouched; handOn looks for the picked point again
        // and stores nothing without one.
        if (controller && controller->GetPickedPoint()) return measure(kAnglesAndDistanceKind);
        if (controller) controller->PickPointInMap();
        return 1;
    }
    case Mode::GroupCode:
    case Mode::GroupCodeQuick:
    case Mode::GroupCodeGnss:
        return MeasureWithRunningOffsets(shot, progress, status);
    default:
        return 0;
    }
}

// Ends the action for good and failed shots alike: report, release the button, hand on a result of
// 1, then reset the target.
void CT2DialogBar::StoreShot(Shot& shot, int result, int status) {
    ReportMeasureResult(&shot, result, status);
    if (CBtn* button = GetButton(kMeasure)) {
        button->SetCheck(0);
        button->Invalidate(TRUE);
    }
    if (result == 1) handOn(shot);
    // A backsight or other target holds for one measurement; the next one starts from the
    // foresight again, even after a failure.
    if (T2* t2 = driver()) t2->SetMeasureTargetKind(T2::kForesight);
}

// Passes a good observation to whatever the mode feeds: the controller's storing, station setup or
// one of the tools behind CT2DialogBarServices. Without a registered controller the storing cases
// do nothing.
void CT2DialogBar::handOn(Shot& shot) {
    TraverseCtrl* controller = TraverseCtrl::Registered();
    CT2DialogBarServices& next = CT2DialogBarServices::Current();
    using LineTool = CT2DialogBarServices::LineTool;
    // The raw records of the bar's own storing name the mode.
    const int rawMode = GetMode();
    // A negative helperMode stores without a raw record helper, as the planar projection does.
    auto store = [&](int code, int helperMode) {
        if (controller)
            controller->StoreObservation(shot, code, CString(), nullptr, nullptr,
                                         helperMode >= 0 ? rawHelper(helperMode) : nullptr);
    };
    switch (CurrentMode()) {
    case Mode::QuickSideshot:
    case Mode::GroupCodeQuick:
        if (controller) controller->StoreSideshot(shot);
        break;
    case Mode::Sideshot:
        store(kStorePlain, rawMode);
        break;
    case Mode::BacksightCheck:
        next.RunBacksightCheck(2, &shot);
        break;
    case Mode::MultipleSets:
        next.RunMultiSet(2, &shot);
        break;
    case Mode::Resection:
        next.AddResectionObservation(shot);
        break;
    case Mode::HorizontalAngleOffset:
    case Mode::VerticalAngleOffset:
        next.AngleOffsetObservation(measuringbar::AngleOffsetVariant(CurrentMode()), &shot);
        break;
    case Mode::DistanceOffset:
        store(kStoreDistanceOffset, rawMode);
        break;
    case Mode::ManualDistance:
        store(kStoreKeyedDistance, rawMode);
        break;
    case Mode::ManualShot:
        store(kStorePlain, rawMode);
        break;
    case Mode::PlanarProjection:
        store(kStorePlanar, -1);
        break;
    case Mode::LineIntersection:
    case Mode::LineAngleOffset:
    case Mode::LineDistanceOffset:
    case Mode::LinePerpendicular:
        next.LineToolObservation(LineTool(measuringbar::LineModeIndex(CurrentMode())), &shot);
        break;
    case Mode::StationSetup:
        // In a multiple-set setup a shot in the second face is not used; CheckBacksightFace has
        // then already sent the setup back to observing.
        if (multiSetSetup_ && CheckBacksightFace(shot.hzCircle, shot.zenith) != 1) break;
        next.ReleaseLockForSetup();
        if (controller) controller->SetupStation(TraverseCtrl::kSetupBacksightObserved, nullptr, &shot);
        break;
    case Mode::MultipleBacksight:
        next.ReleaseLockForSetup();
        if (controller) controller->SetupStation(TraverseCtrl::kSetupMultiBacksightObserved, nullptr, &shot);
        break;
    case Mode::OccupyRoom:
        next.OccupyRoomObservation(&shot, CString());
        break;
    case Mode::Benchmark:
        next.BenchmarkObservation(&shot);
        break;
    case Mode::TurnAndCheckBacksight:
        next.CheckBacksightObservation(&shot);
        break;
    case Mode::CheckShot: {
        const Pnt* picked = controller ? controller->GetPickedPoint() : nullptr;
        // Nothing is stored unless the check shot dialog returns 1, and the picked point is left
        // as it was.
        if (!picked || next.RunCheckShot(*picked, shot) != 1) break;
        const int stored =
            controller->StoreObservation(shot, kStorePlain, CString(), nullptr, nullptr,
                                         rawHelper(CSaveRawHelper_TraverseCtrl::kModeCheckShot));
        // Picking the next point starts after storing, except when the shot was averaged into an
        // existing one.
        if (stored != TraverseCtrl::kAveraged) controller->PickPointInMap();
        break;
    }
    case Mode::MoveInstrument: {
        Pnt point;
        const int stored =
            controller ? controller->StoreObservation(shot, kStorePlain, CString(), &point) : 0;
        // Step 0 runs in any case; step 2, which needs the new point, follows only if storing
        // returned 1 and so filled it.
        next.MoveInstrument(0, nullptr);
        if (stored == 1) next.MoveInstrument(2, &point);
        break;
    }
    case Mode::ReferenceLine:
        next.ShowReferenceLine(&shot);
        break;
    case Mode::GroupCode:
        store(kStorePlain, rawMode);
        break;
    default:
        break;
    }
}

// Measures first and asks for the offsets afterwards. A failed measurement returns its own code; a
// cancelled dialog or refused offsets give 0.
int CT2DialogBar::MeasureDistanceOffset(Shot* shot, CProgressWnd* progress, int* status) {
    T2* t2 = driver();
    t2->SendTarget(T2::kForesight, 0, nullptr);
    const int measured = t2->Measure(shot, kAnglesAndDistanceKind, progress, status, 0);
    if (measured != 1) return measured;
    t2->HideProgress();
    double forward = 0, right = 0, up = 0;
    int result = 0;
    if (CT2DialogBarServices::Current().RunDistanceOffset(&forward, &right, &up) == 1) {
        result = ApplyOffsetsToShot(*shot, forward, right, up);
    }
    // Shown again because MeasureAndStore hides it once more after each mode.
    t2->ShowProgress(0, 4, CLoadStr(kTextMeasuringTitle), CString());
    return result;
}

// Measures the angles and takes the distance from the user, as a slope or a level one. Shots hold
// slope distances, so a level one is converted: 10 at a zenith of 60 degrees becomes 10 / 0.8660 =
// 11.547.
int CT2DialogBar::MeasureManualDistance(Shot* shot, CProgressWnd* progress, int* status) {
    T2* t2 = driver();
    t2->SendTarget(T2::kForesight, 0, nullptr);
    const int measured = t2->Measure(shot, kAnglesKind, progress, status, 0);
    if (measured != 1) return measured;
    t2->HideProgress();
    double distance = 0;
    int slope = 1;
    int result = 0;
    if (CT2DialogBarServices::Current().RunManualDistance(&distance, &slope) == 1) {
        // The absolute value keeps the distance positive in the second face, where the sine is
        // negative: at 270 degrees it is -1.
        const double sine = std::fabs(std::sin(shot->zenith * angles::kRadiansPerDegree));
        // Only a level distance is divided by the sine, so a slope distance is accepted at any
        // zenith. The test uses a small limit because the computed sine of 180 degrees is not
        // exactly 0.
        if (!slope && sine < kMinSine) {
            // A level distance cannot be turned into a slope one along a vertical sight.
            CPrompt(CLoadStr(kTextErrorTitle)).ShowMessage(CString(kTextBadZenith));
        } else {
            shot->slopeDist = slope ? distance : distance / sine;
            result = 1;
        }
    }
    t2->ShowProgress(0, 4, CLoadStr(kTextMeasuringTitle), CString());
    return result;
}

// Takes all three values from the user and measures nothing. The shot is filled even if the dialog
// is cancelled; the return value tells whether it counts.
int CT2DialogBar::EnterManualShot(Shot* shot, CProgressWnd*, int*) {
    T2* t2 = driver();
    t2->HideProgress();
    CDlgManualShot dialog;
    const Shot& last = observation_;
    // Read before InitShot below, because MeasureAndStore passes observation_ itself as the shot
    // and the old values would be gone.
    CDlgManualShot::SetInitialValues(last.hzCircle, last.zenith, last.slopeDist);
    const int confirmed = dialog.DoModal() == IDOK ? 1 : 0;
    // The height is that of the target the driver is set to, converted from metres to the
    // project's unit for the shot.
    const double height = t2->GetTargetHeight(t2->GetMeasureTargetKind());
    shot->InitShot(dialog.m_horizontal, dialog.m_zenith, dialog.m_slopeDistance,
                   CT2Services::Current().GetSurveyUtility().ConvertLength(height, kMetres, kProjectUnit));
    t2->ShowProgress(0, 4, CLoadStr(kTextMeasuringTitle), CString());
    // A distance of 0 or below gives no point.
    return confirmed == 1 && shot->slopeDist > 0 ? 1 : 0;
}

// Updates both captions at once, without waiting for the next update pass. In Disto mode the
// target button is left to onUpdateTarget, which takes its text from the profile.
void CT2DialogBar::RefreshMeasureButtons() {
    if (CBtn* button = GetButton(kMeasure)) {
        const CString caption = measureCaption();
        if (textOf(*button) != caption) button->SetWindowText(caption);
    }
    T2* t2 = driver();
    if (t2 && !t2->IsDistoMode()) refreshTarget(targetCaption());
}
