#pragma once
// The one total-station driver of the program: it stands for whatever total station, laser
// rangefinder, angle encoder or Disto distance meter the current profile selects. It keeps a copy
// of the selected model record, which reply parsers and command builders may rewrite (selecting
// the model again restores the table's values), the current total-station and Disto profiles,
// the values the reply parsers fill and the state of the instrument commands. The application
// makes it at start-up, resets it when a project closes, and disconnects and deletes it at exit.
//
// Units: angles in decimal degrees, distances and heights in metres. Operations answer 1 for
// success and 0 for failure or when the model lacks the operation; the capability tests answer 0
// while no model is selected.
#include "platform/framework/CString.h"
#include "platform/framework/WindowTypes.h"
#include "platform/system/Handles.h"
#include "program/link/CLinkReadGroup.h"
#include "program/raw/CRawWriterServices.h"
#include "program/totalstation/CProfileT2.h"
#include "program/totalstation/CRadio.h"
#include "program/totalstation/driver/CRotator.h"
#include "program/totalstation/driver/T2ModelRecord.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Shot.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class CBasicMeasure;
class COrientate;
class CComboBox;
class CGPSSerial;
class CTarget;
class CLinkClock;
class CProgressWnd;
class CWnd;
namespace tinyxml2 {
class XMLElement;
}

// The text with which a callee tells its caller that the user has been told already.
inline constexpr const wchar_t* kDontDisplayErrorMessage = L"DONT_DISPLAY_ERROR_MESSAGE";

// The command sets whose replies one parser reads; every model has at most one.
enum class T2ReplyFamily {
    None,
    GeoCom,
    Gsi,
    Gsi8,
    OstrellRobotic,
    Ostrell,
    EaEe,
    MarvetRobotic,
    ThreeWord,
    Kelmir,
    DpDm,
    Tc,
    Elta,
    Impulse,
    TruPulse,
    TruAngle,
    Pradel,
    MeasGet,
    DistoA6,
    GeoFennel,
};
inline constexpr int kT2ReplyFamilyCount = int(T2ReplyFamily::GeoFennel) + 1;

class T2;
// Reads one message of its command set into the driver's values; 1 when the message answered the
// command being exchanged (T2::GetLastCommand). port is 0 for the first link, 1 for the second.
// Runs on the driver's reader thread.
using T2ReplyParser = std::function<int(T2& driver, std::string_view message, int port)>;

// What the reply parsers fill. Angles in decimal degrees, distances in metres, tick counts in
// milliseconds; an unset double holds -99999999.0.
struct T2Values {
    double m_hz = UNDEFINED_VALUE; // horizontal circle reading of the last measurement
    double m_vz = UNDEFINED_VALUE; // zenith angle
    double m_slopeDist = UNDEFINED_VALUE;
    std::uint32_t m_distTime = 0;
    // The live values.
    double m_trackHz = UNDEFINED_VALUE;
    double m_trackVz = UNDEFINED_VALUE;
    double m_trackDist = UNDEFINED_VALUE;
    int m_trackNew = 0;
    std::uint32_t m_trackTime = 0;
    Pnt m_lastTrackPoint;
    double m_tiltX = UNDEFINED_VALUE; // length incline
    double m_tiltY = UNDEFINED_VALUE; // cross incline
    double m_tiltState = UNDEFINED_VALUE;
    CString m_instModel;
    CString m_instSerial;
    CString m_instFirmware;
    CString m_instSoftware;
    CString m_instBattery;
    double m_batteryLevel = UNDEFINED_VALUE;
    int m_replyStatus = 0; // 0 when the last reply was good
    int m_replyError = 0;  // the instrument's own error code
    CString m_instText6;
    CString m_instText7;
    CString m_instText8;
};

// The driver's level snapshot: the reply status and the length and cross inclines (degrees,
// unset -99999999.0 until a tilt came); the tilt state is not used by the level logic.
struct T2LevelData {
    int status = 0;
    double tiltLength = UNDEFINED_VALUE;
    double tiltCross = UNDEFINED_VALUE;
    double tiltState = 1.0;
    bool IsDefined() const { return tiltLength != UNDEFINED_VALUE && tiltCross != UNDEFINED_VALUE; }
};

// The instrument's own settings as the driver last read or sent them (temperature in degrees
// Celsius, pressure in millibar).
struct T2InstrumentSettings {
    double temperature = 0;
    double pressure = 0;
    double ppm = 0;
    double refractionCoefficient = 0;
    std::int32_t option3 = 0;
    std::int32_t displayIllumination = 0;
    std::int32_t option1 = 0;
    std::int32_t option0 = 0;
    std::int32_t laserPointerSetting = 0;
    std::int32_t atmosphereInput = 0;
    std::int32_t horizontalCorrection = 0;
    std::int32_t compensator = 0;
    std::int32_t option6 = 0;
};

class T2 {
public:
    // The application's instrument types the driver acts on.
    static constexpr int kInstTotalStation = 2;
    static constexpr int kInstDemo = 3;
    static constexpr int kInstDisto = 256;
    // Measuring kinds that choose the target height.
    static constexpr int kForesight = 1;
    static constexpr int kBacksight = 2;
    static constexpr int kOtherTarget = 3;
    // What stepping answers after a make's last model: -1 as a 32-bit code.
    static constexpr std::uint32_t kNoNextModel = 0xFFFFFFFF;
    static constexpr int kInstrumentHeightKind = 4;
    // Measuring kinds: a full observation, and the angles the turning operations take.
    static constexpr int kFullObservation = 1;
    static constexpr int kAnglesForTurning = 2;
    // Measuring failures (GetMeasureError) and the caller's error value of Measure.
    static constexpr int kCancelled = 1;
    static constexpr int kNoDistance = 64;
    static constexpr int kOutOfRange = 128;
    static constexpr int kSearchFailed = 512;
    static constexpr int kNoAnswer = 0x8000;
    // The measuring failure of a target the instrument refused.
    static constexpr int kTargetRefused = 0x10000;
    // The make 0x40000 robots refused the reflector.
    static constexpr int kReflectorRefused = 0x80000;
    // The level display's kinds of SetLevelMode.
    static constexpr int kLevelStart = 1;
    static constexpr int kLevelEnd = 2;
    static constexpr int kLevelCheck = 3;
    // Texts of this length or longer are refused by the field readers.
    static constexpr std::size_t kTextLimit = 2000;

    T2();
    virtual ~T2();
    T2(const T2&) = delete;
    T2& operator=(const T2&) = delete;

    // Back to the state of a new driver's measuring: switches off, values unset, profile lists
    // emptied, both current profiles reset, no model copied.
    void Reset();

