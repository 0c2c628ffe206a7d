#pragma once
// The GNSS manager: the one object through which the program reaches a GNSS receiver. It owns
// the profile set, the driver of the current connection (none while disconnected), the saved
// correction servers and the program's GNSS settings. It connects and disconnects the configured
// receiver through the driver factory, fans every published position out to the bar, the screens,
// automatic recording and its subscribers (the map), formats the GNSS status texts and writes stored GNSS
// points to the raw data file. The program around it is reached through G2Services.
//
// Threads: everything runs on the user-interface thread except OnPositionUpdate (and what it
// calls), which runs on the driver's monitor thread and reads the settings words without a lock.
// Automatic recording does its tolerance check there and hands the point to the user-interface
// thread (G2Services::StoreAutoPoint), so that the monitor thread writes no project data.
#include "platform/framework/CString.h"
#include "platform/system/COleDateTime.h"
#include "program/gnss/CGPSConfig.h"
#include "program/gnss/G2CorrectionServerList.h"
#include "program/gnss/G2Factory.h"
#include "program/gnss/G2Services.h"
#include "program/gnss/framework/G2Base.h"
#include "program/gnssdata/G2Data.h"
#include "program/gnssdata/G2PositionSubscriber.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class CGPSPosition;
class CWnd;

// The point measurement screen as the fan-out feeds it (monitor thread): each epoch with the
// fan-out's sequence number, which rises by one for every epoch handed over.
class G2EpochSink {
public:
    virtual ~G2EpochSink() = default;
    virtual void CopyEpoch(G2Data& data, int newPosition, int notify, std::uint64_t sequence) = 0;
};

// The tilt-offset screen the manager keeps between measurements: shown again after an abandoned
// measurement, and handed an accepted one with the vertical antenna height to the phase centre.
class G2TiltOffsetScreen {
public:
    virtual ~G2TiltOffsetScreen() = default;
    virtual void ShowAndRefresh() = 0;
    virtual void SetMeasurement(const G2DataStatistics& statistics, double antennaHeightMetres) = 0;
};

// The observation a mode-36 measurement leaves for the offset screen.
struct G2PendingObservation {
    int present = 0;
    Pnt point;
    G2DataStatistics statistics;
    G2Data snapshot;
    COleDateTime start = G2DataPosition::NoTime();
    COleDateTime end = G2DataPosition::NoTime();
    int postProcessing = 0;
    int overridden = 0;
    int storeFlags = 0;
};

// The program settings the manager keeps, as the program INI file's group "SETTINGS" holds them.
struct G2Settings {
    int skipModemSetting = 1;    // "GPSSkipModemSetting"
    int pozTimeTagging = 1;      // "DODUzODEZarevod": post-processing time notes on every point
    int leapSeconds = 18;        // "GPSLeapSecondValue": GPS minus UTC, seconds
    int promptRawLogging = 0;    // "GPSPromptRawLogging"
    int advancedSettings = 1;    // "GPSAdvancedSettings"
    int showCorrectionAge = 0;   // "ShowGPSMeasureBtnDataAge"
    int offerReferenceSetup = 1; // "ShowGPSRefSetup"

    // The INI key's member, or null for a key of another owner.
    int* Find(const CString& key);
    // The seven keys in file order.
    static const wchar_t* const kKeys[7];
    // A value read from the INI file; a leap-second count of 0 keeps 18.
    void Load(const CString& key, int value);
};

class G2 {
public:
    // DOP display items.
    static constexpr int kDopPdop = 0;
    static constexpr int kDopPrecisions = 4;
    // Instrument types.
    static constexpr int kRover = 4;
    static constexpr int kReference = 16;
    static constexpr int kDemo = 32;
    // The double press of the follow button, milliseconds.
    static constexpr std::uint64_t kFollowDoublePressMs = 750;

    // Uses the conversion engine it is given (the application's; none in some tests).
    explicit G2(CGPSPosition* engine = nullptr);
    virtual ~G2();
    G2(const G2&) = delete;
    G2& operator=(const G2&) = delete;

    // Settings and state to their start values; the profile set emptied and its default profiles
    // made.
    void Reset();

