#pragma once
// The base of every GNSS receiver driver: the receiver link, the working record the parsers fill
// and the published record other threads copy, the command exchange, the monitor, poll and task
// threads, and the virtual operations through which the manager, the screens and the correction
// sources drive the receiver. Every operation has a default, so a driver overrides only what its
// receiver supports; G2Icon overrides nothing.
//
// Threads: the monitor thread lives from construction to destruction and is the only one that
// runs parsers and writes the working record. The published record is read and written only under
// the data mutex; command exchanges and raw writes are serialised by the send mutex. Destruction
// closes the link and cancels the pending exchange first, so that no thread is left behind.
#include "platform/framework/CString.h"
#include "platform/system/Sync.h"
#include "program/geodesy/CRTCMTransformaitonMessages.h"
#include "program/gnss/framework/DepthSounder.h"
#include "program/gnss/framework/G2DataRadioConfig.h"
#include "program/gnss/framework/G2DataStatus.h"
#include "program/gnss/framework/G2Internet.h"
#include "program/gnss/framework/G2Serial.h"
#include "program/gnssdata/G2Data.h"
#include "program/link/CGPSSerial.h"
#include "shared-library/computation/Pnt.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class CGPSConfig;
class CLinkClock;
class G2Base;
struct structDatumTransformation;
struct structProfileG2;

// One channel of an external radio.
struct structRadioChannel {
    CString text;
    double frequency = 0; // Hz
};

struct structRadioSettings {
    static constexpr int kChannels = 60;
    int type = 0;
    int channelCount = 0;
    int channel = 0;
    std::array<structRadioChannel, kChannels> channels{};
    double frequency = 0;                      // Hz
    int powerMin = 0, powerMax = 0, power = 0; // mW
    int afterPower = 0;
    std::uint8_t block[200] = {};
    int protocol = 0;
    int codes[8] = {};
    // What the radio and L-band page reads and writes besides: the protocol ids the radio offers
    // (at most kProtocols looked at), scrambling 0 off or 1 to 255, the L-band data rate in bit/s
    // and the channel spacing in Hz.
    static constexpr int kProtocols = 50;
    int protocolCount = 0;
    std::array<int, kProtocols> protocols{};
    int scrambling = 0;
    int squelch = 0;
    int option = 0;
    int rate = 0;
    int spacing = 0;
};

// One time-dependent similarity transformation between Earth-centred frames: metres, radians and
// parts per one, each with its rate per year from the reference epoch (a decimal year).
struct G2FrameParameters {
    double referenceEpoch = 0;
    std::array<double, 3> translation = {};
    std::array<double, 3> translationRate = {};
    std::array<double, 3> rotation = {};
    std::array<double, 3> rotationRate = {};
    double scale = 0;
    double scaleRate = 0;
};

class G2Base {
public:
    static constexpr int kCommandSize = 2000;
    static constexpr int kPollSlots = 8;
    static constexpr int kDefaultReplySeconds = 5;
    static constexpr DWORD kDataMutexMs = 100;
    static constexpr DWORD kSendMutexMs = 2000;
    // Verdicts of an exchange.
    static constexpr int kPass = 0;
    static constexpr int kFail = 1;
    static constexpr int kNoAnswer = 2;
    // Raw-logging states.
    static constexpr int kRawUnknown = 0;
    static constexpr int kRawOff = 1;
    static constexpr int kRawOn = 2;
    // Bits of the constellation masks.
    static constexpr std::uint32_t kInitialCapability = 76; // GPS, GLONASS, SBAS

    G2Base(structProfileG2& profile, std::uint32_t modelCode);
    virtual ~G2Base();
    G2Base(const G2Base&) = delete;
    G2Base& operator=(const G2Base&) = delete;

