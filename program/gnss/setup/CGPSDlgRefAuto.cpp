/*
 * Averages the receiver's autonomous positions into one reference position and, on OK, sets the
 * receiver up as a base from that mean. CopyEpoch takes each epoch under a mutex and posts a
 * message; the handler tests the epoch with the engine and adds it to running sums. StartAveraging
 * must run after construction, because it clears the sums and then registers this screen as the
 * reference sink. OnOK converts the mean to grid, saves it to the profile, offers to store a point
 * and writes the base records. In known point mode it also ties the mean to the chosen point's
 * coordinates as a one-point calibration.
 */
#include "program/gnss/setup/CGPSDlgRefAuto.h"

#include "platform/framework/CDataExchange.h"
#include "platform/framework/WaitCursor.h"
#include "platform/system/RegisteredMessage.h"
#include "platform/system/Sync.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/gnss/CGPSConfig.h"
#include "program/gnss/CGnssServices.h"
#include "program/gnss/setup/CGnssReferenceServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/model/CgPoint.h"

#include <cmath>

namespace {

enum Text : UINT {
    kTitle = 26926,
    kOkCaption = 26927,
    kRestartCaption = 26928,
    kCalibrationQuestion = 26929,
    kAveraged = 26932,
    kRejected = 26933,
    kStoreQuestion = 26935,
    kDone = 26938,
    kStoreKnownQuestion = 26940,
    kNoKnownPoint = 26944,
    kEngineBusy = 26969,
};

constexpr const wchar_t* kHelpPage = L"Reference_Receiver_Position.htm";
constexpr const wchar_t* kScaleQuestion =
    L"Calculate and apply the elevation factor and grid factor for scale?\r\n\r\nNote: It is not recommended "
    L"to apply these combined scale factors if successive control points will be added for the "
    L"determination of the similarity transformation parameters.";
// Limit for both sides of the epoch exchange. A wait that runs out gives up: the writer skips its
// copy and the reader reports no snapshot.
constexpr DWORD kMutexMs = 100;
constexpr int kFooterThreeButtons = 4;
constexpr UINT kPointModes = 312;
constexpr int kStoreFlags = 1;
constexpr int kNoCorrections = -1;
constexpr int kPositionEpoch = 1;
constexpr int kIconDone = 594, kIconDoneDisabled = 628;
constexpr int kReducedHeight = 1, kMeasuredHeight = 0;
// The one-epoch test of each position.
constexpr int kTestObservations = 1;
constexpr double kTestPrecision = 1000.0;
constexpr double kFullCircle = 360.0;
constexpr double kHalfCircle = 180.0;

// The wide template needs an application object that reports landscape as exactly 1; without an
// application the normal one is used.
UINT templateFor(int mode) {
    CQVBaseApp* app = CQVBaseApp::Current();
    const bool wide = app && app->IsLandscape() == 1;
    if (mode == CGPSDlgRefAuto::kKnownPoint)
        return wide ? CGPSDlgRefAuto::kTemplateKnownWide : CGPSDlgRefAuto::kTemplateKnown;
    return wide ? CGPSDlgRefAuto::kTemplateWide : CGPSDlgRefAuto::kTemplate;
}

// A longitude's difference from a reference, within half a circle.
double unwrapped(double longitude, double about) {
    // fmod keeps the sign of the difference, so both corrections are needed. For -179.9 about
    // 179.9 the difference is -359.8, which becomes 0.2; the result lies from -180 up to but not
    // including 180.
    double d = std::fmod(longitude - about, kFullCircle);
    if (d >= kHalfCircle) d -= kFullCircle;
    if (d < -kHalfCircle) d += kFullCircle;
    return d;
}

// Brings a longitude back to the range from -180 up to but not including 180. 180.1 becomes 360.1,
// then 0.1, then -179.9.
double wrapped(double longitude) {
    double l = std::fmod(longitude + kHalfCircle, kFullCircle);
    if (l < 0) l += kFullCircle;
    return l - kHalfCircle;
}

// An undefined coordinate shows as an empty field instead of its marker value; 12.3456 shows as
// 12.346.
CString coordinate(double value) {
    return value == UNDEFINED_VALUE ? CString() : FormatText(L"%.3f", value);
}

} // namespace

UINT CGPSDlgRefAuto::ReferenceMessage() {
    static const UINT message = RegisterWindowMessage(L"GNSS_Reference_Message");
    return message;
}