    // --- Connection. ---
    // The configured receiver connected: 1 connected, 0 not, any other value the driver's.
    int Connect(CWnd* parent);
    // Always 1; the arguments go to G2Base::Close unchanged.
    int Disconnect(int a, int b);
    // The factory: 1 connected, 0 no driver, other values the connect task's with the driver kept.
    int CreateDriver(CWnd* parent);
    void DestroyDriver();
    // A driver made outside the factory (a test's) takes the connection: owned, connected 1.
    void AdoptDriver(std::unique_ptr<G2Base> driver);
    // 1 with the published snapshot copied, 0 without a driver or when it was busy.
    int GetPosition(G2Data& data);
    int IsReceiverActive();
    G2Base* Driver() { return driver_.get(); }
    int IsConnected() const { return connected_; }

    // --- Position fan-out (monitor thread). ---
    void OnPositionUpdate(G2Data& data, int newPosition, int notify);
    // 1 when the reference station is acceptable; a mismatch is reported once per pair.
    int CheckStationId(int report, const G2Data* data);
    void AutoRecordPosition(const G2Data& data);
    void SetAutoRecord(int value);
    // Set by the point measurement and measured-position reference screens while they want each
    // new position.
    void SetMeasureNotices(int on) { measureNotices_ = on; }
    int GetMeasureNotices() const { return measureNotices_; }
    // The running point measurement screen, fed while registered and its notices are on. Null
    // unregisters and returns only after a CopyEpoch in progress has ended, so that the screen
    // may then be deleted.
    void SetMeasureSink(G2EpochSink* sink);
    void SetReferenceNotices(int on) { referenceNotices_ = on; }
    int GetReferenceNotices() const { return referenceNotices_; }
    // The measured-position reference screen, fed while registered and its notices are on (new
    // positions only). Null clears the notices and unregisters under the fan-out lock, returning
    // only after a CopyEpoch in progress has ended, so that the screen may then be deleted.
    void SetReferenceSink(G2EpochSink* sink);
    int IsAutoRecording() const { return autoRecord_; }
    // The mark that a failed grid conversion of the published position was reported; cleared, the
    // next failure is reported again.
    int IsGridErrorShown() const { return gridErrorShown_; }
    void ClearGridErrorShown() { gridErrorShown_ = 0; }
    // What shows the published position (the map), told each position that reaches the screens.
    // Unsubscribe returns only after a call in progress has ended, so that the subscriber may then
    // be deleted.
    void Subscribe(G2PositionSubscriber* subscriber);
    void Unsubscribe(G2PositionSubscriber* subscriber);
    // The body of the main frame's "G2_Pan" handler, and the follow button.
    void PanToPosition();
    void OnFollowButton();
    int IsFollowing() const { return followPosition_; }

    // --- Status texts. ---
    CString GetSolutionText(unsigned solutionType, int form) const;
    int GetSolutionClass(unsigned solutionType) const;
    CString GetMeasureButtonText();
    CString GetDOPText();
    void NextDOPItem();
    int GetDOPItem() const { return dopItem_; }
    CString GetSatelliteCountText();
    int CanMeasure();
    // Whether a caster that asks for GGA sentences may be connected: 1 without the flag, else 1
    // only while the receiver has a position (after telling the user when it has none).
    int CheckPositionForGGA(int sendGGA);
    int RequirePosition(int check);
    static int GetGpsWeek(const COleDateTime& date);
    static double GetGpsSecondsOfWeek(const COleDateTime& date);
    // hours x 10000 + minutes x 100 + seconds of a fix time; a part that cannot be read is -1.
    static double TimeCode(const COleDateTime& time);

    // --- Raw observation record. ---
    // The offset values: angles in the raw writer's units, distances and heights in the
    // project's length unit.
    using Offset = G2Services::RawOffset;
    void WriteRawObservation(Pnt& point, G2DataStatistics& statistics, int stake, const G2Data& data,
                             const COleDateTime& start, const COleDateTime& end, int postProcessing,
                             const Offset& offset, int toleranceOverride, const CString& newId);
    void AfterPointStored(int stored, int logEvent, const Pnt& point, int restoreKinematic,
                          int resendAntenna);