    void SetProfileSet(CGPSConfig* profiles) { profiles_ = profiles; }
    void SetKeepPortSettings(int on) { keepPortSettings_ = on; }
    // Closes the link, cancels the pending exchange and joins every thread of the base. A driver
    // calls it first in its destructor, so that no parser runs on its freed members; the base
    // destructor calls it again.
    void Shutdown();
    // Returns what the parsers fill (the records, the scratch words, the pending command) to the
    // state of a driver just made; the link, the events and the threads stay. A driver with parse
    // state of its own extends it. For a driver that parses input after input, as a fuzz target's.
    virtual void ResetParsing();

    // --- Virtual operations: 0 failed, refused or not supported; 1 done or yes. ---
    virtual int Open() { return 0; }
    virtual int Initialize() { return 0; }
    virtual int Close() { return 0; }
    virtual int SetBaudRate(int baud) { return 0; }
    virtual int SetAntenna() { return 0; }
    // The same, with the receiver's own reason when it refuses (left empty when it gives none).
    virtual int SetAntennaWithReason(CString& reason) { return SetAntenna(); }
    virtual int SetElevationMask() { return 0; }
    virtual int QueryReceiverInfo() { return 0; }
    virtual int QueryBaseInfo() { return 0; }
    virtual int QueryLBandStatus() { return 0; }
    virtual int QueryServiceStatus(int kind) { return 0; }
    // The link status fields the driver fills in the published snapshot, as bits: 0x1 format,
    // 0x2 message count, 0x4 age, 0x8 link quality, 0x10 reception state, 0x20 station id, 0x40
    // station position, 0x80 station name, 0x100 baseline, 0x200 and 0x400 the radio's two texts,
    // 0x800 radio frequency, 0x1000 channel spacing, 0x2000 and 0x4000 the signal levels, 0x8000
    // transmit power, 0x10000 the radio number, 0x20000 the radio protocol, 0x40000 the network
    // address and port. None by default.
    virtual std::uint32_t GetLinkInfoFields() { return 0; }
    virtual int SetSatelliteOutput(int on) { return 0; }
    virtual int StartOutput() { return 0; }
    virtual int ReservedCapability() { return 0; }
    virtual int StopOutput() { return 0; }
    virtual int SetDynamics(int moving, int send) { return 0; }
    virtual int SetStaticInit(int on) { return 0; }
    virtual int RestartOutput(int rateCode) { return 0; }
    virtual int SetConstellations(std::uint32_t mask) { return 0; }
    // The systems the receiver reported as chosen, else those it was set to, else those of the
    // systems it offers that it tracks (a receiver that tells nothing uses what it tracks).
    virtual int GetConstellations(std::uint32_t& mask);
    virtual int SetGlonassBias(int mode, int automatic, double value) { return 0; }
    virtual int GetGlonassBias(int& mode, int& automatic, double& value) { return 0; }
    virtual int HasGlonassBias() { return 0; }
    virtual int SetNMEAOutput(int port, int rate, const int* sentences, int count) { return 0; }
    virtual int GetNMEAOutput(int& port, int& rate, int* sentences, int count) { return 0; }
    virtual int ResetReceiver() { return 0; }
    virtual int CanResetReceiver() { return 0; }
    virtual int ExitBaseRover() { return 0; }
    virtual int QueryStorage() { return 0; }
    virtual int ListFiles() { return 0; }
    virtual int GetLogFile(CString& name, int& flag) { return 0; }
    virtual int FormatStorage() { return 0; }
    virtual int StartLogging(const char* fileName, int rateCode, int formatKind) { return 0; }
    virtual int StopLogging() { return 0; }
    virtual int SetLogAutoStart(int on) { return 0; }
    virtual int GetLogAutoStart(int& on) { return 0; }
    virtual int LogPointEvent(int kind, const char* pointName, const char* description) { return 0; }
    virtual int RecordsPointEvents() { return 0; }
    virtual int DeleteFiles(const CString& name, int all) { return 0; }
    virtual int QueryLogEntries() { return 0; }
    virtual int ApplyLogEntry() { return 0; }
    virtual int SetSeedPosition(const G2DataPosition* position, int kind) { return 0; }
    virtual int ResetRTK() { return 0; }
    virtual int CanResetRTK() { return 0; }
    virtual int SetLBand() { return 0; }
    virtual int GetLBand() { return 0; }
    virtual int WiFiControl(int action) { return 0; }
    virtual int HasSourcetableOption() { return 0; }
    virtual int GetSourcetable(int option) { return 0; }
    virtual int ConnectNTRIP(const char* mountPoint, int format, int sendPosition) { return 0; }
    virtual int IsConfigurable() { return 0; }
    // Latitude and longitude in degrees, height in metres.
    virtual int StartDataLink(int kind, const G2DataPosition* reference, double latitude, double longitude,
                              double height, int station) {
        return 0;
    }
    virtual int StopDataLink() { return 0; }
    virtual int SetRoverCorrections(int format) { return 0; }
    virtual int StartBase() { return 0; }
    virtual int GetBaseConfig() { return 0; }
    virtual std::uint32_t GetStatusInfoMask() { return 127; }
    // The receiver's current status in a line, as a point occupation notes it; empty while the
    // driver keeps none.
    virtual CString GetStatusText() { return CString(); }
    virtual int SendCorrections(const std::uint8_t* bytes, int length) { return 0; }
    virtual int SendCorrectionsAlt(const std::uint8_t* bytes, int length) { return 0; }
    virtual int SupportsRTCMTransformation(structProfileG2& profile, int radio) { return 0; }
    virtual int HasElectronicBubble() { return 0; }
    virtual int SetElectronicBubble(int on) { return 0; }
    virtual int GetElectronicBubble(int& on) { return 0; }
    virtual int UsesExternalCalibration() { return 0; }
    virtual int IsTiltCompensatedInReceiver() { return 0; }
    virtual int GetCalibrationDate(int& year, int& month, int& day, int& hour, int& minute, int& second) {
        return 0;
    }
    virtual int ApplyTiltSettings() { return 0; }
    virtual int IsTiltAvailable() { return 0; }
    virtual int SupportsShakeMode() { return 0; }
    virtual int CanCalibrateLevel() { return 0; }
    virtual int CalibrateLevel() { return 0; }
    virtual int CanCancelLevelCalibration() { return 0; }
    virtual int CancelLevelCalibration() { return 0; }
    virtual int LevelCalibrationNeedsFinish() { return 0; }
    virtual int FinishLevelCalibration() { return 0; }
    virtual int GetLevelCalibrationProgress(int& percent, int& timedOut) { return 0; }
    virtual int HasTiltHardware() { return 0; }
    virtual int CanCalibrateCompass() { return 0; }
    virtual int CalibrateCompass() { return 0; }
    virtual int CanCancelCompassCalibration() { return 0; }
    virtual int CancelCompassCalibration() { return 0; }
    virtual int CompassCalibrationNeedsFinish() { return 0; }
    virtual int FinishCompassCalibration() { return 0; }
    virtual int GetCompassCalibrationProgress(int& percent, int& timedOut) { return 0; }
    virtual int ReceiverAppliesDeclination() { return 0; }
    virtual int SupportsMagneticFieldLimit() { return 0; }
    // Parses one message into the working record; verdict 0 pass, 1 fail, 2 none (preset). 1 when
    // the message was recognised. Monitor thread.
    virtual int ParseData(const char* message, int length, int& verdict) { return 0; }
    virtual int SetFixModeStrict() { return 0; }
    virtual int SetFixModeNormal() { return 0; }
    virtual int GetFixMode() { return 0; }
    virtual int SetQualityExtraSafe() { return 0; }
    virtual int SetQualityNormal() { return 0; }
    virtual int GetQualityLevel() { return 0; }
    // The reply parsers of parser modes 1 (external radio), 2 (the board's caret frames) and 3
    // (the board's dollar frames, device records and modem lines): 1 when the message is the reply
    // to the pending command, with the verdict 0 pass or 1 fail (or left at 2), else 0. Monitor
    // thread. G2BaseRadioReply.cpp, G2BaseBoard.cpp, G2BaseModem.cpp.
    virtual int ParseRadioReply(const char* message, int length, int& verdict);
    virtual int ParseCaretReply(const char* message, int length, int& verdict);
    virtual int ParseDeviceRecordReply(const char* message, int length, int& verdict);

