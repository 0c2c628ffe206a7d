// The fan-out of every published position: the grid and station checks, the stake bar, the
// observation tool bar, the screens, automatic recording, the map's subscribers, the pan message and
// the fix sounds; and the map operation behind "G2_Pan" and the follow button.
#include "program/gnss/G2.h"

#include "program/geodesy/CGPSPosition.h"
#include "shared-library/computation/IntegerOf.h"

#include <cwchar>

namespace {

constexpr UINT kTextReferenceStation = 15610;
constexpr UINT kTextCorrectionsComeFromStation = 15611;
constexpr UINT kTextPositionLiesOutsideUseful = 26446;
constexpr UINT kTextDatum = 28465;

// At rate code 4 (five positions a second) one position in five reaches the screens. Shared by
// every driver, as the receivers take turns.
constexpr int kFiveHertz = 4;
// Matches the rate above: one in five of five positions a second leaves one a second for the
// screens.
constexpr int kThrottle = 5;
std::atomic<int> g_throttle{0};

constexpr int kValid = 1;
constexpr int kValidBeep = 16;
constexpr int kSoundExclamation = 0;
constexpr int kSoundFixLost = 1;
constexpr int kSoundFixGained = 2;
constexpr int kLinkKindNone = 1;
constexpr double kMarkerMoveMetres = 0.001;

bool isQuendry(std::uint32_t code) {
    return code == 0x20000001 || code == 0x20000002;
}

CString text(unsigned id) {
    return G2Base::Text(id);
}

} // namespace

std::uint32_t G2::modelCode() const {
    return profiles_.CurrentModel().modelCode;
}

// Valid positions reach the checks, the stake bar and the fix sounds at the full rate; the tool
// bar, sinks, automatic recording, pan and subscribers get the thinned ones. While connected_ is
// not 1 only the fix sounds have an effect, as both checks also test it.
void G2::OnPositionUpdate(G2Data& data, int newPosition, int notify) {
    G2Services& services = G2Services::Current();
    bool passes = true;
    // Counted before the validity tests, so an invalid position uses up a turn as well. Starting
    // at 0, the first position passes, the next four do not, and the count, now 5, goes back to 0
    // below.
    if (profiles_.CurrentProfile().positionUpdateRate == kFiveHertz)
        passes = g_throttle.fetch_add(1) % kThrottle == 0;
    if (g_throttle >= kThrottle) g_throttle = 0;
    if (data.valid == kValidBeep) {
        services.PlaySound(kSoundExclamation);
        return;
    }
    if (data.valid != kValid) return;
    if (newPosition == 1) {
        gridCheck(data);
        stationCheck(data);
    }
    if (connected_ == 1) {
        if (services.IsStakeBarLive() == 1) services.StakeBarUpdate(data);
        if (passes) {
            services.ObservationToolbarUpdate(data, newPosition, notify);
            // The screens take their copy through the sink they registered.
            if (measureNotices_ == 1) {
                // The flag is tested again under the lock because the sink can be changed after
                // the first test. Both sinks draw on feedSequence_, so one sink may see gaps: with
                // both on, measuring gets 1, reference 2, measuring 3.
                std::lock_guard<std::mutex> lock(feedLock_);
                if (measureSink_ && measureNotices_ == 1)
                    measureSink_->CopyEpoch(data, newPosition, notify, ++feedSequence_);
            }
            if (referenceNotices_ == 1 && newPosition == 1) {
                std::lock_guard<std::mutex> lock(feedLock_);
                if (referenceSink_ && referenceNotices_ == 1)
                    referenceSink_->CopyEpoch(data, newPosition, 0, ++feedSequence_);
            }
            if (autoRecord_ == 1) AutoRecordPosition(data);
            if (followPosition_ == 1) services.PostPan();
            publish(data);
        }
    }
    fixSounds(data);
}