    // Connection (T2Link.cpp). The link itself answers 0 here; connected is the driver's own flag.
    virtual int IsLinkAlive() { return 0; }
    virtual int IsConnected();
    // Opens the current profile's links, starts the instrument and the driver's threads behind
    // the progress window (the driver's own when null): 1 when connected. The demo instrument
    // connects without a link.
    virtual int Connect(CProgressWnd* progress);
    // Stops both threads, then closes and frees the links; quiet 0 shows the wait cursor meanwhile.
    virtual void Disconnect(int quiet);
    // After a power resume: opens the first link again and starts the instrument as at connect;
    // 1 when it answers (the demo instrument: while connected).
    int ResumeLink(CProgressWnd* progress);
    // The links, made on first use; the driver owns them until it disconnects.
    CGPSSerial* GetPort1();
    CGPSSerial* GetPort2();
    // A user line ("US") in the first link's trace; nothing while it is not open.
    void WriteUserTrace(const CString& text);
    // The time the driver's ticks, waits and cadence run on: the links' clock.
    CLinkClock& Clock() const;

    // The exchange. bytes is a command buffer (its text ends at its first NUL) and length its
    // slot's length (0 or -1: the text up to the NUL); parts split by separator are sent one after
    // the other. timeoutSeconds 0 takes the record's. port 0 is the first link, 1 the second; send
    // 0 only waits. cancelled and timedOut may be null. 1 when a reply was accepted: with a
    // progress window any part's, without one the first part's.
    int SendAndWait(std::string_view bytes, int length, char separator, int timeoutSeconds,
                    CProgressWnd* progress, int* cancelled, int send, int port, int* timedOut);
    // One exchange on the first link under the sending lock, tried up to the record's sendTries
    // times; no further try once the progress window was cancelled. A given progress window shows
    // progressText (27613 when empty) meanwhile.
    int SendWithRetry(std::string_view bytes, int length, char separator, int timeoutSeconds,
                      CProgressWnd* progress = nullptr, const CString& progressText = CString(),
                      int* cancelled = nullptr, int send = 1, int* timedOut = nullptr);
    int SendWithRetryPort2(std::string_view bytes, int length, char separator, int timeoutSeconds,
                           CProgressWnd* progress = nullptr, const CString& progressText = CString(),
                           int* cancelled = nullptr, int send = 1, int* timedOut = nullptr);
    // A model's command slot with the record's separator and time-out.
    int SendCommand(const T2Command& slot, CProgressWnd* progress = nullptr,
                    const CString& progressText = CString());
    // The start-up of the first link: delays, the wake line, the radio and the init command.
    int InitInstrument(CProgressWnd* progress, CString& errorText);
    int InitPort2();
    void AfterConnect(CProgressWnd* progress);
    void SendAfterConnectPort2();
    void SendDisconnectCommands();
    // The command being exchanged, for the parsers to tell what was asked; the exchange sets it
    // for each part it sends and empties it afterwards.
    std::string GetLastCommand() const;
    void SetLastCommand(std::string_view command);
    // The command cut at its first line end, kept so from then on: one hold of the lock, for the
    // parsers that read it at every reply.
    std::string CutLastCommand();
    // One GeoCOM reply (T2GeoCom.cpp), the parser of that family unless a test installs another:
    // 1 when it answers the command being exchanged. Runs on the reader thread.
    int ParseGeoComReply(std::string_view message);
    // The other command sets' replies, one family to a file (T2Gsi.cpp, T2EaEe.cpp,
    // T2MarvetRobotic.cpp, T2Ostrell.cpp, T2OstrellRobotic.cpp, T2DpDm.cpp, T2Kelmir.cpp,
    // T2Pradel.cpp, T2Tc.cpp, T2Elta.cpp, T2MeasGet.cpp): each answers 1 when the message answers
    // the command being exchanged and 0 otherwise, and tells the reply's verdict through the reply
    // status. They run on the reader thread; replies to the robots are written back from there.
    int ParseGsiReply(std::string_view message);
    int ParseGsi8Reply(std::string_view message);
    int ParseEaEeReply(std::string_view message);
    int ParseMarvetRoboticReply(std::string_view message);
    int ParseOstrellReply(std::string_view message);
    // port: 0 the first link, 1 the second (the robot's radio).
    int ParseOstrellRoboticReply(std::string_view message, int port);
    int ParseDpDmReply(std::string_view message);
    int ParseKelmirReply(std::string_view message);
    // Decimal degrees of one value of an angle keyword ("HHD", "VVC", ...) by its third letter: D
    // dotted sexagesimal, C degrees, G gon, M mil; 0 for any other keyword or unreadable value.
    static double ParseKelmirAngleText(std::string_view keyword, std::string_view value);
    int ParsePradelReply(std::string_view message);
    // A field of 7 or 8 digits with its unit letter ('d' sexagesimal, 'g' gon): 1 and degrees.
    static int DecodePradelAngle(std::string_view field, char unit, double& degrees);
    // A field with its unit letter ('m' metres, 'f' international feet): 1 and metres.
    static int DecodePradelDistance(std::string_view field, char unit, double& metres);
    int ParseTcReply(std::string_view message);
    int ParseEltaReply(std::string_view message);
    int ParseMeasGetReply(std::string_view message);
    // The laser rangefinders, the angle encoder and the 2D Disto (T2Laser.cpp): readings that come
    // on the instrument's own trigger answer 0 and go to the laser listener as "T2_Message"
    // (wParam 0 a distance, 1 a direction).
    int ParseImpulseReply(std::string_view message);
    int ParseTruPulseReply(std::string_view message);
    int ParseTruAngleReply(std::string_view message);
    int ParseThreeWordReply(std::string_view message);
    int ParseGeoFennelReply(std::string_view message);
    int ParseDistoA6Reply(std::string_view message);
    // The parser of a command set; the model's family decides which one reads a message.
    void SetReplyParser(T2ReplyFamily family, T2ReplyParser parser);
    static T2ReplyFamily ReplyFamilyOf(std::uint32_t code);
    // 1 when the model's parser accepted the message.
    int ParseReply(std::string_view message, int port);
    // The driver's two progress windows, with and without a cancel button, made on first use.
    CProgressWnd* ShowProgress(int withCancel, int steps, const CString& title, const CString& text);
    void HideProgress();
    void SetTrackingFlag(int on);
    // The status thread does nothing while paused (a search or a jog runs).
    void SetStatusPause(int on) { m_statusPause = on; }
    // Set by the GeoCOM parser when the instrument refuses the tracking poll: the tick count
    // after which the two models concerned are no longer polled (until the next connect).
    void SetPollUntil(std::uint32_t tick) { m_pollUntil = tick; }
    int IsStatusThreadRunning() const { return m_statusThread.joinable() ? 1 : 0; }
    int IsReaderThreadRunning() const { return m_readerThread.joinable() ? 1 : 0; }
    // Whether the connected model gets a status thread.
    int WantsStatusThread();