    // --- Receiver pass-through: the board in front of the GNSS engine, its modem, external radios. ---
    // A caret frame (id, payload of 0 to 255 bytes): 1 when the board confirmed. The time-out in
    // seconds is used for id 11 only; a given reply buffer (kCommandSize bytes) and length receive
    // the stored reply frame of the ids that return data.
    int SendCaretFrame(int id, const std::uint8_t* payload, int length, int timeoutSeconds = -1,
                       std::uint8_t* reply = nullptr, int* replyLength = nullptr);
    // The caret frame of an id and its payload (0 to 255 bytes), and the reply time-out in seconds
    // of an id (given: the caller's, for id 11; -1 the default), for drivers with a sender of
    // their own.
    static std::vector<std::uint8_t> CaretFrame(int id, const std::uint8_t* payload, int length);
    static int CaretReplySeconds(int id, int given);
    // A dollar frame: 1 when the board confirmed. Command 'c' sends the payload as a plain text line
    // (length 0: its own length).
    int SendDollarFrame(int command, const std::uint8_t* payload, int length);
    // 1 resumes, 0 pauses the board's correction relay while internet corrections run.
    void SetCorrectionRelay(int flag);
    // Caret replies dropped for a bad length, complement or check byte.
    unsigned GetBadCaretFrames() const { return badCaretFrames_; }
    // The board's modem: 1 when every counted step passed (CloseReceiverModem always 1).
    int SetupReceiverModem();
    int CloseReceiverModem();
    int GetSourcetableViaModem();
    int ConnectNTRIPViaModem(const char* mountPoint, int sendGGA);
    // External radios by the profile's radio type; true when the type's counted commands passed.
    bool QueryExternalRadio(int radioType);
    bool ConfigureExternalRadio(int radioType);
    // Radios reached by the receiver's own relay command (prefix) or its internal radio. value is
    // the frequency in Hz for type 32, the base channel for type 256; power in mW.
    bool QueryRadioViaReceiver(int radioType, const char* prefix, structRadioSettings* settings);
    bool ConfigureRadioViaReceiver(int radioType, const char* prefix, int hopping, double value, int unused,
                                   int power, structRadioSettings* settings);
    // Channels a radio without a channel list is asked for at most, one by one.
    static constexpr int kRadioScanChannels = 9601;
    // The power choices of a radio's range (mW) into the radio configuration record.
    void RebuildRadioPowers(int minimum, int maximum);
    G2Internet& Internet() { return internet_; }
    G2Serial& SerialSource() { return serialSource_; }
    // The profile's second handheld port (a COM port or the Bluetooth module) as the correction
    // source, each block written to the receiver: 1 when the port is open and its worker runs.
    int ConnectSerialSource();

