/*
 * Runs one point occupation as a modal dialog, from the first epoch to completion or cancel.
 * RunWithMode loads the profile and registers the dialog as the manager's sink; CopyEpoch then
 * stores each epoch under a mutex and posts a message. OnMeasureMessage takes a copy, hands it to
 * the engine, which fills the shared statistics, and refreshes the read-outs from them. A lost
 * position restarts the occupation, while a completed one is announced once and may accept itself.
 * The feed has to be ended before the dialog goes away, because the manager holds a pointer to it.
 */
#include "program/gnss/screens/CGPSMeasureDlg.h"

#include "platform/system/RegisteredMessage.h"
#include "platform/system/Sync.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/gnss/CGPSConfig.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

#include <cmath>

namespace {

enum Text : UINT {
    kTitle = 26894,
    kOkCaption = 26895,
    kAltOkCaption = 26297,
    kRealTimeRefused = 15183,
    kCancelQuestion = 26900,
    kNoPosition = 26906,
    kEventTextRefused = 26907,
    kPositionLost = 26908,
};

constexpr const wchar_t* kHelpPage = L"gps_measurement.htm";
constexpr const wchar_t* kShakeText = L"Shake GNSS";
// Longest wait for the epoch mutex. On a timeout CopyEpoch leaves the stored epoch alone and
// takeSnapshot reports failure, so neither side blocks for long.
constexpr DWORD kMutexMs = 100;
constexpr int kIconOk = 1965;
constexpr int kIconOkDisabled = 1966;
constexpr int kIconDone = 594;
constexpr int kIconDoneDisabled = 628;
constexpr int kStartIcon = 1157;
constexpr int kStartIconSize = 32;
// Compared with the upper 16 bits of the model code alone: 0x100005 matches, 0x110005 does not.
constexpr int kMakeLeica = 0x100000;
constexpr int kUsageManualStart = 2;
constexpr double kSecondsPerMinute = 60.0;
constexpr double kMsPerSecond = 1000.0;

// The eight read-outs in the order of their members.
constexpr UINT kReadOuts[] = {CGPSMeasureDlg::kSolution,   CGPSMeasureDlg::kPdop,
                              CGPSMeasureDlg::kSatellites, CGPSMeasureDlg::kRealTimeStatus,
                              CGPSMeasureDlg::kHorizontal, CGPSMeasureDlg::kVertical,
                              CGPSMeasureDlg::kPostStatus, CGPSMeasureDlg::kPostTime};

// Picks the caption of the OK button; a mode not listed here gets the standard one.
bool usesAltCaption(int mode) {
    switch (mode) {
    case CGPSMeasureDlg::kCheckShot:
    case CGPSMeasureDlg::kCalibrationScreen:
    case CGPSMeasureDlg::kOffset:
    case CGPSMeasureDlg::kTiltOffset:
    case CGPSMeasureDlg::kCalibrationPoint:
    case CGPSMeasureDlg::kCalibrationReference:
        return true;
    default:
        return false;
    }
}

} // namespace

// Windows gives the same number for the same string throughout the session, so registering once
// and keeping the value is enough.
UINT CGPSMeasureDlg::MeasureMessage() {
    static const UINT message = RegisterWindowMessage(L"GNSS_Measure_Message");
    return message;
}

CGPSMeasureDlg::CGPSMeasureDlg(G2& manager, CWnd* parent)
    : CXGDialog(CQVBaseApp::RunsLandscape() ? kTemplateWide : kTemplate, parent), manager_(manager),
      services_(CGnssMeasureServices::Current()) {
    // A named mutex is one object for all who create it under this name, so the wait can also be
    // for another holder. The handle is this dialog's own and is closed in the destructor.
    dataMutex_ = CreateMutex(nullptr, FALSE, L"DataMutex");
    MapMessage(MeasureMessage(), [this](WPARAM wp, LPARAM lp) { return OnMeasureMessage(wp, lp); });
    MapCommand(kStart, [this] { OnStart(); });
}

