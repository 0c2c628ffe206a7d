#pragma once
// The driver of ComNav receivers (and of the make that speaks the same protocol): NovAtel-style
// ASCII commands sent one line at a time ("log versiona", "unlogall thisport", "log bestposb
// ontime 1.0"), ComNav's own datalink and modem commands ("set datalink ...", "tst ..."), radio
// lines beginning with "$$" and "$$"-framed binary records for the internal radio, logging and
// corrections. Every reply comes back through ParseData: text lines ("OK!", "#VERSIONA", the log
// list) and NovAtel-style binary logs (G2NovatelLog; CRC-32 checked, short logs dropped). NMEA
// GSA and GSV sentences that the port carries (the receiver's NMEA logs on) give the satellites in
// view and used of every constellation through the shared GSA/GSV parser.
//
// Results: operations 1 done, 0 failed; line sends 0 confirmed, 1 refused or cancelled, 2 no
// answer. Texts from the profile that go into a modem or datalink command (APN, user names, hosts,
// mount points, passwords) are refused when blank or holding a space or control character; lines
// carrying a password are written as secrets (the trace shows "***").
//
// Threads: operations on the caller's thread, ParseData on the monitor thread. The read-back
// members the parser fills are read by the operations after the reply that confirmed them.
#include "platform/system/COleDateTime.h"
#include "program/gnss/drivers/G2InternetServices.h"
#include "program/gnss/drivers/G2NovatelLog.h"
#include "program/gnss/framework/G2Base.h"
#include "program/gnss/framework/G2GsaGsvParser.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

struct structModelG2;

class G2ComNav : public G2Base {
public:
    static constexpr std::size_t kParseBufferSize = 40000;
    static constexpr int kConstellationSet = 60;      // GPS, GLONASS, Galileo, BeiDou
    static constexpr int kInitialConstellations = 44; // GPS, GLONASS, BeiDou
    static constexpr int kCorrectionChunk = 55;       // payload bytes of one "VD" record
    static constexpr unsigned kCorrectionGapMs = 50;
    static constexpr unsigned kTiltThinningMs = 300;
    // Correction link kinds (the profile's Correction/Mode).
    // The BESTPOS status the boards send, besides the usual two, with a solution.
    static constexpr std::uint32_t kAlsoSolvedStatus = 19;
    static constexpr int kLinkDevice = 2;
    static constexpr int kLinkRadio = 4;
    static constexpr int kLinkModem = 8;
    static constexpr int kLinkInternet = 1024;
    // The edition whose reference stations serve a network server of their own.
    static constexpr int kEditionServer = 16;

    G2ComNav(structProfileG2& profile, std::uint32_t modelCode);
    ~G2ComNav() override;
    void ResetParsing() override;

    // The line sender many drivers share: the text plus CR LF through SendCommand (wait in
    // seconds, -1 the reply time-out; pause in milliseconds between attempts). The result is
    // SendCommand's. Secret lines show "***" in the trace.
    static int SendLine(G2Base& driver, std::string_view text, int waitSeconds = -1, int attempts = 1,
                        int pauseMs = 1000, bool secret = false);
    int SendLine(std::string_view text, int waitSeconds = -1, int attempts = 1, int pauseMs = 1000) {
        return SendLine(*this, text, waitSeconds, attempts, pauseMs);
    }
    // "*" and the two upper-case hex digits of the XOR of every character, for radio lines.
    static std::string AppendChecksum(std::string_view text);
    // A "$$" binary record: "$$", the letters, 0x18, the length, the payload, the XOR of the letters
    // through the payload, CR LF. At most 255 payload bytes.
    static std::string BinaryRecord(const char letters[2], const std::uint8_t* payload, std::size_t length);

