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
#include "program/gnss/drivers/G2AltusBase.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

class Antenna;

class G2Altus2 : public G2AltusBase {
public:
    // No correction link.
    static constexpr std::uint32_t kLinkNone = 0x80000000u;
    // Modem connections (the profile's MobileMode).
    static constexpr int kModemDataCall = 2;
    static constexpr int kModemTcpClient = 4;
    static constexpr int kModemNtripClient = 16;
    static constexpr int kModemTcpServer = 128;
    static constexpr int kModemDynamicDns = 256;
    static constexpr int kModemNtripServer = 512;
    static constexpr int kModemPolls = 120;

    G2Altus2(structProfileG2& profile, std::uint32_t modelCode);
    ~G2Altus2() override;
    void ResetParsing() override;

    // Internet corrections pause around the line.
    int SendCommandLine(std::string_view text, int waitSeconds = -1, int attempts = 1,
                        int delayMs = 1000) override;
    // The same for a line carrying a PIN or password.
    int SendSecretLine(std::string_view text, int waitSeconds = -1);
    // The text wrapped for the controller to pass on to the GNSS board.
    int SendForwardedCommand(std::string_view text, int waitSeconds = -1, int attempts = 1,
                             int delayMs = 1000);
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
    int SendCorrections(const std::uint8_t*, int) override { return 1; }
    int StartOutput() override;
    int StopOutput() override;
    int SetConstellations(std::uint32_t mask) override;
    int StartLogging(const char* fileName, int rateCode, int formatKind) override;
    std::uint32_t GetStatusInfoMask() override;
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

    int ParseText(std::wstring_view line, int& verdict) override;

    // Read-back state, for the operations and tests.
    const std::string& ConnectionName() const { return connectionName_; }
    double AntennaOffsetNorth() const { return antennaOffset(0); }
    double AntennaOffsetEast() const { return antennaOffset(1); }
    // Connection "COM1" or "BT01"; output 1 the output modes.
    const std::string& PortModes(const std::string& connection, int output) const;

private:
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
    int takeOwnBlock(const SbfBlock& b) override;
    const AltusSbfBlocks::Reading& reading() const override;
    int sendToBoard(const std::string& text) override { return SendForwardedCommand(text); }
    void pvtGeodetic(const SbfBlock& b) override;
    void cellularStatus(const SbfBlock& b);
    void batteryStatus(const SbfBlock& b);
    // Text lines.
    int sourcetableLine(std::wstring_view line, int& verdict);
    void queryLines(std::wstring_view line, std::wstring_view command);
    void antennaLine(std::wstring_view line);
    void ipParametersLine(std::wstring_view line);
    void storageLine(std::wstring_view line);

    std::string connectionName_;
    // "MutexForCellData".
    std::timed_mutex cellStatusMutex_;
    std::array<std::uint8_t, 4> cellStatus_{0, 127, 0, 0};
    std::string com1InputModes_, com1OutputModes_, bt01InputModes_, bt01OutputModes_;
    std::string ipParameters_;
};