CGPSMeasureDlg::~CGPSMeasureDlg() {
    finishFeed();
    if (dataMutex_) CloseHandle(dataMutex_);
}

// Notices are switched off before the sink is taken away. Several ways out call this, some of them
// one after the other, so it has to bear being repeated.
void CGPSMeasureDlg::finishFeed() {
    manager_.SetMeasureNotices(0);
    manager_.SetMeasureSink(nullptr);
}

CStaticEx& CGPSMeasureDlg::ReadOut(UINT id) {
    for (std::size_t i = 0; i < readOut_.size(); ++i)
        if (kReadOuts[i] == id) return readOut_[i];
    // An unknown id gets the first read-out, so the caller always has a valid reference.
    return readOut_[0];
}

// The reference may point into profile_, so it has to be fetched again after profile_ is replaced.
// Without a selected tolerance the static defaults stand in.
const structToleranceG2& CGPSMeasureDlg::tolerance() const {
    static const structToleranceG2 defaults;
    const structToleranceG2* t = profile_.SelectedTolerance();
    return t ? *t : defaults;
}

int CGPSMeasureDlg::RunWithMode(int mode) {
    mode_ = mode;
    // The profile is read before the dialog opens, because OnInitDialog already takes the
    // tolerances and the bubble settings from it.
    profile_ = manager_.Profiles().CurrentProfile();
    manager_.SetMeasureSink(this);
    const int result = int(DoModal());
    finishFeed();
    return result;
}

// Stores the epoch together with its sequence number under one lock, so a reader cannot pair one
// epoch with the number of another. The message is posted and not sent, so the caller does not
// wait for the screen. It is posted even after a timeout; the handler then finds the old number
// and does not count the epoch again.
void CGPSMeasureDlg::CopyEpoch(G2Data& data, int newPosition, int notify, std::uint64_t sequence) {
    if (dataMutex_ && WaitForSingleObject(dataMutex_, kMutexMs) == WAIT_OBJECT_0) {
        epoch_.CopyFrom(data);
        epochSequence_ = sequence;
        ReleaseMutex(dataMutex_);
    }
    if (GetSafeHwnd()) PostMessage(MeasureMessage(), WPARAM(newPosition), LPARAM(notify));
}

// Copies under the lock and works on the copy afterwards, so the mutex is not held while the
// engine and the screen are busy.
bool CGPSMeasureDlg::takeSnapshot(G2Data& snapshot, std::uint64_t* sequence) {
    if (!dataMutex_ || WaitForSingleObject(dataMutex_, kMutexMs) != WAIT_OBJECT_0) return false;
    snapshot = epoch_;
    if (sequence) *sequence = epochSequence_;
    ReleaseMutex(dataMutex_);
    return true;
}

