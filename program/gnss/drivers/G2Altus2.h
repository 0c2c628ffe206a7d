#pragma once
// The driver of second-generation Altus receivers. The receiver speaks the maker's ASCII command
// language, answers each command with "$R:"/"$R;" (or "$R?" when refused) lines and its port
// prompt ("COM1>", "BT01>"), and streams SBF blocks (SbfBlock, CRC-16 checked). Its controller
// carries out some commands itself and passes on those wrapped in "fwd,Gnss_receiver,%s". The
// correction links: a device on COM1, a radio reached through the receiver, the receiver's
// cellular modem (data call, TCP client or server, NTRIP client or server, dynamic DNS) or the
// handheld's internet, as rover or reference station; and the L-band service.
//
// Results: operations 1 done, 0 failed; line sends 0 passed, 1 refused, 2 no answer. Profile and
// user texts that go into a command are refused when they hold a line break or a control
// character (file and point names also a comma or quote); the modem, NTRIP, TCP and dynamic-DNS
// texts are escaped in the receiver's way, and lines carrying a PIN or password are written as
// secrets (the trace shows "***").
//
// Threads: operations on the caller's (task) thread, ParseData on the monitor thread; the cell
// status the parser writes is read under its own mutex.
#include "program/gnss/drivers/G2InternetCalls.h"
#include "program/gnss/drivers/SbfBlock.h"
#include "program/gnss/framework/G2Base.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

class Antenna;

class G2Altus2 : public G2Base {
public:
    // Correction link kinds (the profile's Correction/Mode).
    static constexpr int kLinkDevice = 2;
    static constexpr int kLinkRadio = 4;
    static constexpr int kLinkModem = 8;
    static constexpr int kLinkInternet = 1024;
    static constexpr std::uint32_t kLinkNone = 0x80000000u;
    // Modem connections (the profile's MobileMode).
    static constexpr int kModemDataCall = 2;
    static constexpr int kModemTcpClient = 4;
    static constexpr int kModemNtripClient = 16;
    static constexpr int kModemTcpServer = 128;
    static constexpr int kModemDynamicDns = 256;
    static constexpr int kModemNtripServer = 512;
    static constexpr std::uint32_t kUpTimeSettleSeconds = 20;
    static constexpr int kModemPolls = 120;
    // Constellation bit of the L-band satellites in the satellite list.
    static constexpr int kLBandSatellite = 0x80;

    G2Altus2(structProfileG2& profile, std::uint32_t modelCode);
    ~G2Altus2() override;
    void ResetParsing() override;

    // The text plus CR LF through SendCommand with the reply state reset first; internet
    // corrections pause around it (wait in seconds, -1 the reply time-out; delay in milliseconds
    // between attempts).
    int SendCommandLine(std::string_view text, int waitSeconds = -1, int attempts = 1, int delayMs = 1000);
    // The same for a line carrying a PIN or password.
    int SendSecretLine(std::string_view text, int waitSeconds = -1);
    // The text wrapped for the controller to pass on to the GNSS board.
    int SendForwardedCommand(std::string_view text, int waitSeconds = -1, int attempts = 1,
                             int delayMs = 1000);
    // Mode names joined by '+'.
    int EditPVTMode(const std::string& add, const std::string& remove);
    // Degrees: the PVT mask as given, the tracking mask at most 5.
    int SetReceiverElevationMask(int degrees);
    int SetSatelliteUsage();
    // The handheld on BT01 through the receiver to the radio on COM1 (on 1), or back (on 0).
    int SetPortRelay(int on);
    // The four cell-status bytes: two header bytes, the modem state and its error code; 0 when
    // the status was busy for 100 ms.
    int GetCellStatus(std::array<std::uint8_t, 4>& status);
    // Passwords and texts into a command: see AltusCommandText::Escape.
    static std::string EscapeCommandText(std::string_view text, std::size_t size);
    // The 20-character antenna type and radome the firmware holds for a built-in antenna of the
    // family (catalogue ids 196 and 273); empty for any other.
    static std::string ExpectedAntennaCode(const Antenna& antenna);