    // Measuring (T2Measure.cpp). One observation into shot: angles in degrees, the slope distance
    // and target height in the project's length unit, unset values where it failed. kind 0 is the
    // driver's default kind. 1 on success; errorOut (may be null) gets 512 when a search or fine
    // pointing failed, 64 from the demo instrument without a distance, else the instrument's code.
    virtual int Measure(Shot* shot, int kind, CProgressWnd* progress, int* errorOut, int fineAlways);
    // The three steps of a real measurement; the driver's values in degrees and metres.
    int MeasureAngles(Shot* shot, CProgressWnd* progress);
    int MeasureDistance(Shot* shot, CProgressWnd* progress);
    int MeasureAll(Shot* shot, CProgressWnd* progress);
    // Prism search (T2Search.cpp). mode 1 tries to lock on first, 2 skips the GeoCOM lock-in;
    // direction 1 or 2 is the side a power search turns to. 1 when the prism is locked or found
    // (at once with a tape EDM mode); cancelled (may be null) tells a cancel, message (may be
    // null) why the search could not start or the instrument's error.
    virtual int SearchPrism(int mode, CProgressWnd* progress, int* cancelled, CString* message,
                            int direction);
    // The result of the stop on the first link; 0 when the model has no stop command.
    int StopSearch();
    // Points the telescope at the prism: 1 when done or when the model has no such command.
    int FineAdjust(CProgressWnd* progress);
    // Motion (T2Motion.cpp). Points the telescope at a circle reading and a zenith angle
    // (degrees); mode 1 asks the GeoCOM instruments for their fine positioning. 1 when the
    // instrument confirmed; status (may be null) gets the failure status.
    virtual int TurnToAngles(double hz, double zenith, int mode, CProgressWnd* progress, int* status);
    // Turns by offsets (degrees) from the angles measured now.
    virtual int TurnByOffset(double hzOffset, double zenithOffset, CProgressWnd* progress);

    // The radio link (T2RadioLink.cpp): prepares the profile's radio before the initialisation
    // command; 1 when connecting may go on.
    int PrepareRadioLink(CProgressWnd* progress);
    // The channel character of the robot 0x20008's radio: 0 to 9, A to F, else a space.
    static char RadioChannelCharacter(int channel);
    // The register commands that program the handheld's radio module to a channel.
    static std::vector<std::string> RadioRegisterCommands(int channel);
    // Metres: kind 1 (and 0 or above 4) the foresight target, 2 the backsight target, 3 the
    // profile's other height, 4 the instrument height; the Disto's preset for all but 4. Set: 0
    // when there is no such target.
    double GetTargetHeight(int kind);
    int SetTargetHeight(double metres, int kind);
    double GetInstrumentHeight() const { return m_instrumentHeight; }
    void SetInstrumentHeight(double metres) { m_instrumentHeight = metres; }

    // Reduction (T2Reduce.cpp). The observation (degrees, project unit) to a point in the project's
    // coordinates on the given set-up, or on the controller's set-up in force with the driver's
    // instrument height when setup is null; with keepAsLast 1 it becomes the controller's last
    // observation. 1 when reduced; the point's elevation stays without a station elevation.
    int ReduceObservation(const Shot& shot, Pnt* out, int keepAsLast, const COrientate* setup);
    // The same on the given set-up alone, keeping nothing: any thread may reduce with a copy.
    static int ReduceOnSetup(const Shot& shot, COrientate setup, Pnt* out);
    // The circle reading and zenith angle (degrees) from the station to a point with all three
    // coordinates; the slope distance and target height stay.
    int ComputeShotToPoint(const Pnt& point, Shot* shot, const COrientate* setup);
    // The controller's set-up in force is complete.
    int IsOriented();

    // The live read-out (T2Readout.cpp), on the polling thread. One angle poll handed over while
    // the read-out is on.
    void PollAngles();
    // The observation (degrees, metres) and whether it carries a new distance go to the read-out's
    // consumers with the last observation that had a distance, its distance with the prism offset
    // in the project unit, a message and the stale marker "!!! ".
    void PublishLiveReadout(Shot observation, int newDistance);
    // The status thread's tracking poll: 1 when a tracked position went to the main frame.
    int PollTrackStatus();
    // The live values reduced on the set-up in force to the tracked position, its speed (metres a
    // second) and heading (degrees), handed to the main frame; 0 without an oriented station or a
    // complete live observation.
    int UpdateTrackPosition();

    // Failure texts (T2Errors.cpp). The text of a failure status, else of the caller's code, else
    // the instrument's own text of its error number; icon (may be null) keeps the caller's default
    // but for a cancel (11). 1 when a text was produced: not for status 0 with code 0.
    int GetErrorText(int status, int code, int error, CString* text, int* icon);
    // The last operation's failure in the information box (caption empty: the driver's own); 1 when
    // a box was shown.
    int ShowFailure(int code, CString caption);
    // The text of an instrument's error number for the GeoCOM models and one other: 1 when found.
    int GetInstrumentErrorText(std::uint32_t model, int error, CString& text);

    // The EDM mode and the target sent to the instrument (T2Targets.cpp).
    virtual void SendEdmMode();
    // Offers the prism (1) and reflectorless (1) modes in a menu and selects the picked one.
    void ChooseEdmMode(int prism, int reflectorless);
    // Before a measurement: 1 when nothing had to be sent or everything was confirmed.
    virtual int SetTarget(CProgressWnd* progress);
    // kind 2 the backsight target, else the foresight one; send 1 sends it now. Names that are
    // not printable ASCII, or hold the quote, are refused with a message (0).
    int SendTarget(int kind, int send, CProgressWnd* progress);
    void SendPrismOffsetCommand(int force, CProgressWnd* progress);
    // Metres: kind 1 foresight, 2 backsight, 3 the target in use; 0 when none applies.
    double GetPrismOffset(int kind);
    // The prism constant in use and the target behind it, for the raw file's prism note.
    RawPrismState GetPrismState();
    int SetTargetAndStartDistance(CProgressWnd* progress);
    // The exchange's result; 0 when the model has no such command.
    int SendAfterMeasure();

    // The horizontal circle and the measure mode (T2Circle.cpp). degrees is the reading the
    // circle is set to; the command text, empty for a model without one.
    std::string BuildSetHzCommand(double degrees);
    virtual int SetHorizontalAngle(double degrees, CProgressWnd* progress);
    // 1 tracking, any other normal; the mode before.
    int SetMeasureMode(int mode, CProgressWnd* progress);
    int GetMeasureMode() const { return m_measureMode; }
    // The angle unit the instrument reported: 0 DMS, 1 gon, 2 mil, 3 decimal degrees.
    void SetInstAngleUnit(int unit) { m_instAngleUnit = unit; }