    // --- Task menu and measurement commands. ---
    struct TaskEntry {
        int value;
        CString caption;
        int icon;
        // 0: shown greyed, as an entry of the link that is not running now keeps its place.
        int enabled = 1;
    };
    // The menu's entries for the connected receiver, in order; an entry that the link's state
    // alone decides stays in its place, greyed while the link does not allow it.
    std::vector<TaskEntry> TaskMenuEntries();
    void ShowTaskMenu();
    // The picked value's action.
    void RunTaskAction(int value);
    // 1 done or nothing to do, 0 the command's screen ended without storing.
    int RunMeasureCommand(unsigned code);
    // The point measurement screen in mode 36: 1 when it ended with OK.
    int MeasureForOffset();
    // The tilt-offset screen kept by its opener; null while there is none.
    void SetTiltOffsetScreen(G2TiltOffsetScreen* screen) { tiltOffset_ = screen; }
    G2TiltOffsetScreen* GetTiltOffsetScreen() const { return tiltOffset_; }
    void SetPendingObservation(const G2PendingObservation& observation) { pending_ = observation; }
    const G2PendingObservation& GetPendingObservation() const { return pending_; }

    CGPSConfig& Profiles() { return profiles_; }
    G2CorrectionServerList& Servers() { return servers_; }
    G2Settings& Settings() { return settings_; }
    CGPSPosition* Engine() const { return engine_; }
    // The averaged position the point measurement screen measured last, which the calibration
    // screens read.
    G2DataPosGeod lastMeasuredPosition;
    // The point a measurement screen stored last; the screen sets it before it answers 1.
    const CString& LastStoredPointId() const { return lastStoredPointId_; }
    void SetLastStoredPointId(const CString& id) { lastStoredPointId_ = id; }

private:
    void gridCheck(const G2Data& data);
    void stationCheck(const G2Data& data);
    void fixSounds(const G2Data& data);
    // The position to every subscriber, under the fan-out lock.
    void publish(const G2Data& data);
    void offersAfterConnect(CWnd* parent);
    int stationModelSkipsCheck() const;
    std::uint32_t modelCode() const;
    int dopItemText(int item, const G2Data& data, CString& text) const;
    void rateMenu();
    void choiceMenu(const CString& title, const wchar_t* first, const wchar_t* second, int current,
                    int (G2Base::*pickFirst)(), int (G2Base::*pickSecond)());
    int runMeasureScreen(int mode);
    void pollBaseInfo();

    CGPSConfig profiles_;
    CGPSPosition* engine_ = nullptr;
    std::unique_ptr<G2Base> driver_;
    int connected_ = 0;
    G2Settings settings_;
    // Words the user-interface thread writes and the monitor thread reads.
    std::atomic<int> measureNotices_{0};
    std::atomic<int> referenceNotices_{0};
    std::atomic<int> dopItem_{kDopPdop};
    std::atomic<int> followPosition_{0};
    std::uint64_t lastFollowPress_ = 0;
    std::atomic<int> measurementBusy_{0};
    std::atomic<int> autoRecord_{0};
    std::atomic<int> firstAutoPointPending_{0};
    std::atomic<int> gridErrorShown_{0};
    int staticInit_ = 1;
    int expectedStationAtCheck_ = -1;
    int reportedStationAtCheck_ = -1;
    int baseInfoPolls_ = 0;
    G2CorrectionServerList servers_;
    int lastSolutionType_ = G2Solution::kNone;
    CString lastStoredPointId_;
    std::mutex feedLock_;
    G2EpochSink* measureSink_ = nullptr;
    G2EpochSink* referenceSink_ = nullptr;
    std::vector<G2PositionSubscriber*> subscribers_;
    std::uint64_t feedSequence_ = 0;
    G2PendingObservation pending_;
    G2TiltOffsetScreen* tiltOffset_ = nullptr;
    // The sensor-message alternation of the measure button.
    int sensorMessage_ = 0;
    std::uint64_t sensorMessageChanged_ = 0;
};