BOOL CGPSMeasureDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetHelpPage(kHelpPage);
    SetOkButton(usesAltCaption(mode_) ? CString(CLoadStr(kAltOkCaption)) : CString(CLoadStr(kOkCaption)));
    CXGDialog::OnInitDialog();
    const structToleranceG2* t = &tolerance();
    if (CBtn* ok = GetFooterButton(IDOK)) {
        if (t->override == 1) ok->SetIcon(kIconOk, 0);
        // OK is open from the start only if the tolerance allows an override; otherwise
        // onCompletion enables it.
        ok->EnableWindow(t->override == 1);
    }
    start_button_.Initialize(this, kStart, kStartIcon, CString(), 0, kStartIconSize, 1);
    for (std::size_t i = 0; i < readOut_.size(); ++i) {
        readOut_[i].SubclassDlgItem(kReadOuts[i], this);
        readOut_[i].SetBold(true);
    }
    warning_.SubclassDlgItem(kWarning, this);
    warning_.SetTextColor(kRed);
    warning_.SetBold(true);
    warning_.ShowWindow(SW_HIDE);
    // Staking needs real-time positions, so the user is told and sent to the profile before the
    // controls are set up from it.
    if (mode_ == kStake && t->realTime != 1) {
        CPrompt box(GetTitle(), this);
        box.ShowMessage(CLoadStr(kRealTimeRefused));
        manager_.Profiles().EditProfile(this);
        profile_ = manager_.Profiles().CurrentProfile();
        // The edit may have changed the selected tolerance, and the old pointer belongs to the
        // profile that was just replaced.
        t = &tolerance();
    }
    // Comes before the groups and the start button below, which are enabled or shown according to
    // postProcess.
    if (manager_.Profiles().CurrentModel().postProcessing == 0)
        if (structToleranceG2* own = const_cast<structToleranceG2*>(profile_.SelectedTolerance()))
            own->postProcess = 0;
    for (UINT id : kRealTimeGroup)
        if (CWnd* w = GetDlgItem(int(id))) w->EnableWindow(t->realTime == 1);
    for (UINT id : kPostGroup)
        if (CWnd* w = GetDlgItem(int(id))) w->EnableWindow(t->postProcess == 1);
    start_button_.ShowWindow(t->postProcess == 1 && t->ppUsage == kUsageManualStart ? SW_SHOW : SW_HIDE);

    CRect place;
    // The holder only marks the place: its rectangle goes to the bubble control, which gets the
    // next id, and the holder itself is hidden.
    if (CWnd* holder = GetDlgItem(int(kBubble))) {
        holder->GetWindowRect(&place);
        ScreenToClient(&place);
        holder->ShowWindow(SW_HIDE);
    }
    G2Base* d = driver();
    bubbleShown_ = d && d->IsTiltAvailable() == 1 && profile_.bubbleEnable == 1;
    bubble_.Create(this, place, kBubble + 1);
    bubble_.m_bShowHeading = d ? d->HasTiltHardware() : 0;
    bubble_.m_bCheckLimit = profile_.bubbleTiltReject;
    bubble_.m_dLimit = bubble_.m_dRejectValue = profile_.bubbleTiltRejectValue;
    if ((manager_.Profiles().CurrentModel().modelCode & 0xFFFF0000u) == kMakeLeica)
        bubble_.m_nLayout = G2LevelCtrl::kLayoutBubble;
    bubble_.ShowWindow(bubbleShown_ ? SW_SHOW : SW_HIDE);

    point_.InitPnt();
    services_.SetReady(0);
    if (d) d->SetDynamics(0, 1);
    if (CGPSPosition* engine = manager_.Engine()) engine->StartOccupation(*t);
    // Engine and statistics start empty before the notices are switched on, so the new occupation
    // does not begin with leftovers of the last one.
    statistics_.Reset();
    manager_.SetMeasureNotices(1);
    G2Data published;
    if (manager_.GetPosition(published) == 1) start_ = published.position.fixTime;
    if (mode_ == kShake) {
        readOut_[3].SetWindowText(kShakeText);
        if (d) d->SetFixModeStrict();
    }
    complete_ = completionHandled_ = 0;
    return TRUE;
}

void CGPSMeasureDlg::OnLayout(const CRect& body) {
    if (!bubble_.GetSafeHwnd()) return;
    CWnd* holder = GetDlgItem(int(kBubble));
    if (!holder) return;
    CRect place;
    holder->GetWindowRect(&place);
    ScreenToClient(&place);
    bubble_.MoveWindow(place.left, place.top, place.Width(), place.Height());
}

void CGPSMeasureDlg::OnStart() {
    start_button_.EnableWindow(FALSE);
    // Only sets a flag, which the next epoch carries into ProcessEpoch. The button is disabled so
    // that the start is given once.
    manualStart_ = 1;
}