    // The instrument switches (T2Switches.cpp). A switch's state changes only when the instrument
    // confirmed its command.
    void SetAtr(int on, CProgressWnd* progress = nullptr);
    virtual void SetLaserPointer(int on);
    void SetGuideLight(int on);
    void SetLock(int on, CProgressWnd* progress = nullptr);
    // 1 when locked on to the prism.
    int LockIn(CProgressWnd* progress);
    void SetCompensator(int on);
    int GetCompensatorState() const { return m_compensatorOn; }
    int GetLockState() const { return m_lockOn; }
    // -1 without a query or when it failed.
    int GetLaserPlummetIntensity();
    int SetLaserPlummetIntensity(int level);
    // kLevelStart, kLevelEnd or kLevelCheck: 1, or 0 without a tilt command (start) or when the
    // check failed.
    virtual int SetLevelMode(int kind);
    void ReadTiltOnce(CProgressWnd* progress);
    // Asks the lock state; the measuring bar is told to read it again.
    void QueryLockStatus();
    // The tilt for the level display; the listener window is told.
    void ReadTiltForListener();
    // Moves the instrument by the joystick's direction key (0x25 left, 0x26 up, 0x27 right, 0x28
    // down; any other stops) at speed level 0 (stop) to 5. The send's result, or 1 for makes whose
    // speeds are only kept for turning by offset.
    int Jog(int key, int level);

    // Profiles: the Disto profile while the Disto type is current and its profile holds a model,
    // else the total-station profile.
    CProfileBase* GetCurrentProfile();
    CProfileT2* GetTSProfile() const { return m_tsProfile.get(); }
    CProfileDisto* GetDistoProfile() const { return m_distoProfile.get(); }
    std::uint32_t GetModelCode();
    CString GetInstrumentName();
    // The current profile's port settings of link 0 or 1; null for another link.
    structPortSettings* GetPortSettings(int link);
    // 1 when copied.
    int CopyPortSettings(int link, structPortSettings* out);

    // Families of the current profile's model.
    // The target family: 0 none, 1 GeoCOM, 2 to 4 three further families, 5 the 1100, 6 GSI,
    // 7 the make 0x40000 robots.
    int GetTargetProtocol();
    int IsRemoteCapable(int distoOnly);
    int IsDistoMode();
    int IsDistoSelected();
    int IsDistoModelCode();
    int IsModel(std::uint32_t code) const { return m_model.code == code ? 1 : 0; }
    int IsContinuousEdmMode();
    // The loop EDM mode index's single-shot counterpart (3 gives 0, 4 gives 2, 8 gives 5, 9 gives
    // 7, 13 gives 10, 14 gives 12); -1 for an index that is no loop mode.
    static int SingleModeOfLoop(int edmModeIndex);
    // For the two rows with loop modes only: a connected instrument's measuring target in a loop
    // mode goes back to its single-shot mode. 0 for other models, and while no target collection
    // holds the measuring target.
    int ResetLoopEdmTarget();

    // Profile lists (T2Profiles.cpp).
    void LoadTsProfiles(tinyxml2::XMLElement* element);
    void LoadDistoProfiles(tinyxml2::XMLElement* element);
    void SaveTsProfiles(tinyxml2::XMLElement* parent);
    void SaveDistoProfiles(tinyxml2::XMLElement* parent);
    // The driver's elements of the settings file in their order: the total-station and Disto
    // profiles, then the multiple-set options.
    void SaveSettingsElements(tinyxml2::XMLElement* root);
    // Stores the current profile into its list entry and writes the settings file.
    int SaveProfilesNow();
    // 1: the selected entry becomes the current profile; 0: the current profile goes back into it.
    void SyncCurrentProfile(int toCurrent);
    void SelectTsProfile(int index);
    void SelectDistoProfile(int index);
    void AddTsProfile(const CString& name);
    void AddDistoProfile(const CString& name);
    void AddDistoS910Profile(const CString& name);
    void DeleteTsProfile(int index);
    void DeleteDistoProfile(int index);
    void ClearProfiles();
    void ClearDistoProfiles();
    // 1 when no total-station profile has the profile's name; else 0, with the profile copied
    // onto that entry when copyIntoExisting is 1.
    int IsProfileNameFree(const CProfileT2& profile, int copyIntoExisting);
    int EnsureDemoProfile();
    void EnsureDefaultDistoProfiles();
    int GetTsProfileCount() const { return int(m_tsProfiles.size()); }
    CProfileT2* GetTsProfileAt(int index) const;
    int GetDistoProfileCount() const { return int(m_distoProfiles.size()); }
    CProfileDisto* GetDistoProfileAt(int index) const;
    int GetSelectedTs() const { return m_selectedTs; }
    int GetSelectedDemo() const { return m_selectedDemo; }
    int GetSelectedDisto() const { return m_selectedDisto; }
    const CString& GetDemoProfileName() const { return m_demoProfileName; }

    // Multiple sets (T2MultiSet.cpp).
    void LoadMultiSetSettings(tinyxml2::XMLElement* element);
    void SaveMultiSetSettings(tinyxml2::XMLElement* parent);
    void SetMultiSetAutoRun(int on) { m_multiSetAutoRun = on; }
    void SetMultiSetAutoRead(int on) { m_multiSetAutoRead = on; }
    void SetMultiSetAutoComplete(int on) { m_multiSetAutoComplete = on; }
    void SetMultiSetReviewReading(int on) { m_multiSetReviewReading = on; }
    void SetMultiSetReviewNManageSet(int on) { m_multiSetReviewNManageSet = on; }
    void SetMultiSetRawOnlyForDupPnt(int on) { m_multiSetRawOnlyForDupPnt = on; }
    void SetMultiSetCount(int count) { m_multiSetCount = count; }
    void AddMultiSetCount(int sets) { m_multiSetCount += sets; }
    // Also switches the automatic run and reading on.
    void SetMultiSetNumOfSets(int sets);
    void SetMultiSetMethod(int method) { m_multiSetMethod = method; }
    // The differences of two readings of one target against the profile's tolerances: dHz and dV
    // in seconds of arc, dDist in the project's length unit. 1 within them, or when the user
    // accepts the readings all the same.
    int CheckObservationTolerances(const CString& title, double dHz, double dV, double dDist);

    // The multiple-set options, read directly by the multiple-set screens.
    int m_multiSetAutoRun = 1;
    int m_multiSetAutoRead = 1;
    int m_multiSetAutoComplete = 0;
    int m_multiSetReviewReading = 0;
    int m_multiSetReviewNManageSet = 0;
    int m_multiSetRawOnlyForDupPnt = 0;
    int m_multiSetCount = 1;
    int m_multiSetNumOfSets = 1;
    int m_multiSetMethod = 0;

    // Radios and the rotator.
    CRadio& GetRadio() { return m_tsProfile->GetRadio(); }
    const CRadio_KV518EXT& GetRadioKv518() const { return m_radioKv518; }
    CRadio_CTR16Cap& GetRadioCtr16() { return m_radioCtr16; }
    const CRadio_LeicaLRBT& GetRadioLrbt() const { return m_radioLrbt; }
    CRotator& GetRotator() { return m_rotator; }