// Sinks are called with feedLock_ held, so once this returns the old sink is no longer in a call
// and gets no more. For the same reason a sink must not call the setters or Subscribe from
// CopyEpoch: the mutex is not recursive.
void G2::SetMeasureSink(G2EpochSink* sink) {
    std::lock_guard<std::mutex> lock(feedLock_);
    measureSink_ = sink;
}

void G2::Subscribe(G2PositionSubscriber* subscriber) {
    std::lock_guard<std::mutex> lock(feedLock_);
    subscribers_.push_back(subscriber);
}

// Removes all entries of the subscriber, so one call undoes repeated subscriptions. It waits for a
// running publish and must not be called from OnPublishedPosition, which runs under this lock.
void G2::Unsubscribe(G2PositionSubscriber* subscriber) {
    std::lock_guard<std::mutex> lock(feedLock_);
    std::erase(subscribers_, subscriber);
}

void G2::publish(const G2Data& data) {
    std::lock_guard<std::mutex> lock(feedLock_);
    for (G2PositionSubscriber* subscriber : subscribers_)
        subscriber->OnPublishedPosition(data);
}

void G2::SetReferenceSink(G2EpochSink* sink) {
    std::lock_guard<std::mutex> lock(feedLock_);
    // Turned off under the lock together with the sink. Setting a sink does not turn the notices
    // on.
    if (!sink) referenceNotices_ = 0;
    referenceSink_ = sink;
}

void G2::gridCheck(const G2Data& data) {
    if (!engine_ || connected_ != 1 || gridErrorShown_ == 1 ||
        data.position.solutionType == G2Solution::kNone)
        return;
    const G2DataPosGeod& g = data.position.geodetic;
    double north = 0, east = 0, elevation = 0;
    const int result = engine_->GeodeticToGrid(g.latitude, g.longitude, g.height, &north, &east, &elevation);
    if (result == CGPSPosition::kOutsideRange)
        G2Services::Current().SetGnssStatus(text(kTextDatum), text(kTextPositionLiesOutsideUseful), 1, 0);
    if (result == CGPSPosition::kFailed)
        G2Services::Current().SetGnssStatus(text(kTextDatum), engine_->GetErrorText(),
                                            profiles_.IsRTCMTransformationUsed() != 1 ? 1 : 0, 0);
    // Set after the first conversion whatever its result, so the check does not run again while
    // the flag stays 1.
    gridErrorShown_ = 1;
}

// The message reads the station pair that CheckStationId has just stored, so that call must come
// first.
void G2::stationCheck(const G2Data& data) {
    if (!driver_ || driver_->IsDataLinkStarted() == 0) return;
    if (isQuendry(modelCode()) && !data.correction.stationId.IsEmpty()) return;
    if (CheckStationId(1, &data) != 0) return;
    CString message;
    message.Format(text(kTextCorrectionsComeFromStation).GetString(), reportedStationAtCheck_,
                   expectedStationAtCheck_);
    G2Services::Current().SetGnssStatus(text(kTextReferenceStation), message, 0, 1);
}

// Returns 1 when the station is right or there is nothing to check, and 0 for a mismatch or when
// no position could be read.
int G2::CheckStationId(int report, const G2Data* data) {
    const structProfileG2& profile = profiles_.CurrentProfile();
    if (connected_ != 1 || G2Services::Current().GetInstrumentType() != kRover ||
        profile.correctionMode == kLinkKindNone)
        return 1;
    G2Data read;
    if (!data) {
        if (GetPosition(read) != 1) return 0;
        data = &read;
    }
    if (data->correction.stationId.IsEmpty()) return 1;
    // A station number no int holds is no station the profile can name.
    const int reported =
        IntegerOf<int>(std::wcstod(data->correction.stationId.GetString(), nullptr)).value_or(-1);
    const int expected = profile.reference.id;
    // An expected id of -1 accepts any station.
    int ok = expected == -1 || reported == expected;
    // With report 1 a mismatch counts once per pair: expected 5 and reported 7 gives 0, the same
    // pair next time gives 1, and a change to 8 gives 0 again. The comparison must come before the
    // two members are overwritten.
    if (report == 1 && !ok) ok = expected == expectedStationAtCheck_ && reported == reportedStationAtCheck_;
    expectedStationAtCheck_ = expected;
    reportedStationAtCheck_ = reported;
    return ok;
}