LRESULT CGPSMeasureDlg::OnMeasureMessage(WPARAM wp, LPARAM lp) {
    // Messages posted before the feed ended can still arrive while the dialog closes; they must
    // not touch the statistics any more.
    if (closing_) return 0;
    G2Data snapshot;
    std::uint64_t sequence = 0;
    // A failed copy leaves the sequence at 0, so the epoch is dropped further down and the
    // statistics do not change.
    if (!takeSnapshot(snapshot, &sequence)) snapshot = G2Data();
    G2Base* d = driver();
    // The bubble is fed before the test for a new position, so it also moves on messages that
    // bring none.
    if (lp == 1 && bubbleShown_) bubble_.SetData(snapshot);
    if (wp != 1) return 0;
    // An epoch the handler saw already (the fan-out missed the mutex and posted again) counts once.
    if (sequence == 0 || sequence == consumedSequence_) return 0;
    consumedSequence_ = sequence;
    const structToleranceG2& t = tolerance();
    // Applies to real-time work only; a purely post-processed occupation goes on without a
    // solution.
    if (snapshot.position.solutionType <= G2Solution::kNone && t.realTime == 1) {
        stopOccupation(snapshot);
        return 0;
    }
    positionLost_ = 0;
    if (CGPSPosition* engine = manager_.Engine();
        engine && engine->ProcessEpoch(&snapshot, &statistics_, manualStart_, mode_ == kShake) == 1)
        complete_ = 1;
    // With an override the user may accept early: after the first counted epoch, or at once when
    // only post-processing is wanted.
    if (t.override == 1 && (statistics_.epochCount > 0 || (t.realTime != 1 && t.postProcess == 1)))
        if (CBtn* ok = GetFooterButton(IDOK)) ok->EnableWindow(TRUE);
    if (d && d->Sounder().IsRunning() == 1) {
        double depth = 0;
        CString status;
        int quality = 0;
        if (d->Sounder().GetDepth(depth, status, quality) == 1)
            statistics_.SetDepth(services_.MetresToProject(depth), status,
                                 profile_.depthSounder.waterElevationApply,
                                 services_.MetresToProject(profile_.depthSounder.waterElevationValue));
    }
    snapshot.CheckCorrectionAge(t.solution, t.correctionAge, 0, 0);
    showReadOut(snapshot);
    // Comes last, because onCompletion may call OnOK from inside this handler.
    if (complete_ && !completionHandled_) onCompletion();
    return 0;
}

void CGPSMeasureDlg::showReadOut(G2Data& snapshot) {
    const structToleranceG2& t = tolerance();
    const G2DataPosition& p = snapshot.position;
    readOut_[0].SetWindowText(manager_.GetSolutionText(unsigned(p.solutionType), 1));
    readOut_[1].SetWindowText(CString(FormatText(L"%.2f", snapshot.satellites.pdop)));
    readOut_[2].SetWindowText(CString(FormatText(L"%d", snapshot.satellites.satellitesUsed)));
    bool warn = false;
    if (t.realTime == 1) {
        // Without a position the satellites and the PDOP count for nothing; a PDOP of 0 is none.
        const bool noPosition = p.solutionType <= G2Solution::kNone;
        // A solution of the tolerance's kind whose precision misses it is not within tolerance.
        const Precision precision = precisionOf(snapshot);
        const bool badSolution = p.solutionType < t.solution || !precision.withinTolerance;
        const bool badPdop = noPosition || snapshot.satellites.pdop <= 0 || snapshot.satellites.pdop > t.pdop;
        const bool badSatellites = noPosition || snapshot.satellites.satellitesUsed < t.svComputed;
        readOut_[0].SetTextColor(badSolution ? kRed : kGreen);
        readOut_[1].SetTextColor(badPdop ? kRed : kGreen);
        readOut_[2].SetTextColor(badSatellites ? kRed : kGreen);
        warn = badSolution || badPdop || badSatellites;
        // Takes warn by reference and can change it both ways: a poor precision raises it, a
        // completed real-time part clears it, even if a single read-out is still red.
        showRealTime(precision, warn);
    } else {
        // Without real-time work there are no limits to judge these values by, so they stay
        // neutral.
        for (int i : {0, 1, 2, 4, 5})
            readOut_[std::size_t(i)].SetTextColor(kBlack);
    }
    warningShown_ = warn ? 1 : 0;
    warning_.ShowWindow(warn ? SW_SHOW : SW_HIDE);
    if (t.postProcess == 1) showPostProcessing(snapshot);
}