    int Open() override;
    int Initialize() override;
    // The manager's disconnect: the receiver stops its output before the link closes.
    int Close() override { return StopOutput(); }
    int SetAntenna() override;
    int SetElevationMask() override;
    int QueryReceiverInfo() override;
    int QueryBaseInfo() override { return 1; }
    int SetSatelliteOutput(int) override { return 1; }
    int ReservedCapability() override { return 1; }
    int SetDynamics(int, int) override { return 1; }
    int IsConfigurable() override { return 1; }
    int GetBaseConfig() override { return 1; }
    int CanCalibrateLevel() override { return 1; }
    int CanCancelLevelCalibration() override { return 1; }
    int CanCalibrateCompass() override { return 1; }
    int CanCancelCompassCalibration() override { return 1; }
    int ReceiverAppliesDeclination() override { return 1; }
    int SupportsMagneticFieldLimit() override { return 1; }
    int StartOutput() override;
    int StopOutput() override;
    int RestartOutput(int) override { return restartOutput(); }
    int ApplyTiltSettings() override { return restartOutput(); }
    int SetConstellations(std::uint32_t mask) override;
    // Port 4 "com1" or 8 "com3"; rate the baud code; sentences the rate codes of ZDA, GGA, GSA,
    // GSV, VTG, GLL, GNS (not used), RMC and GST (count 9).
    int SetNMEAOutput(int port, int rate, const int* sentences, int count) override;
    // Port 4, the first port's baud code and the nine rate codes as above (GNS 0).
    int GetNMEAOutput(int& port, int& rate, int* sentences, int count) override;
    int StartLogging(const char* fileName, int rateCode, int formatKind) override;
    int StopLogging() override;
    int GetSourcetable(int option) override;
    int ConnectNTRIP(const char* mountPoint, int format, int sendPosition) override;
    // Purpose 1 rover, 2 reference station, 3 read and 4 write the internal radio's settings.
    int StartDataLink(int purpose, const G2DataPosition* reference, double latitude, double longitude,
                      double height, int station) override;
    int StopDataLink() override;
    int SetRoverCorrections(int format) override;
    // The profile's reference station.
    int StartBase() override;
    // Degrees, metres above the ground mark.
    int StartBase(double latitude, double longitude, double height, int station);
    std::uint32_t GetStatusInfoMask() override;
    int SendCorrections(const std::uint8_t* bytes, int length) override;
    int GetCalibrationDate(int& year, int& month, int& day, int& hour, int& minute, int& second) override;
    int IsTiltAvailable() override;
    int HasTiltHardware() override;
    int CalibrateLevel() override { return calibrate("set calibration acc"); }
    int CalibrateCompass() override { return calibrate("set calibration mag"); }
    int CancelLevelCalibration() override { return cancelCalibration(); }
    int CancelCompassCalibration() override { return cancelCalibration(); }
    int GetLevelCalibrationProgress(int& percent, int& failed) override;
    int GetCompassCalibrationProgress(int& percent, int& failed) override;

    // The receiver's bytes as they come (blocks of any cut); 1 with verdict 0 when a line or log
    // of the block confirmed the waiting command, else 0 with the verdict left alone.
    int ParseData(const char* message, int length, int& verdict) override;
    // One text line without its CR; 1 when it confirmed the waiting command.
    int HandleTextLine(std::string_view line, int& verdict);
    // One binary log whose CRC held: the message bytes after the header. 1 only for the source
    // table that confirms the modem's request.
    int HandleBinaryLog(int id, int week, double seconds, const std::uint8_t* message, std::size_t length,
                        int& verdict);

