// The tool modes of the measuring bar that the controller runs itself: the planar projection of
// a shot, the turn to the backsight for its check, and the benchmark's state.
#include "program/totalstation/measure/TraverseCtrl.h"
#include "shared-library/computation/AngleConstants.h"

#include "platform/kits/CProgressWnd.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/CProfileT2.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/CTarget.h"
#include "program/totalstation/CTargetCollection.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/CSetupScreensServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/computation/intersect.h"
#include "shared-library/computation/tscalc.h"

#include <cmath>

namespace {

constexpr UINT kTextTurnBacksightSearchPrism = 15103;
constexpr UINT kTextTurnBacksight = 16675;
constexpr UINT kTextSetStationUpFirst = 25998;
constexpr UINT kTextPleaseWait = 27613;

// In degrees of zenith. ProjectToPlane refuses sights at or below it, where the tangent nears zero
// and the computed height runs away: at 0.1, 10 units of horizontal distance already make about
// 5730 of height.
constexpr double kSteepestSight = 0.1;
constexpr int kBarCheckBacksight = 26;
constexpr int kBarBenchmark = 25;
constexpr int kSearchAround = 32;
constexpr UINT kTextTitle = 25997;

T2* driver() {
    return CT2Services::Current().GetDriver();
}

void prompt(UINT id, const wchar_t* fallback) {
    CSetupScreensServices::Current().SetMapPrompt(CLoadStr(id, fallback));
}

} // namespace

// Replaces the measured distance by one computed from the angles: the sight's azimuth is cut in
// plan with the line through pntA and pntB, and the zenith turns that horizontal distance into a
// height on the vertical plane. Horizontal 10 at zenith 80 gives a height of 10 / 5.671 = 1.763.
// The shot is changed only when 1 is returned.
int TraverseCtrl::ProjectToPlane(Shot& shot) {
    if (!(shot.zenith > kSteepestSight)) return 0;
    const Pnt& first = m_status->pntA;
    const Pnt& second = m_status->pntB;
    COrientate setup = CopySetup();
    const Pnt* occupied = setup.GetStationPnt();
    if (!occupied) return 0;
    const double plane = azm(&first, &second);
    const double sight = normang(shot.hzCircle + setup.GetOrientationCorrection());
    Pnt crossing, unused;
    if (intersect(&first, occupied, 1, &crossing, &unused, plane, sight, cogo_scaleFactor()) != 1) return 0;
    const double tangent = std::tan(shot.zenith * angles::kCogoRadiansPerDegree);
    // A zenith of 180 passes the steepness test above, yet its tangent is practically zero and
    // cannot be divided by.
    if (std::fabs(tangent) < 1e-12) return 0;
    const double horizontal = dist(occupied, &crossing, cogo_scaleFactor());
    const double vertical = horizontal / tangent;
    tscalc_zenithAndSlopeFromHV(&shot.slopeDist, &shot.zenith, horizontal, vertical);
    // The computed point lies on the sight line itself, so there is no prism height to take off.
    shot.targetHgt = 0.0;
    return 1;
}

// Both points must exist and differ, because a single point gives the plane no direction.
// ProjectToPlane reads the same two points without making this test.
int TraverseCtrl::HasPlane() const {
    const Pnt& first = m_status->pntA;
    const Pnt& second = m_status->pntB;
    return first.cgPoint && second.cgPoint && first.cgPoint != second.cgPoint ? 1 : 0;
}

void TraverseCtrl::TurnToBacksight() {
    T2* t2 = driver();
    if (!t2 || t2->IsOriented() != 1) {
        CPrompt(CLoadStr(kTextTitle, L"Check backsight"))
            .ShowMessage(CLoadStr(kTextSetStationUpFirst, L"Set the station up first."));
        return;
    }
    COrientate setup = CopySetup();
    const Shot& backsight = setup.m_backsightShot;
    CTarget* target = nullptr;
    if (CTargetCollection* targets = CT2Services::Current().GetTargetCollection()) {
        target = targets->GetCurrentTarget(T2::kBacksight, 0);
        if (target)
            target->SetHeight(
                CT2Services::Current().GetSurveyUtility().ConvertLength(backsight.targetHgt, 0, 1));
    }
    const int edmMode = target ? target->GetEdmMode() : 0;
    // The target type is selected before the turn, and the prism search follows only when the turn
    // reports 1.
    auto turn = [&](int search) {
        CProgressWnd* progress = t2->ShowProgress(0, 4, CLoadStr(kTextPleaseWait, L"Please wait..."),
                                                  CString(L"Turning to the backsight"));
        int status = 0;
        t2->SelectTargetType(edmMode, 1, progress);
        if (t2->TurnToAngles(backsight.hzCircle, backsight.zenith, 1, progress, &status) == 1 && search) {
            // The mode is switched for this one search only; the previous settings are put back
            // right after it.
            T2SearchSettings kept;
            t2->GetSearchSettings(&kept);
            T2SearchSettings around = kept;
            around.mode = kSearchAround;
            t2->SetSearchSettings(around);
            t2->SearchPrism(kSearchAround, progress, nullptr, nullptr, 0);
            t2->SetSearchSettings(kept);
        }
        t2->HideProgress();
    };
    const CString title = CLoadStr(kTextTitle, L"Check backsight");
    // The search is offered only to a robotic instrument whose mode is not reflectorless; others
    // that can turn get the plain turn below.
    if (t2->CanTurnTo() && t2->IsRobotic() && !t2->IsReflectorlessMode(edmMode)) {
        if (CPrompt(title).AskYesNo(
                CLoadStr(kTextTurnBacksightSearchPrism, L"Turn to the backsight and search the prism?")) == 1)
            turn(1);
    } else if (t2->CanTurnTo()) {
        // A remote-capable instrument turns without a question, since the || stops at its first
        // true operand.
        if (t2->IsRemoteCapable(1) ||
            CPrompt(title).AskYesNo(CLoadStr(kTextTurnBacksight, L"Turn to the backsight?")) == 1)
            turn(0);
    }
    prompt(25999, L"Aim at the backsight and measure");
    CMeasuringBarServices& bar = CMeasuringBarServices::Current();
    // The mode is set ahead of Measure, so that a measurement started at once finds the bar
    // already in the backsight check. This point is also reached without a turn.
    bar.SetMode(kBarCheckBacksight);
    if (t2->IsRemoteCapable(1)) bar.Measure();
}

void TraverseCtrl::StartBenchmark() {
    prompt(25993, L"Measure the benchmark");
    CMeasuringBarServices::Current().SetMode(kBarBenchmark);
    m_benchmarkPnt.InitPnt();
    T2* t2 = driver();
    // Without a driver the height falls back to 0. The conversion below runs in the opposite
    // direction to the one in TurnToBacksight, which hands a height to the target.
    const double metres = t2 ? t2->GetTargetHeight(T2::kInstrumentHeightKind) : 0;
    m_benchmarkHeight = CT2Services::Current().GetSurveyUtility().ConvertLength(metres, 1, 0);
}