CGPSMeasureDlg::Precision CGPSMeasureDlg::precisionOf(const G2Data& snapshot) const {
    const structToleranceG2& t = tolerance();
    const G2DataPosGeod& mean = statistics_.meanPosition;
    Precision precision{CGPSPosition::HorizontalPrecision(mean.sdNorth, mean.sdEast), mean.sdVertical};
    // A zero means that there is no precision. If either part of the mean is zero, both are taken
    // from the current epoch, so the pair always has one source.
    if (precision.horizontal == 0 || precision.vertical == 0) {
        const G2DataPosGeod& own = snapshot.position.geodetic;
        precision = {CGPSPosition::HorizontalPrecision(own.sdNorth, own.sdEast), own.sdVertical};
    }
    // The limits are inclusive and zero fails: 0.02 against a limit of 0.02 passes, a missing
    // value of 0 does not.
    precision.withinTolerance = precision.horizontal > 0 && precision.horizontal <= t.stdDevHorz &&
                                precision.vertical > 0 && precision.vertical <= t.stdDevVert;
    return precision;
}

void CGPSMeasureDlg::showRealTime(const Precision& precision, bool& warn) {
    const structToleranceG2& t = tolerance();
    const double horizontal = precision.horizontal, vertical = precision.vertical;
    const bool badHorizontal = horizontal <= 0 || horizontal > t.stdDevHorz;
    const bool badVertical = vertical <= 0 || vertical > t.stdDevVert;
    readOut_[4].SetTextColor(badHorizontal ? kRed : kGreen);
    readOut_[5].SetTextColor(badVertical ? kRed : kGreen);
    if (badHorizontal || badVertical) warn = true;
    G2Base* d = driver();
    // Runs at each epoch until it succeeds; StartPointEvent itself returns once the event has
    // started. Tilt offset readings do not start an event here.
    if (!postStarted_ && d && d->IsRawLogging() == 1 && mode_ != kTiltOffset) StartPointEvent();
    readOut_[3].SetWindowText(statistics_.realTimeStatusText);
    readOut_[4].SetWindowText(services_.FormatLength(horizontal));
    readOut_[5].SetWindowText(services_.FormatLength(vertical));
    readOut_[3].SetTextColor(statistics_.realTimeComplete ? kGreen : kBlack);
    if (statistics_.realTimeComplete) warn = false;
}

void CGPSMeasureDlg::showPostProcessing(const G2Data& snapshot) {
    G2Base* d = driver();
    if (statistics_.postProcessingLogging == 1 && !postStarted_ && d && d->IsRawLogging() == 1) {
        StartPointEvent();
        // The start moves to the epoch at which raw logging was first seen running, replacing the
        // time taken when the dialog opened. postStarted_ makes this happen once per dialog.
        start_ = snapshot.position.fixTime;
        postStarted_ = 1;
    }
    readOut_[6].SetWindowText(statistics_.postProcessingStatusText);
    // The logging time is in milliseconds: 45000 shows as 45 sec, while 100000 is 1.67 minutes and
    // shows as 2 min.
    const double seconds = statistics_.loggingTime / kMsPerSecond;
    const CString elapsed = seconds < kSecondsPerMinute
                                ? CString(FormatText(L"%.0f sec", seconds))
                                : CString(FormatText(L"%.0f min", seconds / kSecondsPerMinute));
    readOut_[7].SetWindowText(elapsed);
    if (statistics_.postProcessingComplete) readOut_[6].SetTextColor(kGreen);
}