void G2::fixSounds(const G2Data& data) {
    const int last = lastSolutionType_, now = data.position.solutionType;
    if (last == now) return;
    G2Services& services = G2Services::Current();
    const std::uint32_t code = driver_ ? modelCode() : 0;
    // For these two models the fix is lost only on a drop below kFixed; for the others any change
    // away from exactly kFixed counts, even to a higher type.
    if (isQuendry(code) ? last >= G2Solution::kFixed && now < G2Solution::kFixed : last == G2Solution::kFixed)
        services.PlaySound(kSoundFixLost);
    if (last < G2Solution::kFixed && now >= G2Solution::kFixed) services.PlaySound(kSoundFixGained);
    lastSolutionType_ = now;
}

void G2::SetAutoRecord(int value) {
    autoRecord_ = value;
    measurementBusy_ = value;
    // Stays set until AutoRecordPosition has a point accepted; switching recording off leaves it
    // as it is.
    if (value == 1) firstAutoPointPending_ = 1;
}

// CheckAutoStore decides whether the position is due and fills in the grid coordinates. A depth or
// antenna height that cannot be read does not stop the point; it is stored without it.
void G2::AutoRecordPosition(const G2Data& data) {
    G2AutoPoint point;
    if (!engine_ || engine_->CheckAutoStore(data, &point.northing, &point.easting, &point.elevation) != 1)
        return;
    firstAutoPointPending_ = 0;
    G2Services& services = G2Services::Current();
    point.statistics = data.MakeStatistics();
    if (driver_ && driver_->Sounder().IsRunning() == 1) {
        double depth = 0;
        CString status;
        int quality = 0;
        const structProfileG2& profile = profiles_.CurrentProfile();
        if (driver_->Sounder().GetDepth(depth, status, quality) == 1)
            point.statistics.SetDepth(services.MetresToProject(depth), status,
                                      profile.depthSounder.waterElevationApply,
                                      services.MetresToProject(profile.depthSounder.waterElevationValue));
    }
    point.timeCode = TimeCode(data.position.GetDateTime());
    double metres = 0;
    if (profiles_.GetDriverAntennaHeight(CGPSConfig::kHeightPhaseCentre, metres) == 1)
        point.phaseCentreHeight = services.MetresToProject(metres);
    if (profiles_.GetDriverAntennaHeight(CGPSConfig::kHeightMeasured, metres) == 1)
        point.measuredHeight = services.MetresToProject(metres);
    // Asks for a map redraw only when not following; when following, OnPositionUpdate posts a pan
    // for the same position next.
    services.StoreAutoPoint(point, followPosition_ == 0 ? 1 : 0);
}

void G2::PanToPosition() {
    G2Services& services = G2Services::Current();
    if (services.IsMapTogglePressed() == 1) return;
    G2Data data;
    if (GetPosition(data) != 1 || data.valid != kValid || data.position.solutionType <= G2Solution::kNone ||
        data.position.grid.status == G2DataPosCart::kNoGrid)
        return;
    services.PanToPoint(data.position.grid.northing, data.position.grid.easting);
}

// A single press centres the map once and ends following; a second press within
// kFollowDoublePressMs starts it. The time is stored on both paths, so a quick third press keeps
// following.
void G2::OnFollowButton() {
    G2Services& services = G2Services::Current();
    const std::uint64_t now = services.TickCount();
    if (now - lastFollowPress_ >= kFollowDoublePressMs) {
        followPosition_ = 0;
        PanToPosition();
        services.UpdateDisplay();
        services.ShowFollowButton(0);
    } else {
        followPosition_ = 1;
        services.ShowFollowButton(1);
    }
    lastFollowPress_ = now;
}