    // EDM modes of the current model. A target or profile index past the model's modes is none.
    // The number of modes the model lists (their names end at the first empty one).
    int GetEdmModeCount();
    int IsReflectorlessMode(int index);
    // Makes index the current profile's EDM mode; a change is noted until the instrument has been
    // switched to it. The switch itself (send 1) belongs to the EDM mode commands: 0 while a noted
    // change waits for them, else 1.
    virtual int SelectTargetType(int index, int send, CProgressWnd* progress);

    // The values the reply parsers fill; the live values are written under the track lock.
    const T2Values& GetValues() const { return m_values; }
    T2Values& GetValues() { return m_values; }

    // Instrument settings and information (T2InstrumentSettings.cpp). Apply sends the values
    // that differ from the driver's copy, on the three command sets that take them, and keeps a
    // value only once the instrument accepted it; Read asks the instrument and copies the result.
    void ApplyInstrumentSettings(const T2InstrumentSettings& settings);
    void ReadInstrumentSettings(T2InstrumentSettings* out);
    const T2InstrumentSettings& GetInstrumentSettings() const { return m_instrumentSettings; }
    T2InstrumentSettings& GetInstrumentSettings() { return m_instrumentSettings; }
    // Any output may be null. 1 when the instrument answered the model's information query; 0
    // without one (outputs unchanged) or without an answer (model to battery emptied).
    virtual int QueryInstrumentInfo(CString* model, CString* serial, CString* firmware, CString* software,
                                    CString* battery, CString* text6, CString* text7, CString* text8);
    // Differences of repeated observations: horizontal and vertical in degrees, distance in the
    // project's length unit, against the profile's multiple-set tolerances (a difference equal to
    // its tolerance is within it). Each flag 1 within; 1 when all three are.
    int CheckMultiSetTolerances(int* hzOk, int* vOk, int* distOk, double dHz, double dV, double dDist);
    // The angle unit the "Ea"/"Ee" instruments stream in (see SetInstAngleUnit).
    int GetInstAngleUnit() const { return m_instAngleUnit; }
    // What the reply parsers keep between replies.
    struct ReplyState {
        int gsiMeasureSetupRefused = 0; // "SET/160/0" was refused
        int trackDistUnit = 1;          // the Marvet robots' stream: 1 metres, 2 international feet
        CString trackBattery;           // the battery text of the last "*ST" record
        int trackBatteryPercent = -1;
        // The "/B" answer's words of the 0x40002 robot, around its prism constant.
        std::array<int, 8> robotTargetWords{};
        int tiltExcess = 0;                // the last "/D" tilt was above 0.05 degrees
        int radioIndicator = 0;            // the Ostrell robot's radio indicator is on
        std::uint32_t radioOnlineTick = 0; // ms; 0 before the first online poll
        int pradelInfoStep = 0;
        int tcDistUnit = 0; // 0 unset, 1 US survey feet, 2 international feet, 3 metres
        CString kelmirFirmware;
    };
    const ReplyState& GetReplyState() const { return m_replyState; }
    // The 0x40002 robot's target command: the words of its "B" answer around the prism constant
    // (millimetres, rounded); empty when it does not fit a command slot.
    std::string RobotTargetCommand(double prismConstantMm) const;

    // Accessors.
    void SetListenerWnd(HWND window) { m_listener = window; }
    HWND GetListenerWnd() const { return m_listener; }
    // The window that waits for a laser reading; null removes it.
    void SetLaserListener(HWND window) { m_laserListener = window; }
    HWND GetLaserListener() const { return m_laserListener; }
    // The last laser reading: distance in the project's length unit, azimuth in degrees, the 2D
    // Disto's direction-key index (1 to 8) and the instrument's name; unset until one came.
    double GetLaserDist() const { return m_laserDist; }
    double GetLaserAzimuth() const { return m_laserAzimuth; }
    int GetLaserDirIndex() const { return m_laserDirIndex; }
    CString GetLaserId() const;
    // The reply status and the two inclines (degrees) for the level logic.
    T2LevelData GetLevelData() const;
    int SetLiveUpdate(int on);
    int GetLiveUpdate() const { return m_liveUpdate; }
    int IsTracking() const { return m_tracking; }
    virtual int GetLaserPointerState() { return m_laserPointerOn; }
    // The three default target heights, metres.
    double GetDefaultHeight1() const { return m_defaultHeight1; }
    double GetDefaultHeight2() const { return m_defaultHeight2; }
    double GetDefaultHeight3() const { return m_defaultHeight3; }
    void SetDefaultHeight1(double metres) { m_defaultHeight1 = metres; }
    void SetDefaultHeight2(double metres) { m_defaultHeight2 = metres; }
    void SetDefaultHeight3(double metres) { m_defaultHeight3 = metres; }
    int GetForesightTargetIndex() const { return m_foresightTargetIndex; }
    void SetForesightTargetIndex(int index) { m_foresightTargetIndex = index; }
    int GetBacksightTargetIndex() const { return m_backsightTargetIndex; }
    void SetBacksightTargetIndex(int index) { m_backsightTargetIndex = index; }
    // What the GeoCOM information, feature and mode replies left.
    double GetFirmwareNumber() const { return m_firmwareNumber; }
    int GetFeatureAnswer() const { return m_featureAnswer; }
    int GetLastMeasureMode() const { return m_lastMeasureMode; }
    int GetPlummetIntensity() const { return m_plummetIntensity; }
    int GetAtrState() const { return m_atrOn; }
    int GetGuideLightState() const { return m_guideLightOn; }
    void SetGuideLightState(int on) { m_guideLightOn = on; }
    // Kind 1 foresight, 2 backsight, 3 other; the kind before a run of 3s is kept for the restore.
    void SetMeasureTargetKind(int kind);
    void RestoreMeasureTargetKind() { m_measureTargetKind = m_previousTargetKind; }
    int GetMeasureTargetKind() const { return m_measureTargetKind; }
    // The kind a measurement of kind 0 takes (1 angles and distance, 2 angles only).
    void SetDefaultMeasureKind(int kind) { m_defaultMeasureKind = kind; }
    // The last measuring failure and the instrument's code of it; the code output may be null.
    int GetMeasureError(int* code) const;
    void SetMeasureError(int status, int code);
    void SetTraceFlag(int on) { m_traceFlag = on; }
    int GetTraceFlag() const { return m_traceFlag; }
    // 1 and a copy when the last reduced point has all three coordinates.
    int GetLastPoint(Pnt* out) const;
    int GetEdmModeIndex() const;
    // Seconds.
    int GetEdmTimeout() const;
    void SetEdmTimeout(int seconds);
    // Kind 1 edmMin, 2 edmMax, 3 edmDistStdDev, 4 to 9 the horizontal, vertical and distance
    // tolerances, single and multiple sets; kinds 4 to 9 are stored as absolute values, other
    // kinds read 0 and are not stored.
    double GetTolerance(int kind) const;
    void SetTolerance(double value, int kind);
    // -1.0 without a profile.
    double GetTolHorzAngle() const;
    double GetTolMultiSetHorzAngle() const;
    double GetTolMultiSetVertAngle() const;
    double GetTolMultiSetDistance() const;
    void GetSearchSettings(T2SearchSettings* out) const;
    void SetSearchSettings(const T2SearchSettings& in);
    int IsSearchMode64() const;
    int IsSearchMode64Or8192() const;
    int GetGuideLightLevel() const;
    // Level 1, 2 or 3 when the model has that guide-light command: 1; else 0 and unchanged.
    int SetGuideLightLevel(int level);
    int GetUserAtInstrument() const;
    void SetUserAtInstrument(int on);
    int GetPrismOffsetApply() const;
    void SetPrismOffsetApply(int on);
    // Kind 1 the foresight, 2 the backsight prism constant, metres.
    void SetPrismOffset(double metres, int kind);
    // The plummet intensities the model offers, each with its value as item data.
    void FillPlummetIntensityList(CComboBox& list);
    int HasLaserPlummet();
    // A raw scan record's area code as the survey export's area kind.
    static int ToScanAreaKind(int code);

