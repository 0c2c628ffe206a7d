/*
 * Runs one calibration in the receiver through the driver, for the tilt sensor or the compass. The
 * first OnOK starts it; after that either a timer polls the driver's progress, or a second OnOK
 * finishes it when the driver wants the user to end it. The outcomes found by the timer close the
 * dialog through end(), while OnCancel sends the driver's cancel. m_nMode must be set before the
 * dialog opens, since it picks the texts and the driver calls; a nonzero m_nTimer marks that
 * progress is being polled.
 */
#include "program/gnss/screens/CGPSDlgLevelCalib.h"

#include "program/gnss/G2.h"
#include "program/gnss/G2Services.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CQVBaseApp.h"

namespace {

constexpr const wchar_t* kTiltTitle = L"Tilt Sensor Calibration";
constexpr const wchar_t* kTiltText =
    L"Level the instrument with a calibrated reference and ensure the instrument remains stable.\n\nPlease "
    L"note "
    L"that to operate the electronic bubble, the instrument control panel must be facing the operator.";
constexpr const wchar_t* kCompassTitle = L"Magnetic Sensor Calibration";
constexpr const wchar_t* kCompassText =
    L"Move the instrument away from sources of magnetic disturbances and slowly "
    L"rotate the instrument about each of its three axes.";
constexpr const wchar_t* kStartCaption = L"Start Calibration";
constexpr const wchar_t* kFinishCaption = L"Finish Calibration";
constexpr const wchar_t* kFinishFailed =
    L"An error occurred while trying to finish the calibration process. Please try again.";
constexpr const wchar_t* kStartFailed =
    L"An error occurred while trying to start the calibration process. Please try again.";
constexpr const wchar_t* kTimedOut =
    L"The calbration process has timed out and is not complete. Please try again";
constexpr const wchar_t* kCompleted = L"The calbration process has been successfully completed.";
constexpr const wchar_t* kFailed = L"An error has occurred during the calibration process. Please try again.";
constexpr int kCountdown = 5;
constexpr unsigned kSecondMs = 1000;
constexpr unsigned kFullPauseMs = 200;
constexpr int kClosed = 2;
constexpr int kRunning = 1;
constexpr int kStopped = 0;

} // namespace

CGPSDlgLevelCalib::CGPSDlgLevelCalib(G2& manager, CWnd* parent)
    : CXGDialog(CQVBaseApp::RunsLandscape() ? kTemplateWide : kTemplate, parent), manager_(manager) {
    MapMessage(WM_TIMER, [this](WPARAM wp, LPARAM) -> LRESULT {
        // A tick already queued when the timer is killed can still arrive; the cleared m_nTimer
        // stops it.
        if (wp == kTimer && m_nTimer != 0) OnTimerTick();
        OnTimer(UINT_PTR(wp));
        return 0;
    });
}

G2Base* CGPSDlgLevelCalib::driver() {
    return manager_.Driver();
}

int CGPSDlgLevelCalib::RunWithMode(int mode) {
    m_nMode = mode;
    return int(DoModal());
}

void CGPSDlgLevelCalib::setText(const CString& text) {
    // Kept as well as shown, because OnOK builds its countdown and status texts from it.
    m_strText = text;
    SetDlgItemText(int(kText), text);
}

BOOL CGPSDlgLevelCalib::OnInitDialog() {
    SetTitle(m_nMode == kModeTilt ? kTiltTitle : kCompassTitle);
    SetHelpPage(L"Electronic_Bubble.htm");
    SetButtonLayout(3);
    SetOkButton(kStartCaption);
    SetCancelButton(m_standardCaptions[1]);
    CXGDialog::OnInitDialog();
    progress_.SubclassDlgItem(kProgress, this);
    progress_.SetRange32(0, 100);
    progress_.SetPos(0);
    progress_.ShowWindow(SW_HIDE);
    if (CWnd* percent = GetDlgItem(int(kPercent))) percent->ShowWindow(SW_HIDE);
    setText(m_nMode == kModeTilt ? kTiltText : kCompassText);
    return TRUE;
}

void CGPSDlgLevelCalib::tell(const CString& message) {
    CPrompt box(GetTitle(), this);
    box.ShowSingleChoice(message);
}

