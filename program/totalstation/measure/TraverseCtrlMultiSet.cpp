// The multiple sets of angles by workflow code: the manual sets over the manual target list and
// the robotic sets over the robotic target list, its settings, completion menu and add-set dialog.
// Only one of the two lists exists at a time.
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/CMultiSetScreensServices.h"
#include "program/totalstation/measure/CSetupScreensServices.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"

namespace {

enum Text : UINT {
    kTextSetsTitle = 26007,
    kTextGoOnFromSetup = 26008,
    kTextObserveTarget = 25982,
    kTextEndSets = 16748,
};

constexpr int kFrameModeSetsList = 10;

CMultiSetScreensServices& sets() {
    return CMultiSetScreensServices::Current();
}

CSetupScreensServices& setupScreens() {
    return CSetupScreensServices::Current();
}

CMeasuringBarServices& bar() {
    return CMeasuringBarServices::Current();
}

CString backsightName(const COrientate& setup) {
    return setup.m_backsight ? setup.m_backsight->getName() : CString();
}

} // namespace

void TraverseCtrl::RunBacksightCheck(int code, const Shot* observation) {
    // The robotic list goes before the code is examined, which keeps the rule that only one list
    // exists; RunMultiSet does the same with the manual list.
    sets().DeleteRoboticList();
    switch (code) {
    case kManualStart: {
        COrientate inForce = CopySetup();
        const bool oriented = inForce.IsComplete(1) == 1;
        // With an incomplete orientation the question is skipped and the set-up starts at once.
        // The list is not run on this path; kManualAfterSetup goes on from the finished set-up.
        if (!oriented || sets().AskYesNo(kTextSetsTitle, kTextGoOnFromSetup) != 1) {
            SetupStation(kSetupForSets);
            return;
        }
        const CString name = backsightName(inForce);
        sets().ResetManualList(name);
        // The backsight shot of the set-up in force counts as the first reading, so the backsight
        // need not be observed again to begin.
        sets().AddManualReading(name, inForce.m_backsightShot);
        m_saved = inForce;
        break;
    }
    case kManualAfterSetup: {
        structOrientate taken;
        if (setupScreens().TakeSetupRecord(taken) == 1) m_setup = taken;
        // Cancelling here only clears up: it deletes the dialog, the prompt and the arrow but
        // leaves m_setup alone. The record must therefore be taken before this call, while the
        // dialog still exists.
        SetupStation(kSetupCancel);
        m_saved = m_setup.m_orientate;
        DrawOrientation(&m_setup.m_orientate);
        sets().ResetManualList(backsightName(m_setup.m_orientate));
        break;
    }
    case kManualObservation: {
        setupScreens().SetMapPrompt(CString());
        const CString name = sets().GetManualTargetName();
        // Without a shot or a current target name nothing is added, but the list is still run
        // again below.
        if (observation && !name.IsEmpty()) sets().AddManualReading(name, *observation);
        break;
    }
    case kManualRunList:
        break;
    default:
        return;
    }
    // A result of 1 asks for another observation: the bar is armed and the call returns, and the
    // shot comes in later as kManualObservation. Any other result ends the sets.
    if (sets().RunManualList() == 1) {
        bar().SetMode(kBarManualSets);
        CString prompt;
        // The loaded text serves as the format pattern, so it must hold a place for one string,
        // the target name.
        prompt.Format(CLoadStr(kTextObserveTarget).GetString(), sets().GetManualTargetName().GetString());
        setupScreens().SetMapPrompt(prompt);
        return;
    }
    DrawOrientation();
    bar().ResetMode();
    setupScreens().SetMapPrompt(CString());
}

void TraverseCtrl::endRoboticSets() {
    // The list is stopped before it is deleted further down, and target recognition is switched
    // off only if the instrument has it and it is on.
    if (sets().HasRoboticList()) sets().StopRoboticList();
    T2* t2 = CT2Services::Current().GetDriver();
    if (t2 && t2->HasAtr() == 1 && t2->GetAtrState() == 1) t2->SetAtr(0);
    sets().SetFrameMultiSetMode(0);
    sets().DeleteRoboticList();
    bar().ResetMode();
}

void TraverseCtrl::RunMultiSet(int code, const Shot* observation) {
    sets().DeleteManualList();
    CMultiSetScreensServices& s = sets();
    switch (code) {
    case kSetsObservation:
        if (observation && s.HasRoboticList()) s.AddRoboticMeasurement(*observation);
        return;
    case kSetsStart: {
        // The pending start is withdrawn before the orientation is tested, so it does not stay
        // waiting when the set-up turns out to be incomplete.
        bar().SetPendingMode(-1);
        COrientate inForce = CopySetup();
        if (inForce.IsComplete(1) != 1) return;
        s.CreateRoboticList();
        m_saved = inForce;
        s.SetFrameUIMode(kFrameModeSetsList);
        s.StartRoboticList(backsightName(inForce), inForce.m_backsightShot);
        DrawOrientation();
        return;
    }
    case kSetsSettings:
        s.RunSettingsDialog();
        return;
    case kSetsShowList:
        s.SetFrameUIMode(kFrameModeSetsList);
        s.ShowRoboticList();
        return;
    case kSetsLeaveSettings:
        setupScreens().SetMapPrompt(CString());
        bar().SetMode(kBarPlain);
        return;
    case kSetsCompletionMenu:
        s.RunCompletionMenu();
        return;
    case kSetsAddSets:
        s.RunAddSetDialog();
        return;
    case kSetsReview:
        if (s.HasRoboticList()) s.ShowRoboticReview();
        return;
    case kSetsQuit:
        if (s.AskYesNo(kTextSetsTitle, kTextEndSets) == 1) {
            endRoboticSets();
            return;
        }
        // After a no, the call goes through kSetsBackToList, which shows the hidden list again and
        // keeps its readings.
        RunMultiSet(kSetsBackToList);
        return;
    case kSetsNextAutomatic:
    case kSetsNextManual:
        if (!s.HasRoboticList()) return;
        s.SetFrameMultiSetMode(1);
        s.StartNextSet(code == kSetsNextManual ? 1 : 0);
        return;
    case kSetsFinished:
    // A stopped link ends the sets in the same way as a regular finish, without a question.
    case kSetsLinkStopped:
        endRoboticSets();
        return;
    case kSetsBackToList:
        if (!s.HasRoboticList()) return;
        s.SetFrameUIMode(kFrameModeSetsList);
        s.UnhideRoboticList();
        return;
    default:
        return;
    }
}

void TraverseCtrl::HandMapPickToSets(CgPoint* point) {
    // The map can deliver a pick when no sets are running; it is then ignored.
    if (sets().HasRoboticList()) sets().AddPickedPoint(point);
}