void CGPSMeasureDlg::stopOccupation(G2Data& snapshot) {
    // The averaged epochs no longer stand for where the antenna is: start again once the
    // position returns, and offer no store meanwhile.
    const structToleranceG2& t = tolerance();
    if (CGPSPosition* engine = manager_.Engine()) engine->StartOccupation(t);
    statistics_.Reset();
    // Set after the reset and before showReadOut, which copies this text to the screen.
    statistics_.realTimeStatusText = CLoadStr(kPositionLost);
    complete_ = completionHandled_ = 0;
    positionLost_ = 1;
    if (CBtn* ok = GetFooterButton(IDOK)) {
        ok->SetIcon(kIconOk, 0);
        ok->EnableWindow(FALSE);
    }
    showReadOut(snapshot);
    // Has to follow showReadOut, which sets this colour and the warning from the statistics and
    // would overwrite both.
    readOut_[3].SetTextColor(kRed);
    warningShown_ = 1;
    warning_.ShowWindow(SW_SHOW);
}

void CGPSMeasureDlg::onCompletion() {
    // Set first, so the sound and the automatic accept happen once, although complete_ stays set
    // for the epochs that follow.
    completionHandled_ = 1;
    services_.PlaySound(CGnssMeasureServices::kSoundDone);
    if (CBtn* ok = GetFooterButton(IDOK)) {
        ok->EnableWindow(TRUE);
        ok->SetIcon(kIconDone, 0);
        ok->SetFocus();
    }
    if (tolerance().autoStatistics == 1) OnOK();
}

void CGPSMeasureDlg::StartPointEvent() {
    G2Base* d = driver();
    if (eventStarted_ || !d || d->IsRawLogging() != 1) return;
    if (d->RecordsPointEvents() != 1) {
        // A receiver that does not record point events gets a start without names. A negative
        // result leaves eventStarted_ at 0, so a later epoch tries again.
        if (d->LogPointEventText(kEventStart, CString(), CString()) >= 0) eventStarted_ = 1;
        return;
    }
    // Notices are paused while the user names the point and come back whatever the answer, before
    // the result is looked at.
    manager_.SetMeasureNotices(0);
    const int named = services_.NamePointEvent(point_);
    manager_.SetMeasureNotices(1);
    if (named != CGnssMeasureServices::kStored) {
        finishFeed();
        // Set before EndDialog, so that messages still in the queue are ignored.
        closing_ = 1;
        EndDialog(IDCANCEL);
        return;
    }
    // Name and description both have to be acceptable as event text. After a refusal eventStarted_
    // stays 0, so the next epoch that gets here asks for the name again.
    if (G2Base::IsPointEventText(point_.idTxt) != 1 || G2Base::IsPointEventText(point_.desc) != 1) {
        CPrompt box(GetTitle(), this);
        box.ShowMessage(CLoadStr(kEventTextRefused));
        return;
    }
    d->LogPointEventText(kEventStart, point_.idTxt, point_.desc);
    eventStarted_ = eventNamed_ = 1;
}

void CGPSMeasureDlg::OnCancel() {
    CPrompt box(GetTitle(), this);
    if (box.AskYesNo(CLoadStr(kCancelQuestion)) != 1) return;
    closing_ = 1;
    G2Base* d = driver();
    // The tilt offset screen closed itself when it started this measurement, so a cancel has to
    // bring it back; its slot is then still empty.
    if (G2TiltOffsetScreen* tilt = manager_.GetTiltOffsetScreen(); tilt && mode_ == kTiltOffset)
        tilt->ShowAndRefresh();
    if (mode_ == kShake && d) d->SetFixModeNormal();
    // A started event is closed as cancelled with the same name and description, so the raw log
    // does not keep an open start.
    if (eventStarted_ && d) d->LogPointEventText(kEventCancelled, point_.idTxt, point_.desc);
    finishFeed();
    // Undoes what OnInitDialog set for the occupation: the dynamics and the ready state go back
    // before the base class closes the dialog.
    if (d) d->SetDynamics(1, 1);
    services_.SetReady(1);
    CXGDialog::OnCancel();
}