    // The configuration menu: the pages by instrument type, until the user leaves it.
    void ShowConfiguration(CWnd* parent);

    // The instrument settings menu (T2SettingsMenu.cpp): the instrument profile screen while not
    // connected, else the entries the connected model supports and the one picked.
    void ShowSettings();
    struct SettingsEntry {
        CString caption;
        int value = 0;
        int icon = 0;
    };
    std::vector<SettingsEntry> GetSettingsEntries();
    // The instrument's information lines, aligned at their colons; string 15638 without an answer.
    CString BuildInstrumentInformation();
    // The non-empty lines joined with CR LF, each line's first colon moved to the rightmost one.
    static CString AlignInfoLines(std::vector<CString> lines);
    // Which of the GeoCOM features 23, 25, 34 and 35 the instrument has (23 implies the three):
    // a 25, b 34, c 35 (c may be null). 0 when a or b is missing.
    int QueryGeoComFeatures(int* a, int* b, int* c, CProgressWnd* progress);
    // The basic-measure screen's controller, made on first use.
    CBasicMeasure& GetBasicMeasure();

    // The model table. SelectModel copies the row of code (the model table first, then the Disto
    // table) into the driver and notes the code in the profile that may hold it; with
    // applyDefaults 1 a new total-station model also gets the profile's defaults for it. 0 when
    // no row has the code, with nothing changed.
    int SelectModel(std::uint32_t code, int applyDefaults);
    // Copies the selected row back, undoing every rewrite: the Disto row with disto 1, else the
    // model row.
    void LoadModelRecord(int disto);
    static CString GetModelName(std::uint32_t code);
    // The next row of code's make in table order (the make's first when code has no model part);
    // kNoNextModel when there is none.
    static std::uint32_t GetNextModelOfMake(std::uint32_t code);
    static std::uint32_t GetNextDistoModel(std::uint32_t code);
    static CString GetMakeName(std::uint32_t make);
    const T2ModelRecord& GetModel() const { return m_model; }
    // The copy that the reply parsers and command builders rewrite.
    T2ModelRecord& GetModel() { return m_model; }
    const T2DistoRecord& GetDisto() const { return m_disto; }

    // Capability tests on the copy.
    int IsRobotic() const;
    int HasAtr() const;
    int HasGuideLight() const;
    int HasCompensatorSwitch() const;
    virtual int HasLaserPointer();
    int CanTurnTo() const;
    virtual int CanSetHorizontalAngle();
    int HasMeasureModeCommands() const;
    virtual int HasAnglePollCommand();
    virtual int HasInstrumentInfo();
    int HasLevelCheck() const;
    int UseLevelCheck() const;
    int HasJoystickOption() const;
    int GetTargetOption2() const;
    // exact 0 counts the angle encoder as well.
    int IsLaserRangefinder(int exact) const;
    int SupportsSearchMode(int mask) const;
    // Seconds.
    int GetMeasureTimeout() const;
    int IsTrackingEdmMode(int index) const;
    int IsValidEdmIndex(int index) const;
    virtual CString GetEdmModeName(int index);
    virtual CString GetEdmModeShortName(int index);
    int IsTapeMode(int index) const;
    virtual int HasElectronicLevel();

    // Reply fields and command checksums, on 8-bit texts read up to their first NUL.
    // The separators plus 1; 0 for an empty text or one of kTextLimit bytes or more.
    static int CountFields(std::string_view text, char separator);
    // Field index (0 before the first separator) without its separators; an empty field gives
    // an empty out and 1. The buffer form cuts a field longer than the buffer and always ends it
    // with a NUL.
    static int GetField(std::string_view text, char separator, int index, std::string& out);
    static int GetField(std::string_view text, char separator, int index, std::span<char> out);
    // The field read as a decimal number: 0 when it is missing or empty, holds a byte other than
    // "0123456789.-+" or does not fit a double; otherwise the leading number ("-" alone reads 0).
    static int GetFieldNumber(std::string_view text, char separator, int index, double& out);
    // The same truncated towards 0; 0 as well when it does not fit an int.
    static int GetFieldInt(std::string_view text, char separator, int index, int& out);
    // Bytes first to last inclusive.
    static int Substring(std::string_view text, int first, int last, std::string& out);
    static int Substring(std::string_view text, int first, int last, std::span<char> out);
    static int GetNumberAt(std::string_view text, int first, int last, double& out);
    // Metres of a length whose unit is the reply's third byte: 'M' metres, 'F' feet; else 0.
    static double ParseUnitLength(std::string_view reply, std::string_view numberText);
    // The XOR of the bytes as "%03d", then ETX.
    static void AppendXorChecksum(std::string& text);
    // The byte sum modulo 256, less 100 while above 99, as "%02d", then ETX.
    static void AppendChecksum(std::string& text);
    // Overwrites the first find in place with a replacement of the same length: its length, 0
    // when find does not occur or the lengths differ.
    static int ReplaceInCommand(std::string& text, std::string_view find, std::string_view replacement);
    // The angle brought into [0, 360) in whole degrees, whole minutes and seconds rounded to the
    // decimals; an angle that is not finite gives 0, 0, 0.
    static void SplitAngleDms(double degrees, int& wholeDegrees, int& minutes, double& seconds, int decimals);
    // The parts the exchange sends one by one, as written: bytes is the command buffer (its text
    // ends at the first NUL) and length the slot's. Without a separator or with length 1 the text
    // is one part; so is a text of up to two fields, and one of n fields is its first n - 1 fields,
    // each ended by the separator again. A single part is the buffer's first length bytes (length
    // 1 with an empty text is one NUL byte), or its text for length -1. An empty or overlong text
    // has no part.
    static std::vector<std::string> SplitCommand(std::string_view bytes, int length, char separator);
    // The parts of a slot: none while the model lacks the function (length 0).
    static std::vector<std::string> CommandParts(const T2Command& slot, char separator);

private:
    int instType() const;
    void runConfigurationMenu(CWnd* parent);
    bool isDistoProfileCurrent() const;
    std::uint32_t currentModelCode();
    bool noModel() const { return m_model.code == kT2NoModel; }
    void applyNewModelDefaults(std::uint32_t code);