    int Open() override;
    int Initialize() override;
    int Close() override;
    int SetAntenna() override;
    // The message is set when the firmware lacks the selected antenna.
    int SetAntennaWithReason(CString& message) override;
    int SetElevationMask() override;
    int QueryReceiverInfo() override;
    int QueryBaseInfo() override { return 1; }
    int SetSatelliteOutput(int) override { return 1; }
    int SetDynamics(int, int) override { return 1; }
    int CanResetRTK() override { return 1; }
    int IsConfigurable() override { return 1; }
    int SendCorrections(const std::uint8_t*, int) override { return 1; }
    int StartOutput() override;
    int StopOutput() override;
    int SetConstellations(std::uint32_t mask) override;
    int ExitBaseRover() override { return StopOutput(); }
    int QueryStorage() override { return ListFiles(); }
    int ListFiles() override;
    int GetLogFile(CString& name, int& flag) override;
    int StartLogging(const char* fileName, int rateCode, int formatKind) override;
    int StopLogging() override;
    int LogPointEvent(int kind, const char* pointName, const char* description) override;
    int DeleteFiles(const CString& name, int all) override;
    int SetSeedPosition(const G2DataPosition* position, int kind) override;
    int ResetRTK() override;
    std::uint32_t GetStatusInfoMask() override;
    int SetLBand() override;
    int GetLBand() override;
    int GetSourcetable(int option) override;
    int ConnectNTRIP(const char* mountPoint, int format, int ggaFlag) override;
    // Latitude and longitude in degrees, height in metres above the ground mark.
    int StartDataLink(int mode, const G2DataPosition* reference, double latitude, double longitude,
                      double height, int stationId) override;
    int StopDataLink() override;
    int SetRoverCorrections(int format) override;
    int StartBase() override;
    // Degrees, metres above the ground mark.
    int StartBase(double latitude, double longitude, double height, int stationId);

    // One framed message: an SBF block or a text line or prompt.
    int ParseData(const char* message, int length, int& verdict) override;
    int ParseText(std::wstring_view line, int& verdict);

    // Read-back state, for the operations and tests.
    const std::string& ConnectionName() const { return connectionName_; }
    int ReplyState() const { return replyState_; }
    std::uint32_t ReceiverUpTime() const { return receiverUpTime_; }
    const std::string& PvtModeList() const { return pvtModeList_; }
    const std::string& TrackingList() const { return trackingList_; }
    const std::string& FirmwareAntennaId() const { return firmwareAntennaId_; }
    double AntennaOffsetNorth() const { return antennaOffsetNorth_; }
    double AntennaOffsetEast() const { return antennaOffsetEast_; }
    const G2DataPosGeod& StaticPosition() const { return staticPosition_; }
    // Connection "COM1" or "BT01"; output 1 the output modes.
    const std::string& PortModes(const std::string& connection, int output) const;
    unsigned DroppedBlocks() const { return droppedBlocks_; }
    unsigned PublishedEpochs() const { return publishedEpochs_; }

private:
    G2InternetCalls& internet() { return G2InternetCalls::Get(internetCalls_); }
    int instrumentType() const;
    double antennaHeight(int kind);
    // Counted sends: 0 passed, else the failure of the send.
    int send(const char* format, ...);
    int forward(const char* format, ...);
    void waitStatus(const CString& text);
    void waitStatus(unsigned id) { waitStatus(Text(id)); }
    void pause(unsigned ms);

    // Correction links.
    int deviceLink();
    int radioLink(int mode);
    int modemLink(int mode);
    int dataCall(int mode);
    int modemConnection();
    int waitForModem();
    int tcpServer();
    int dynamicDns();
    int internetLink();
    // The receiver connection StartBase sends on; empty none.
    std::string baseConnection();

    // SBF blocks.
    int parseBlock(const SbfBlock& b, int& verdict);
    void pvtGeodetic(const SbfBlock& b);
    void cellularStatus(const SbfBlock& b);
    void batteryStatus(const SbfBlock& b);
    // Text lines.
    int sourcetableLine(std::wstring_view line, int& verdict);
    void queryLines(std::wstring_view line, std::wstring_view command);
    void antennaLine(std::wstring_view line);
    void ipParametersLine(std::wstring_view line);
    void storageLine(std::wstring_view line);

    std::string connectionName_;
    std::atomic<int> replyState_{2};
    std::string trackingList_;
    std::string pvtModeList_;
    std::string savedNamingType_;
    std::string savedFileName_;
    G2DataPosGeod lastPosition_;
    G2DataPosGeod staticPosition_;
    double antennaOffsetNorth_ = 0, antennaOffsetEast_ = 0;
    std::string firmwareAntennaId_;
    int northOffsetSeen_ = 0, eastOffsetSeen_ = 0;
    std::atomic<std::uint32_t> receiverUpTime_{0};
    std::uint32_t lastCorrectionCount_ = 0;
    // "MutexForCellData".
    std::timed_mutex cellStatusMutex_;
    std::array<std::uint8_t, 4> cellStatus_{0, 127, 0, 0};
    std::string com1InputModes_, com1OutputModes_, bt01InputModes_, bt01OutputModes_;
    std::string ipParameters_;
    std::atomic<unsigned> droppedBlocks_{0};
    std::atomic<unsigned> publishedEpochs_{0};
    G2InternetCalls internetCalls_{&Internet()};
};