    // --- State of the base. ---
    // Asks the receiver once (GetLogFile) while the state is unknown.
    int IsRawLogging();
    void SetRawLoggingState(int on) { rawLogging_ = on == 1 ? kRawOn : kRawOff; }
    int GetRawLoggingState() const { return rawLogging_; }
    int StartRawLogging(const CString& fileName, int rateCode, int formatKind);
    int StopRawLogging(const CString& fileName);
    CString GetRawLogFileName();
    // The point event with the texts as the receiver's 8-bit strings; -1 without sending when a
    // text holds a character a receiver command cannot carry (IsPointEventText).
    int LogPointEventText(int kind, const CString& pointName, const CString& description);
    // 1 when every character is printable ASCII.
    static int IsPointEventText(const CString& text);
    int IsTiltOffsetMeasuring();
    // Mask 0: whether nothing is enabled; otherwise whether every bit of it is.
    int IsConstellationEnabled(std::uint32_t mask) const;
    void SetEnabledConstellations(std::uint32_t mask) { enabledConstellations_ = mask; }
    void SetReportedConstellations(std::uint32_t mask) { reportedConstellations_ = mask; }
    std::uint32_t GetConstellationCapability() const { return constellationCapability_; }
    int GetElevationMaskInUse() const { return elevationMaskInUse_; }
    int IsDataLinkStarted() const { return dataLinkStarted_; }
    // The manager marks a link the receiver already runs (it reports RTK corrections at connect).
    void SetDataLinkStarted(int on) { dataLinkStarted_ = on; }
    int GetPortInUse() const { return portInUse_; }
    int SetNTRIPMountpoint(const char* mountPoint, int format, int sendPosition);
    static void CopyRadioParameters(structRadioSettings& destination, const structRadioSettings& source);
    void SetRadioCaption(const CString& text);
    void SetRadioModel(const CString& label, const CString& value);
    void SetRadioFirmware(const CString& label, const CString& value);
    CString GetRadioModel() const;
    // Received RTCM transformation messages into the store the conversion engine reads; 1. A new
    // system identification of the datum message posts one raw note to the user-interface thread.
    int FeedRTCMTransformation(const std::uint8_t* bytes, int length);
    CRTCMTransformaitonMessages& RTCMMessages() { return rtcmMessages_; }