    // The link (T2Link.cpp).
    void tellBar();
    void createLinkObjects();
    void closeLinkObjects();
    int connectLinks(CProgressWnd* progress);
    int openPort1(CProgressWnd* progress);
    int openPort2(CProgressWnd* progress);
    void showConnectError(CProgressWnd* progress, const CString& text, const wchar_t* helpPage);
    void stopThreads();
    void startStatusThread();
    void readerLoop();
    // Hands every message waiting on the link to the parser.
    void dispatchWaiting(int port);
    void statusLoop();
    void statusRound(bool stopsPolling);
    void onMessage(std::string_view message, int port);
    int sendWithRetryOn(int port, std::string_view bytes, int length, char separator, int timeoutSeconds,
                        CProgressWnd* progress, const CString& progressText, int* cancelled, int send,
                        int* timedOut);
    int exchangePart(const std::string& part, bool single, int length, int timeoutSeconds,
                     CProgressWnd* progress, int* cancelled, int send, int port, int* timedOut);
    int waitForReply(const std::string& part, int timeoutSeconds, CProgressWnd* progress, int* cancelled,
                     int port);
    // The sending lock, for up to ms. A user's exchange that finds a status poll holding it past a
    // normal answer's time makes the poll give way; a poll gives way to a user's exchange that
    // waits. True when held; ReleaseMutex(m_sendMutex) lets go.
    bool takeSendLock(DWORD ms);
    // The status thread's exchange gives way to a user's that waits for the lock.
    bool pollMustYield();

    // Shared by the reply parsers (T2ReplyParsers.cpp): the live values under the track lock,
    // skipped when it is not had in time; a null distance leaves the live distance.
    void installReplyParsers();
    void publishLive(double hz, double vz, const double* dist, bool markNew);
    void writeToPort(int index, std::string_view bytes);
    double toMetres(double value, int lengthUnit);
    void setLaserId(const CString& id);
    void postLaserReading(int kind);
    int threeWordReading(std::string_view message, bool fromProjectUnit);
    int plititReading(std::string_view words, bool encoder);
    // One live value under the track lock, skipped when it is not had in time.
    void setLiveAngle(double* live, double degrees);
    double fromProjectUnit(double value);
    int ostrellRoboticRecord(std::string_view reply, const std::string& command);
    int ostrellRadioFrame(std::string_view reply, const std::string& command, int portIndex);
    int ostrellSearchState(std::string_view reply);
    int ostrellOnlinePoll(std::string_view reply, int portIndex);
    void ostrellLockState(char digit);
    int ostrellAck(const std::string& command);
    int robotAck(const std::string& command);
    int marvetTrackRecord(std::string_view words, const std::string& command);
    int gsiRefused(std::string_view command);
    int gsiGet(std::string_view reply, std::string_view command);
    int dpDmSettings(std::string_view words, const std::string& command);
    int measGetValue(std::string_view reply, const std::string& command);
    int sendSetting(const std::string& command);

    // The GeoCOM reply's action by its transaction (T2GeoCom.cpp).
    int geoComAction(std::string_view reply, int transaction, int code);
    void geoComPublish();
    int geoComAngles(std::string_view reply);
    int geoComAnglesAndTilt(std::string_view reply);
    int geoComMeasurement(std::string_view reply, int code);
    void geoComInfoInt(std::string_view reply, int words, UINT text, CString& out);
    bool geoComTwoNumbers(std::string_view reply, UINT text, CString& out, int* first = nullptr,
                          int* second = nullptr);
    int geoComLockState(std::string_view reply);
    void geoComInstrumentName(std::string_view reply);
    void geoComOlderGeneration();
    int geoComDeviceConfiguration(std::string_view reply);
    CGPSSerial* port(int index);
    bool leaveLock();
    bool switched(const T2Command& command, CProgressWnd* progress, UINT text);

    // Measuring steps (T2Measure.cpp).
    int measureDemo(Shot& shot, int kind, CProgressWnd* progress, int& error);
    // The stake target's shot (degrees, project unit) as the demo offers it, off by up to the
    // tolerance (project unit).
    static Shot withDemoErrors(const Shot& target, double tolerance);
    int measureTracking(Shot& shot, CProgressWnd* progress, int& error);
    // The search before a measurement; false with error 512 when it found nothing.
    bool searchFirst(CProgressWnd* progress, int& error);
    bool askForTracking();
    int measureSteps(Shot& shot, int kind, CProgressWnd* progress, int fineAlways, int& error);
    bool searchesBeforeMeasuring(int kind);
    int measureSequence(Shot& shot, int kind, CProgressWnd* progress, int fineAlways, int& error);
    bool anglesStep(Shot& shot, CProgressWnd* progress, int& error);
    int failedStep(int& error);
    int finishDistance(Shot& shot, bool demo);
    int distanceFailed(int cancelled, int timedOut);
    void notePrismConstant();
    std::optional<COrientate> setupOrDefault(const COrientate* given);

    // Targets and EDM modes (T2Targets.cpp).
    void switchEdmKind(bool reflectorless);
    void switchAngleOutput(const T2EdmMode& mode);
    int sendTargetCommand(const std::string& command, CProgressWnd* progress, const wchar_t* text,
                          int timeout = 0);
    int sendGeoComTarget(const CTarget& target, const std::string& name, CProgressWnd* progress);
    int send1100Target(const CTarget& target, const std::string& name, CProgressWnd* progress);
    int sendTextProtocolTarget(const CTarget& target, CProgressWnd* progress);
    int sendRobotTarget(const CTarget& target, CProgressWnd* progress);

    void runSettingsEntry(int value);
    void showInstrumentInformation();