void CGPSDlgLevelCalib::OnOK() {
    G2Base* d = driver();
    // A second press, on the Finish button. The base OnCancel closes the dialog, since this
    // class's own OnCancel would also send the driver a cancel.
    if (m_bUserFinish == 1) {
        const int finished = !d                     ? 0
                             : m_nMode == kModeTilt ? d->FinishLevelCalibration()
                                                    : d->FinishCompassCalibration();
        if (finished == 0) tell(kFinishFailed);
        CXGDialog::OnCancel();
        return;
    }
    // Copied before setText overwrites m_strText; otherwise each countdown line would be added to
    // the one before.
    const CString instruction = m_strText;
    int started = 0;
    if (d && m_nMode == kModeTilt) {
        SetButtonLayout(0);
        UpdateButtons();
        // Takes five seconds, showing 5 down to 1, before the receiver is told to start; the
        // button layout is changed first.
        for (int n = kCountdown; n >= 1; --n) {
            setText(FormatText(L"%s\n\nCalibration process starts in %d...", instruction.GetString(), n));
            UpdateWindow();
            G2Services::Current().Pause(kSecondMs);
        }
        started = d->CalibrateLevel();
        m_bCancellable = d->CanCancelLevelCalibration();
        m_bUserFinish = d->LevelCalibrationNeedsFinish();
    } else if (d && m_nMode == kModeCompass) {
        started = d->CalibrateCompass();
        m_bCancellable = d->CanCancelCompassCalibration();
        m_bUserFinish = d->CompassCalibrationNeedsFinish();
    }
    // started is still 0 with no driver, so that case ends here like a refused start.
    if (started != 1) {
        tell(kStartFailed);
        setText(instruction);
        EndDialog(kClosed);
        return;
    }
    if (m_bUserFinish == 1) {
        SetOkButton(kFinishCaption);
        // The values match the buttons set up: 3 for OK and Cancel, 1 for OK alone, and in the
        // other branch 2 for Cancel alone or 0 for neither.
        SetButtonLayout(m_bCancellable == 1 ? 3 : 1);
    } else {
        SetButtonLayout(m_bCancellable == 1 ? 2 : 0);
    }
    UpdateButtons();
    setText(FormatText(L"%s\n\nCalibration process has been started...", instruction.GetString()));
    if (m_bUserFinish == 0) {
        progress_.SetPos(0);
        progress_.ShowWindow(SW_SHOW);
        SetDlgItemText(int(kPercent), L"0% Complete");
        if (CWnd* percent = GetDlgItem(int(kPercent))) percent->ShowWindow(SW_SHOW);
        m_nTimer = SetTimer(kTimer, kTimerMs);
        if (m_nTimer == 0) m_nTimer = kTimer;
    }
}

void CGPSDlgLevelCalib::end(Outcome outcome) {
    // Stopped before the prompts, because a modal prompt goes on dispatching messages and would
    // let more ticks in.
    KillTimer(kTimer);
    m_nTimer = 0;
    if (outcome == Outcome::GaveUp) {
        // The receiver would go on calibrating: it is told that the screen gave up.
        if (G2Base* d = driver())
            m_nMode == kModeTilt ? d->CancelLevelCalibration() : d->CancelCompassCalibration();
        tell(kFailed);
        EndDialog(kClosed);
        return;
    }
    progress_.SetPos(100);
    SetDlgItemText(int(kPercent), L"100% Complete");
    G2Services::Current().Pause(kFullPauseMs);
    progress_.ShowWindow(SW_HIDE);
    if (CWnd* percent = GetDlgItem(int(kPercent))) percent->ShowWindow(SW_HIDE);
    tell(outcome == Outcome::TimedOut ? kTimedOut : outcome == Outcome::Failed ? kFailed : kCompleted);
    EndDialog(kClosed);
}

CGPSDlgLevelCalib::Outcome CGPSDlgLevelCalib::OnTimerTick() {
    if (m_nTimer == 0) return Outcome::Running;
    int percent = 0, timedOut = 0;
    G2Base* d = driver();
    // Stays -1 without a driver and so counts as a failure, not as a stopped calibration.
    int answer = -1;
    if (d && m_nMode == kModeTilt) answer = d->GetLevelCalibrationProgress(percent, timedOut);
    if (d && m_nMode == kModeCompass) answer = d->GetCompassCalibrationProgress(percent, timedOut);
    Outcome outcome = Outcome::Running;
    // An answer that is neither running nor stopped is a failure. A stopped one is split by the
    // time-out flag; a running one at 100 percent or more is finished once enough full ticks have
    // been counted.
    if (answer != kRunning && answer != kStopped)
        outcome = Outcome::Failed;
    else if (answer == kStopped)
        outcome = timedOut == 1 ? Outcome::TimedOut : Outcome::Finished;
    else if (percent >= 100 && m_nFullTicks >= kFullTicks)
        outcome = Outcome::Finished;
    // Raised after the test above, so with kFullTicks 3 the first three full ticks only count and
    // the fourth ends the calibration.
    if (answer == kRunning && percent >= 100) ++m_nFullTicks;
    if (outcome != Outcome::Running) {
        end(outcome);
        return outcome;
    }
    progress_.SetPos(percent);
    SetDlgItemText(int(kPercent), CString(FormatText(L"%d%% Complete", percent)));
    ++m_nTicks;
    // The limit holds only where the driver offers no cancel. With kTickLimit 180 and one tick a
    // second, the 181st running tick gives up, after about three minutes.
    if (m_bCancellable == 0 && m_nTicks > kTickLimit) {
        end(Outcome::GaveUp);
        return Outcome::GaveUp;
    }
    return Outcome::Running;
}

void CGPSDlgLevelCalib::OnCancel() {
    // Sent before closing, and also when no calibration has been started.
    if (G2Base* d = driver())
        m_nMode == kModeTilt ? d->CancelLevelCalibration() : d->CancelCompassCalibration();
    KillTimer(kTimer);
    m_nTimer = 0;
    CXGDialog::OnCancel();
}