    // --- Frame transformation. ---
    // Moves an Earth-centred point (metres) in place at the observation epoch (decimal year);
    // inverse 1 goes from the regional frame to the service frame.
    static void TransformFrame(const G2FrameParameters& parameters, int inverse, double epoch, double& x,
                               double& y, double& z);
    // The L-band datum modes ("DatumTransMode").
    static constexpr int kDatumNone = 0, kDatumUser = 2;
    // The built-in set of an L-band datum mode (3 NAD83, 4 GDA94, 5 and 7 ETRS89), else none.
    static const G2FrameParameters* BuiltInFrameSet(int mode);
    // The set the profile's L-band datum selects: the user's parameters for mode 2, a built-in set
    // for its mode; none for mode 0 (no transformation) or a mode without a set.
    static std::optional<G2FrameParameters> FrameSet(const structDatumTransformation& datum);
    // The profile's parameters (metres, millimetres a year, arc-seconds and arc-seconds a year,
    // parts per billion and parts per billion a year, a whole reference year) in the
    // transformation's units (metres, radians, parts per 1, per year), and back.
    static G2FrameParameters UserFrameSet(const structDatumTransformation& datum);
    static structDatumTransformation ProfileDatum(const G2FrameParameters& set);
    // The observation epoch of a date as a decimal year: the year plus the day of the year
    // (counted from 1) over 365; the current UTC date's for the other.
    static double ObservationEpoch(int year, int dayOfYear);
    static double CurrentObservationEpoch();

    // --- Position publication. ---
    // newPosition 1 after a new fix; notify 1 tells listeners although no fix arrived.
    void PublishPosition(int newPosition, int notify);
    // 1 with the published record copied, 0 when the data mutex was busy for 100 ms.
    int GetData(G2Data& record);
    G2Data& WorkingData() { return working_; }

    // --- Command exchange. ---
    // Verdict 0 pass, 1 fail or cancelled, 2 no answer or the send mutex busy. Length 0: a text.
    // Reply time-out in seconds, -1 the default; delay between attempts in milliseconds.
    int SendCommand(const char* command, int length, int replySeconds, int attempts, int delayMs);
    // The same for a command carrying a PIN, password or login: the trace shows "***".
    int SendSecretCommand(const char* command, int length, int replySeconds, int attempts, int delayMs);
    // One attempt with the send mutex held; 1 on pass.
    int SendAndWait(const char* command, int length, int replySeconds, int& verdict, bool secret = false);
    // A raw write without a reply; the link's result, 0 when the send mutex was busy.
    int WriteData(const void* bytes, int length);
    void SetCancel(int on);
    int IsCancelled() const { return cancel_; }
    // Profile or user text put into a command: refuses CR, LF, other control characters and the
    // given separators, with the reason in why. 1 when it may be sent.
    static int CheckCommandText(const CString& text, const char* separators, CString* why = nullptr);
    // The pending command, for parsers to compare replies with (empty while none is pending).
    const char* PendingCommand() const { return pending_; }
    int PendingLength() const { return pendingLength_; }
    void SetParserMode(int mode) { parserMode_ = mode; }
    int GetParserMode() const { return parserMode_; }