CGPSDlgRefAuto::CGPSDlgRefAuto(G2& manager, int mode, CWnd* parent)
    : CXGDialog(templateFor(mode), parent), manager_(manager), services_(CGnssReferenceServices::Current()),
      mode_(mode) {
    // Created unowned, so either side may take it first. If creation fails, CopyEpoch copies
    // nothing and takeSnapshot returns false, so the screen shows the rejected text for every
    // message.
    dataMutex_ = CreateMutex(nullptr, FALSE, L"DataMutex");
    MapMessage(ReferenceMessage(), [this](WPARAM wp, LPARAM lp) { return OnReferenceMessage(wp, lp); });
    MapCommand(kRestart, [this] { OnRestart(); });
    MapControl(EN_KILLFOCUS, kPointId, [this] { OnKnownPointKillFocus(); });
}

CGPSDlgRefAuto::~CGPSDlgRefAuto() {
    // No CopyEpoch runs on this screen once the sink is gone.
    manager_.SetReferenceSink(nullptr);
    DestroyModeless();
    // Closed last, since CopyEpoch waits on this handle for as long as the screen is the sink.
    if (dataMutex_) CloseHandle(dataMutex_);
}

void CGPSDlgRefAuto::DoDataExchange(CDataExchange* dx) {
    // The point ID is exchanged twice: here as a control object, to enable and initialise it, and
    // below as the typed text.
    DDX_Control(dx, kPointId, pointId_);
    DDX_Text(dx, kLatitude, latitudeText_);
    DDX_Text(dx, kLongitude, longitudeText_);
    DDX_Text(dx, kHeight, heightText_);
    DDX_Text(dx, kPointId, idText_);
    DDX_Text(dx, kNorth, northText_);
    DDX_Text(dx, kEast, eastText_);
    DDX_Text(dx, kElevation, elevationText_);
}

BOOL CGPSDlgRefAuto::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetButtonLayout(kFooterThreeButtons);
    SetOkButton(CString(CLoadStr(kOkCaption)), kIconDone, kIconDoneDisabled);
    SetThirdButton(CString(CLoadStr(kRestartCaption)));
    SetHelpPage(kHelpPage);
    CXGDialog::OnInitDialog();
    // These fields show results only. The point ID is the one field left for typing.
    for (UINT id : {kLatitude, kLongitude, kHeight, kNorth, kEast, kElevation})
        if (CWnd* w = GetDlgItem(int(id))) w->EnableWindow(FALSE);
    pointId_.EnableWindow(TRUE);
    pointId_.Init(kPointModes, this);
    return TRUE;
}

void CGPSDlgRefAuto::showKnownControls() {
    const int show = mode_ == kKnownPoint ? SW_SHOW : SW_HIDE;
    for (UINT id : {kPointId, kNorth, kEast, kElevation})
        if (CWnd* w = GetDlgItem(int(id))) w->ShowWindow(show);
    for (UINT id : kKnownCaptions)
        if (CWnd* w = GetDlgItem(int(id))) w->ShowWindow(show);
}

void CGPSDlgRefAuto::StartAveraging() {
    showKnownControls();
    // With control points in use the user must agree first. Any answer but yes closes the screen
    // before the driver or the sink is touched.
    if (services_.UsesControlPoints() == 1 &&
        CPrompt(GetTitle(), this).AskYesNo(CLoadStr(kCalibrationQuestion)) != 1) {
        OnCancel();
        return;
    }
    // The known point and the sums are cleared before the sink is set, so the first epoch
    // delivered starts a new mean.
    known_.InitPnt();
    OnRestart();
    {
        CWaitCursor wait;
        if (G2Base* d = driver()) {
            d->SetRoverCorrections(kNoCorrections);
            d->StopDataLink();
        }
        manager_.SetReferenceSink(this);
        manager_.SetReferenceNotices(1);
    }
    UpdateDisplay(0);
}

// Only copies and posts, which leaves the engine test and the averaging to the window's message
// handler. The message goes out even when the mutex was missed; the sequence number lets the
// handler recognise an epoch it has already taken.
void CGPSDlgRefAuto::CopyEpoch(G2Data& data, int, int, std::uint64_t sequence) {
    if (dataMutex_ && WaitForSingleObject(dataMutex_, kMutexMs) == WAIT_OBJECT_0) {
        epoch_.CopyFrom(data);
        epochSequence_ = sequence;
        ReleaseMutex(dataMutex_);
    }
    if (GetSafeHwnd()) PostMessage(ReferenceMessage(), 0, 0);
}

// On failure both outputs are left untouched, so the caller's sequence stays 0 and counts as no
// epoch.
bool CGPSDlgRefAuto::takeSnapshot(G2Data& snapshot, std::uint64_t& sequence) {
    if (!dataMutex_ || WaitForSingleObject(dataMutex_, kMutexMs) != WAIT_OBJECT_0) return false;
    snapshot = epoch_;
    sequence = epochSequence_;
    ReleaseMutex(dataMutex_);
    return true;
}

