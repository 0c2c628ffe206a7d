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
#include "program/totalstation/CProfileT2.h"
#include "program/totalstation/T2ModelRecord.h"
#include "shared-library/computation/Pnt.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CComboBox;
class CWnd;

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
    // Texts of this length or longer are refused by the field readers.
    static constexpr std::size_t kTextLimit = 2000;

    T2();
    virtual ~T2();
    T2(const T2&) = delete;
    T2& operator=(const T2&) = delete;

    // Back to the state of a new driver's measuring: switches off, values unset, profile lists
    // emptied, both current profiles reset, no model copied.
    void Reset();

    // Connection. The link itself answers 0 here; connected is the driver's own flag.
    virtual int IsLinkAlive() { return 0; }
    virtual int IsConnected();
    // Lets go of the instrument; quiet 0 shows the wait cursor meanwhile.
    virtual void Disconnect(int quiet);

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

    // Accessors.
    void SetListenerWnd(HWND window) { m_listener = window; }
    HWND GetListenerWnd() const { return m_listener; }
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
    // Kind 1 foresight, 2 backsight, 3 other; the kind before a run of 3s is kept for the restore.
    void SetMeasureTargetKind(int kind);
    void RestoreMeasureTargetKind() { m_measureTargetKind = m_previousTargetKind; }
    int GetMeasureTargetKind() const { return m_measureTargetKind; }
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
    bool isDistoProfileCurrent() const;
    std::uint32_t currentModelCode();
    bool noModel() const { return m_model.code == kT2NoModel; }
    void applyNewModelDefaults(std::uint32_t code);

    int m_modelIndex = 0;
    int m_distoIndex = 0;
    T2Values m_values;
    HWND m_listener = nullptr;
    T2ModelRecord m_model;
    T2DistoRecord m_disto;
    std::uint32_t m_lastTrackPointTick = 0;
    int m_connected = 0;
    double m_laserDist = UNDEFINED_VALUE;
    double m_laserAzimuth = UNDEFINED_VALUE;
    int m_laserDirIndex = 0;
    int m_defaultMeasureKind = 1;
    int m_tracking = 0;
    int m_lockOn = 0;
    int m_measureMode = 0;
    int m_liveUpdate = 0;
    int m_lastMeasureMode = -1;
    int m_laserPointerOn = 0;
    int m_guideLightOn = 0;
    int m_atrOn = 0;
    int m_compensatorOn = 1;
    int m_levelModeOn = 0;
    int m_plummetIntensity = 0;
    CString m_lastMeasureText;
    double m_jogHz = 0;
    double m_jogV = 0;
    HWND m_laserListener = nullptr;
    int m_recentreMap = 0;
    int m_searching = 0;
    int m_turning = 0;
    std::uint32_t m_searchStartTick = 0;
    int m_lastTargetIndex = -1;
    CString m_lastTargetName;
    T2InstrumentSettings m_instrumentSettings;
    int m_measureError = 0;
    int m_measureErrorCode = 0;
    double m_defaultHeight1 = 0;
    double m_defaultHeight2 = 0;
    double m_defaultHeight3 = 0;
    int m_foresightTargetIndex = 0;
    int m_backsightTargetIndex = 0;
    std::uint32_t m_pollUntil = 0xFFFFFFFF;
    int m_targetKind = 1;
    double m_instrumentHeight = 0;
    int m_measureTargetKind = kForesight;
    int m_previousTargetKind = kForesight;
    Pnt m_lastPoint;
    int m_edmChanged = 1;
    std::unique_ptr<CProfileT2> m_tsProfile;
    std::vector<std::unique_ptr<CProfileT2>> m_tsProfiles;
    std::unique_ptr<CProfileDisto> m_distoProfile;
    std::vector<std::unique_ptr<CProfileDisto>> m_distoProfiles;
    int m_selectedTs = 0;
    int m_selectedDisto = 0;
    int m_selectedDemo = 0;
    int m_traceFlag = 0;
};