    // --- Threads and long tasks. ---
    // 1 when the task ended without an error text.
    int RunTask(int code, const CString& caption);
    int SetPositionRate(int rateCode);
    // Interval in milliseconds, reply time-out in seconds (-1: 2).
    int StartPollThread(int intervalMs, int replySeconds);
    int StopPollThread();
    // Eight commands and their lengths (0 leaves a slot empty).
    int SetPollCommands(const char* const* commands, const int* lengths);
    int IsLinkActive() const { return linkActive_; }
    // The connect task: 1 connected and configured, 0 failed, other values handed on.
    int ConnectTask();
    static constexpr int kSearchRates[] = {115200, 57600, 38400, 19200, 9600};

    CGPSSerial& Link() { return link_; }
    structProfileG2& Profile() { return profile_; }
    DepthSounder& Sounder() { return *sounder_; }
    // A driver with a sounder of its own (tests: one on a pty).
    void SetSounder(std::unique_ptr<DepthSounder> sounder) { sounder_ = std::move(sounder); }
    // The text of a resource number, for the wait screen.
    static CString Text(unsigned id);

protected:
    CGPSConfig* ProfileSet() const { return profiles_; }

    // Scratch words of the subclasses.
    int driverFlags_[2] = {};
    char replyCopy_[kCommandSize] = {};
    int replyCopyLength_ = 0;
    CString driverText_;
    int elevationMaskInUse_ = 0;
    int dataLinkStarted_ = 0;
    std::uint32_t constellationCapability_ = kInitialCapability;
    std::uint32_t reportedConstellations_ = 0;
    std::uint32_t enabledConstellations_ = 0;
    int referenceMode_ = 0;
    std::atomic<int> currentRadioType_{1};

    // Set before tasks 2, 4, 5 and 10.
public:
    int dataLinkStartKind = 0;
    const G2DataPosition* dataLinkReference = nullptr;
    int sourcetableOption = 0;
    // Set by the reference set-ups once the base position is given; a reference link starts only
    // after it.
    int baseSetUp = 0;
    std::uint32_t taskConstellationMask = 0;

    structRadioSettings radioSettings;
    G2DataHardware hardware;
    G2DataRadioConfig radioConfig;
    G2DataMobileConfig mobileConfig;
    G2DataLBandConfig lbandConfig;
    G2DataNTRIPSourcetable sourcetable;
    G2DataFileList files;
    G2DataFileListCHC sessions;
    G2DataTiltCompass tiltCompass;
    G2DataWiFiList wifiNetworks;
    G2DataSatelliteList satellitesInView;

private:
    CLinkClock& clock() const;
    void monitorThread();
    // One message the monitor took: the link's inactivity notice or a message for the parser.
    void takeMessage(const char* message, int length, bool& wentInactive);
    void handleMessage(const char* message, int length);
    int parse(const char* message, int length, int& verdict);
    void pollThread();
    void taskThread();
    int runTaskCode(CString& error);
    void doneMessage();
    int connectLink();
    int searchRate(int& result);
    int switchToPreferredRate(int found);
    void startSounder();
    void status(unsigned id);
    void fail(unsigned id);
    int sendCommand(const char* command, int length, int replySeconds, int attempts, int delayMs,
                    bool secret);
    void postBarUpdate();
    bool takeDataMutex();
    void toGrid(G2DataPosition& position);
    void speedAndCourse(G2DataPosition& position);
    void stopMonitorThread();
    static void postTransformationNote(int systemId);