    // The search (T2Search.cpp): what building the make's search commands came to.
    enum class SearchBuild { Ready, NeedsSettings, Failed };
    int searchSteps(int mode, CProgressWnd* progress, int* cancelled, CString* message, int direction);
    void tryLockOn(std::uint32_t code, CProgressWnd* progress);
    SearchBuild buildGeoComSearch(int searchMode, int direction);
    SearchBuild buildGsiSearch(int searchMode);
    SearchBuild buildOstrellSearch(std::uint32_t code, int searchMode, CString* message);
    SearchBuild buildRemoteSearch(int searchMode, CString* message);
    void startRemoteSearch(const structPortSettings& first, const structPortSettings& second);
    SearchBuild buildMarvetSearch(int searchMode, int direction);
    SearchBuild setSearch(std::string_view built, std::string_view search);
    int sendSearch(CProgressWnd* progress, int* cancelled);
    void askForSearchSettings(CProgressWnd* progress);
    // Motion (T2Motion.cpp): the Ostrell robots' relative turn from the angles measured now.
    bool prepareRelativeTurn(double hz, double zenith, CProgressWnd* progress, std::string& finalText);
    int finishTurn(const std::string& text, CProgressWnd* progress, int* status);
    // The radio link (T2RadioLink.cpp).
    int prepareInternalRadio(CProgressWnd* progress);
    int prepareHandheldRadio();
    int prepareChannelRadio();
    int setRadioChannel();

    // The measure mode (T2Circle.cpp).
    void setGeoComMeasureProgram(bool tracking, CProgressWnd* progress);
    void rewriteStateReturns(bool tracking);

    int m_modelIndex = 0;
    int m_distoIndex = 0;
    T2Values m_values;
    std::atomic<HWND> m_listener{nullptr};
    T2ModelRecord m_model;
    T2DistoRecord m_disto;
    std::uint32_t m_lastTrackPointTick = 0;
    std::atomic<int> m_connected{0};
    // Written by the reader thread, read by the user-interface thread.
    std::atomic<double> m_laserDist{UNDEFINED_VALUE};
    std::atomic<double> m_laserAzimuth{UNDEFINED_VALUE};
    std::atomic<int> m_laserDirIndex{0};
    mutable std::mutex m_laserIdLock;
    CString m_laserId;
    int m_defaultMeasureKind = 1;
    std::atomic<int> m_tracking{0};
    int m_lockOn = 0;
    std::atomic<int> m_measureMode{0};
    int m_liveUpdate = 0;
    std::atomic<int> m_lastMeasureMode{-1};
    int m_laserPointerOn = 0;
    int m_guideLightOn = 0;
    int m_atrOn = 0;
    int m_compensatorOn = 1;
    std::atomic<int> m_levelModeOn{0};
    std::atomic<int> m_plummetIntensity{0};
    int m_instAngleUnit = 0;
    // What was last sent to the make 0x40000 robots, so that an unchanged target is not sent again.
    struct T2SentTarget {
        int kind = -1;
        int manufacturer = 0;
        int define = 0;
        double constant = 0;
        double aperture = 0;
        bool operator==(const T2SentTarget&) const = default;
    };
    T2SentTarget m_sentTarget;
    // The last observation with a distance; the polling thread alone uses it.
    std::optional<Shot> m_keptObservation;
    double m_firmwareNumber = 0;
    int m_featureAnswer = 0;
    CString m_lastMeasureText;
    double m_jogHz = 0;
    double m_jogV = 0;
    std::atomic<HWND> m_laserListener{nullptr};
    int m_recentreMap = 0;
    int m_searching = 0;
    int m_turning = 0;
    std::uint32_t m_searchStartTick = 0;
    int m_lastTargetIndex = -1;
    CString m_lastTargetName;
    T2InstrumentSettings m_instrumentSettings;
    ReplyState m_replyState;
    // The "/D" compensator answer of the models that report it: their settings were read.
    int m_settingsQueried = 0;
    int m_measureError = 0;
    int m_measureErrorCode = 0;
    double m_defaultHeight1 = 0;
    double m_defaultHeight2 = 0;
    double m_defaultHeight3 = 0;
    int m_foresightTargetIndex = 0;
    int m_backsightTargetIndex = 0;
    std::atomic<std::uint32_t> m_pollUntil{0xFFFFFFFF};
    int m_targetKind = 1;
    double m_instrumentHeight = 0;
    int m_measureTargetKind = kForesight;
    int m_previousTargetKind = kForesight;
    mutable std::mutex m_lastPointLock;
    Pnt m_lastPoint;
    int m_edmChanged = 1;
    std::unique_ptr<CProfileT2> m_tsProfile;
    std::vector<std::unique_ptr<CProfileT2>> m_tsProfiles;
    std::unique_ptr<CProfileDisto> m_distoProfile;
    std::vector<std::unique_ptr<CProfileDisto>> m_distoProfiles;
    int m_selectedTs = 0;
    int m_selectedDisto = 0;
    int m_selectedDemo = 0;
    CString m_demoProfileName;
    int m_traceFlag = 0;

    CRadio_KV518EXT m_radioKv518;
    CRadio_CTR16Cap m_radioCtr16;
    CRadio_LeicaLRBT m_radioLrbt;
    CRotator m_rotator{*this};

    std::unique_ptr<CGPSSerial> m_port1;
    std::unique_ptr<CGPSSerial> m_port2;
    // The reader thread reads both links itself, and stops by it.
    CLinkReadGroup m_linkReads;
    // Null while not in use.
    HANDLE m_statusStopEvent = nullptr;
    HANDLE m_responseEvent = nullptr;
    HANDLE m_sendMutex = nullptr;
    HANDLE m_trackMutex = nullptr;
    HANDLE m_distoPulseMutex = nullptr;
    std::thread m_readerThread;
    std::thread m_statusThread;
    // Set while disconnecting: a running exchange gives up at its next step.
    std::atomic<bool> m_stopping{false};
    // Manual reset: wakes a running exchange and the sending-lock waits when disconnecting.
    HANDLE m_stopExchange = nullptr;
    // Manual reset: set while a user's exchange waits for the sending lock that a status poll
    // holds; the poll stops waiting for its reply. Counted under the lock for several waiters.
    HANDLE m_pollYield = nullptr;
    std::mutex m_pollYieldLock;
    int m_usersWaiting = 0;
    // Silence took the connection; the next message brings it back.
    std::atomic<int> m_linkLost{0};
    mutable std::mutex m_lastCommandLock;
    std::string m_lastCommand;
    std::array<T2ReplyParser, kT2ReplyFamilyCount> m_parsers;
    // The family of the model that the last reply was parsed for, looked up again when the model
    // changes.
    std::uint32_t m_parsedModel = kT2NoModel;
    T2ReplyFamily m_parsedFamily = T2ReplyFamily::None;
    std::unique_ptr<CProgressWnd> m_progressCancel;
    std::unique_ptr<CProgressWnd> m_progress;
    std::atomic<int> m_statusPause{0};
    std::atomic<int> m_stState{0};
    std::atomic<std::uint32_t> m_stTime{0};
    std::atomic<int> m_trackMapPending{0};
    int m_isGeoCom = 0;
    std::unique_ptr<CBasicMeasure> m_basicMeasure;
};