    // Read-back state, for the operations and tests.
    const std::string& PortName() const { return portName_; }
    const std::string& SerialNumber() const { return serialNumber_; }
    std::uint32_t Com1BaudCode() const { return com1BaudCode_; }
    const std::array<int, 8>& NmeaRateCodes() const { return nmeaRateCodes_; }
    int BinaryLogOnCom1() const { return binaryLogOnCom1_; }
    int LevelCalibrationStatus() const { return levelCalibrationStatus_; }
    int CompassCalibrationStatus() const { return compassCalibrationStatus_; }
    std::size_t BufferedBytes() const { return parseLength_; }
    // Binary logs dropped for a bad CRC or a message shorter than its fields.
    unsigned DroppedLogs() const { return droppedLogs_; }
    // Best-position logs published.
    unsigned PublishedPositions() const { return publishedPositions_; }

private:
    // The handheld's internet correction source, or the stand-in a test installed.
    G2InternetServices& internet() { return G2InternetServices::Current(internetCalls_); }
    int restartOutput();
    int calibrate(const char* command);
    int cancelCalibration();
    int calibrationProgress(int status, double percentPerMs, int& percent, int& failed);
    // Counted sends: 0 passed, else the failure of SendLine.
    int send(const char* format, ...);
    int sendSecret(const char* format, ...);
    const structModelG2* model() const;
    int hasLink(int kind) const;
    double antennaHeight();
    int editionNumber() const;
    int elevationMask();
    // Profile texts for modem and datalink commands: 1 when every one may be sent, else 0 with
    // the reason on the wait screen.
    static int checkTexts(std::initializer_list<std::pair<const char*, std::string_view>> texts);
    std::string corsUser();
    std::string corsPassword();

    // StartDataLink's steps; each returns the failures it counted.
    int linkDevice();
    int linkRadio(int purpose, int& configure);
    int linkModem(int& configure);
    int linkInternet(int& configure);
    int startRadioParameters(int roverDigit, int attempts);

    // Parser.
    void append(const std::uint8_t* bytes, std::size_t length);
    // Scans one text line from the buffer start; consumed bytes, 0 when it needs more.
    std::size_t scanLine(const std::uint8_t* at, std::size_t available, int& result, int& verdict);
    // An NMEA GSA or GSV sentence: true when the line is one (its checksum wrong or not).
    bool nmeaSatelliteLine(std::string_view line);
    int versionLine(std::wstring_view line, int& verdict);
    void portConfigLine(std::wstring_view line);
    void logListLine(std::wstring_view line);
    void baselineLine(std::wstring_view line);
    int radioSettingsLine(std::wstring_view line, int& verdict);
    void bestPosition(int week, double seconds, const std::uint8_t* m, std::size_t length);
    void bestVelocity(const std::uint8_t* m, std::size_t length);
    void pseudorangeDop(const std::uint8_t* m, std::size_t length);
    void referenceStation(const std::uint8_t* m, std::size_t length);
    int sourcetableLog(const std::uint8_t* m, std::size_t length, int& verdict);
    void satellitesAndPower(const std::uint8_t* m, std::size_t length);
    void sensorStatus(const std::uint8_t* m, std::size_t length);
    void tiltCompensation(const std::uint8_t* m, std::size_t length);
    void dropShort() { ++droppedLogs_; }

    std::array<std::uint8_t, kParseBufferSize> parseBuffer_{};
    std::size_t parseLength_ = 0;
    // An unfinished text line at the buffer start: the bytes already scanned and its text so far,
    // so that a long line is not scanned again with every block.
    std::size_t lineScanned_ = 0;
    std::string lineText_;
    G2GsaGsvParser nmeaSatellites_;
    std::string portName_ = "com2";
    std::string serialNumber_;
    std::uint32_t com1BaudCode_ = 0;
    std::array<int, 8> nmeaRateCodes_{};
    int binaryLogOnCom1_ = 0;
    int corsSetupActive_ = 0;
    std::uint64_t calibrationStartTick_ = 0;
    int levelCalibrationStatus_ = 0;
    int compassCalibrationStatus_ = 0;
    // Date value 0, valid.
    COleDateTime calibrationDate1_;
    COleDateTime calibrationDate2_;
    std::uint64_t lastTiltMessageTick_ = 0;
    bool tiltTicked_ = false; // a tilt message was handled since construction
    std::uint32_t modelCode_ = 0;
    std::atomic<unsigned> droppedLogs_{0};
    std::atomic<unsigned> publishedPositions_{0};
    G2InternetServices internetCalls_{&Internet()};
};