int CGPSDlgRefAuto::judge(const G2Data& snapshot, CString& reason) {
    CGPSPosition* engine = manager_.Engine();
    if (!engine) return 0;
    // A copy of the first tolerance, so the changes below do not reach the profile.
    structToleranceG2 test = manager_.Profiles().CurrentProfile().tolerances[0];
    test.observations = kTestObservations;
    test.solution = G2Solution::kAutonomous;
    test.stdDevHorz = test.stdDevVert = kTestPrecision;
    // A new occupation is started for each epoch, so with one observation required each position
    // is judged on its own. The engine's status text becomes the reason shown for a rejection.
    engine->StartOccupation(test);
    G2DataStatistics statistics;
    const int result = engine->ProcessEpoch(&snapshot, &statistics, 0, 0);
    reason = statistics.realTimeStatusText;
    return result == 1 ? 1 : 0;
}

void CGPSDlgRefAuto::average(const G2Data& snapshot) {
    const G2DataPosGeod& g = snapshot.position.geodetic;
    // The first longitude is the origin for the rest: only differences from it are summed, so a
    // site at the 180 degree meridian averages correctly. 179.9 and -179.9 give differences 0 and
    // 0.2, a mean of 180.0, which wraps to -180.
    if (count_ == 0) firstLongitude_ = g.longitude;
    ++count_;
    sumLatitude_ += g.latitude;
    sumLongitude_ += unwrapped(g.longitude, firstLongitude_);
    sumHeight_ += g.height;
    const double share = 1.0 / count_;
    meanLatitude_ = sumLatitude_ * share;
    meanLongitude_ = wrapped(firstLongitude_ + sumLongitude_ * share);
    meanHeight_ = sumHeight_ * share;
    // The ticks are divided by 1000 before the cast, so with integer ticks 90500 counts as 90
    // seconds, or 1.5 minutes.
    const double minutes = double((G2Services::Current().TickCount() - startTick_) / 1000) * (1.0 / 60.0);
    status_ = FormatText(CString(CLoadStr(kAveraged)).GetString(), count_, minutes);
}

LRESULT CGPSDlgRefAuto::OnReferenceMessage(WPARAM, LPARAM) {
    G2Data snapshot;
    std::uint64_t sequence = 0;
    if (!takeSnapshot(snapshot, sequence)) snapshot = G2Data();
    // The fan-out missed the mutex and posted again: the epoch is averaged once.
    if (sequence != 0 && sequence == consumedSequence_) return 0;
    consumedSequence_ = sequence;
    CString reason;
    // Sequence 0 means no epoch was read, and the engine is then not asked. An epoch the engine
    // accepts must also be marked as a position to enter the mean.
    if (sequence != 0 && judge(snapshot, reason) == 1 && snapshot.valid == kPositionEpoch)
        average(snapshot);
    else
        status_ = CString(CLoadStr(kRejected)) + reason + L".";
    UpdateDisplay(1);
    return 0;
}

// Clears the sums and the start time but leaves the status text and the fields, which change at
// the next UpdateDisplay.
void CGPSDlgRefAuto::OnRestart() {
    count_ = 0;
    sumLatitude_ = sumLongitude_ = sumHeight_ = 0;
    meanLatitude_ = meanLongitude_ = meanHeight_ = 0;
    startTick_ = G2Services::Current().TickCount();
}

void CGPSDlgRefAuto::OnKnownPointKillFocus() {
    // Fetches the typed ID first, since the look-up uses idText_. An ID that matches no point
    // resets known_, and OnOK tests known_ rather than the typed text.
    UpdateData(TRUE);
    if (CgPoint* found = services_.FindPoint(idText_))
        found->getPnt(known_);
    else
        known_.InitPnt();
    UpdateDisplay(0);
}

// With read at 1 the fields are read back first, so an ID being typed survives the refresh that
// each epoch causes. With 0 the point fields are refilled from known_. OK is enabled once at least
// one epoch is in the mean.
void CGPSDlgRefAuto::UpdateDisplay(int read) {
    if (CBtn* ok = GetFooterButton(IDOK)) ok->EnableWindow(count_ > 0);
    if (read == 1) {
        UpdateData(TRUE);
    } else {
        northText_ = coordinate(known_.north);
        eastText_ = coordinate(known_.east);
        elevationText_ = coordinate(known_.elev);
        idText_ = known_.idTxt;
    }
    if (CWnd* status = GetDlgItem(int(kStatus))) status->SetWindowText(status_);
    if (meanLatitude_ != 0 && meanLongitude_ != 0) {
        latitudeText_ = services_.FormatLatitude(meanLatitude_);
        longitudeText_ = services_.FormatLongitude(meanLongitude_);
        heightText_ = services_.FormatHeight(meanHeight_);
    } else {
        latitudeText_.Empty();
        longitudeText_.Empty();
        heightText_.Empty();
    }
    UpdateData(FALSE);
}