    CGPSSerial link_;
    HANDLE dataEvent_ = nullptr;
    // Guards the published record; a process lock rather than a system handle, so that the
    // publication of every epoch costs no handle look-up and no allocation.
    std::timed_mutex dataLock_;
    G2Data published_;
    G2Data working_;
    structProfileG2& profile_;
    CGPSConfig* profiles_ = nullptr;
    G2Internet internet_;
    G2Serial serialSource_;
    std::unique_ptr<DepthSounder> sounder_;
    std::uint32_t modelCode_ = 0;
    int defaultReplySeconds_ = kDefaultReplySeconds;
    std::atomic<int> linkActive_{1};
    HANDLE passEvent_ = nullptr;
    HANDLE failEvent_ = nullptr;
    HANDLE sendMutex_ = nullptr;
    char pending_[kCommandSize] = {};
    int pendingLength_ = 0;
    std::atomic<int> parserMode_{0};
    std::thread monitor_;
    HANDLE monitorStop_ = nullptr;
    std::thread poll_;
    HANDLE pollStop_ = nullptr;
    char pollCommands_[kPollSlots][kCommandSize] = {};
    int pollLengths_[kPollSlots] = {};
    int pollIntervalMs_ = 0;
    int pollReplySeconds_ = 0;
    std::atomic<int> rawLogging_{kRawUnknown};
    CString rawLogName_;
    std::atomic<int> taskCode_{0};
    int keepPortSettings_ = 0;
    std::uint32_t previousFixTick_ = 0;
    Pnt previousGrid_;
    double previousSpeed_ = 0;  // metres per second
    double previousCourse_ = 0; // degrees
    G2DataPosition keptPosition_;
    int portInUse_ = 0;
    std::atomic<int> cancel_{0};
    std::thread task_;
    CString taskError_;
    CRTCMTransformaitonMessages rtcmMessages_;
    // Coalesces message 3: one post at a time until the bar has taken it.
    std::atomic<bool> barUpdatePending_{false};

    // The pass-through exchanges with the board, its modem and external radios.
    class PassThrough;
    class PowerRestore;
    int radioQuery(PassThrough& exchange, int radioType);
    int radioConfigure(PassThrough& exchange, int radioType);
    int radioSend(const std::string& command, int replySeconds = -1);
    int radioSend(const std::vector<std::uint8_t>& command, int replySeconds = -1);
    int radioEscape(int radioType);
    void radioLeave();
    int linkRadioPowers(int radioType);
    int linkRadioQuery(int radioType);
    void scanChannels();
    int slConfigure();
    int slConfigureChannels();
    int linkRadioConfigure(int radioType);
    int linkSpacing();
    bool relayedRadioQuery(const std::string& prefix);
    bool internalRadioQuery();
    // One attempt that a cancel does not stop: what puts a radio back as it was.
    int sendDespiteCancel(const char* command, int replySeconds = -1);
    void pauseUnlessCancelled(unsigned ms);
    int parseDollarReply(const char* message, int length, int& verdict);
    int parseModemReply(const CString& reply, int& verdict);
    int modemSend(const char* command, int replySeconds = -1, int attempts = 1, bool secret = false);
    // Switches the receiver port to the modem, runs the steps in line framing and switches back.
    int modemFrame(const std::function<int()>& steps);
    std::string modemGGA();
    // Pass-through state: the data reply of the last caret frame, the source table arriving in caret
    // chunks, the flags of the modem's source-table fetch and caster connection, the pending text
    // of a relayed radio reply.
    std::uint8_t caretReply_[kCommandSize] = {};
    int caretReplyLength_ = 0;
    std::atomic<unsigned> badCaretFrames_{0};
    CString sourcetableText_;
    std::atomic<int> sourcetableFlag_{0};
    std::atomic<int> ntripConnectFlag_{0};
    CString radioPendingText_;

    friend class G2BaseTestAccess;

public:
    // The bar took message 3; the next one may be posted.
    void OnBarUpdateTaken() { barUpdatePending_ = false; }
};

// A receiver that needs no command protocol.
class G2Icon : public G2Base {
public:
    using G2Base::G2Base;
};