// Returns 1 with the point in project units, or kFailed with the point unchanged. A missing engine
// counts as failed.
int CGPSDlgRefAuto::meanToGrid(Pnt& point) {
    CGPSPosition* engine = manager_.Engine();
    double north = 0, east = 0, elevation = 0;
    const int result =
        engine ? engine->GeodeticToGrid(meanLatitude_, meanLongitude_, meanHeight_, &north, &east, &elevation)
               : CGPSPosition::kFailed;
    if (result == CGPSPosition::kFailed) return result;
    point.north = services_.MetresToProject(north);
    point.east = services_.MetresToProject(east);
    point.elev = services_.MetresToProject(elevation);
    return 1;
}

void CGPSDlgRefAuto::writeReferencePosition() {
    structReferenceStation& reference = manager_.Profiles().CurrentProfile().reference;
    reference.latitude = meanLatitude_;
    reference.longitude = meanLongitude_;
    reference.height = meanHeight_;
    CGnssServices::Current().SaveSettingsFile();
}

// Returns 1 when the point may be named in the base records. The ID comes back from the store
// dialog, where it may have been chosen, and the stored point is given the mean geodetic position
// as well.
int CGPSDlgRefAuto::offerStore(UINT question, Pnt& point) {
    if (CPrompt(GetTitle(), this).AskYesNo(CLoadStr(question)) != 1) return 0;
    CString storedId;
    if (services_.StoreWithDialog(point, kStoreFlags, CString(CLoadStr(kTitle)), storedId) != 1) return 0;
    point.idTxt = storedId;
    if (CgPoint* stored = services_.FindPoint(storedId)) {
        stored->SetGeodetic(meanLatitude_, meanLongitude_, meanHeight_, 0, 0, 0);
        return 1;
    }
    // Stored although the look-up missed it: the records still name it.
    return mode_ == kUnknownPoint ? 1 : 0;
}

// A null point writes the records without a stored point. The antenna heights are read at the time
// of the call, so a call after EditAntenna picks up what was changed there.
void CGPSDlgRefAuto::writeBaseRecords(const Pnt* point) {
    double reduced = 0, measured = 0;
    CGPSConfig& set = manager_.Profiles();
    set.GetAntennaHeight(kReducedHeight, reduced);
    set.GetAntennaHeight(kMeasuredHeight, measured);
    services_.WriteBaseSetup(point, services_.MetresToProject(reduced), services_.MetresToProject(measured),
                             meanLatitude_, meanLongitude_, services_.MetresToProject(meanHeight_));
}

void CGPSDlgRefAuto::finish() {
    status_ = CLoadStr(kDone);
    UpdateDisplay(1);
    // Paints the final status now, before the correction link page is opened.
    RedrawWindow();
    if (G2Base* d = driver()) d->baseSetUp = 1;
    manager_.Profiles().EditCorrectionLink(1, nullptr);
    CloseModeless();
}

void CGPSDlgRefAuto::OnOK() {
    if (count_ <= 0) return;
    if (mode_ == kKnownPoint && known_.idTxt.IsEmpty()) {
        CPrompt(GetTitle(), this).ShowSingleChoice(CLoadStr(kNoKnownPoint));
        return;
    }
    // The point offered for storing is the mean on the grid; a busy engine keeps the screen open
    // rather than offer a point without coordinates.
    Pnt point;
    const int grid = meanToGrid(point);
    if (grid == CGPSPosition::kFailed) {
        status_ = CLoadStr(kEngineBusy);
        UpdateDisplay(1);
        return;
    }
    // Notices stop only once the grid conversion has succeeded, so after a busy engine the
    // averaging can go on and OK can be tried again.
    manager_.SetReferenceNotices(0);
    writeReferencePosition();
    CGPSConfig& set = manager_.Profiles();
    if (mode_ == kUnknownPoint) {
        const int stored = offerStore(kStoreQuestion, point) == 1;
        set.EditAntenna(nullptr);
        writeBaseRecords(stored ? &point : nullptr);
        finish();
        return;
    }
    // Stored, the records go out with the heights before the antenna page; else after it.
    const int written = offerStore(kStoreKnownQuestion, point) == 1;
    if (written) writeBaseRecords(&point);
    set.EditAntenna(nullptr);
    if (!written) writeBaseRecords(nullptr);
    const int scale = CPrompt(GetTitle(), this).AskYesNo(kScaleQuestion) == 1 ? 1 : 0;
    // Pairs the known point's grid coordinates with the mean geodetic position. This runs whether
    // or not the measured point was stored.
    services_.SetOnePointCalibration(known_.idTxt, known_.desc, known_.east, known_.north, known_.elev,
                                     meanLatitude_, meanLongitude_, meanHeight_, scale, 0);
    finish();
}

// Also reached from StartAveraging when the question is declined, before notices were switched on.
void CGPSDlgRefAuto::OnCancel() {
    manager_.SetReferenceNotices(0);
    CloseModeless();
}
