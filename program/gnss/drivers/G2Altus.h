#pragma once
// The driver of first-generation Altus receivers on their COM3: the receiver's ASCII command
// language ("setSBFOutput", "getDataInOut", "exeSBFOnce", "lstInternalFile" ...), answered with
// "$R:"/"$R;" or "$R?" lines and the port prompt (AltusReplyVerdict), and SBF blocks (SbfBlock,
// CRC-16 checked). Behind COM1 sits the power-management controller ("#" commands, "@" replies),
// behind COM2 the correction device (radio, cellular modem, internal UHF module); the driver
// reaches them by coupling two receiver ports.
//
// Results: operations 1 done, 0 failed; line sends 0 passed, 1 refused, 2 no answer. Profile and
// user texts that go into a command (file names, APN, user, host, mount point) are refused when
// they hold a comma, quote or control character; PIN, APN user and password lines are written as
// secrets (the trace shows "***").
//
// Threads: operations on the caller's (task) thread, ParseData on the monitor thread, the restart
// of a modem link that the modem reports terminated on a thread of its own, joined before the
// driver goes.
#include "program/gnss/drivers/G2AltusBase.h"

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

class Antenna;
class AntennaList;
struct structModelG2;

class G2Altus : public G2AltusBase {
public:
    // The internal UHF module as correction link kind.
    static constexpr std::uint32_t kLinkInternalUhf = 0x80000000u;
    // Modem connections (the profile's MobileMode).
    static constexpr int kModemClient = 4;
    static constexpr int kModemNtripServer = 16;
    static constexpr int kModemRelay = 64;
    static constexpr int kModemListen = 128;
    // Modem families: the "at*e2" modem, and the modules "ati7" names.
    static constexpr int kModemE2 = 1;
    static constexpr int kModemG24 = 2;
    static constexpr int kModemC24 = 3;
    static constexpr int kModemH24 = 4;
    static constexpr unsigned kPowerSpacingMs = 20000;

    G2Altus(structProfileG2& profile, std::uint32_t modelCode);
    ~G2Altus() override;
    void ResetParsing() override;

    int SendCommandLine(std::string_view text, int waitSeconds = -1, int attempts = 1,
                        int delayMs = 1000) override;
    // Port pass-through: COM3 coupled to COM2 (on 1) or back to commands (on 0).
    int CoupleCorrectionPort(int on);
    // The modem's power through the controller on COM1; power commands at least 20 s apart.
    int SwitchModemPower(int on);
    // The three output lines that route the correction device: states 0 to 3; others send nothing.
    int SetRouting(int state);
    // The daisy-chained models take every mode.
    int EditPVTMode(const std::string& add, const std::string& remove) override;

    int Open() override;
    int Initialize() override;
    // The manager's disconnect: the receiver stops its output before the link closes.
    int Close() override { return StopOutput(); }
    int SetAntenna() override;
    // The message is set when the firmware lacks the selected antenna.
    int SetAntennaWithReason(CString& reason) override;
    int SetElevationMask() override;
    int QueryReceiverInfo() override;
    int StartOutput() override;
    int StopOutput() override;
    int SetConstellations(std::uint32_t mask) override;
    int GetConstellations(std::uint32_t& mask) override;
    int StartLogging(const char* fileName, int rateCode, int formatKind) override;
    int ResetRTK() override;
    std::uint32_t GetStatusInfoMask() override;
    int GetSourcetable(int option) override;
    int ConnectNTRIP(const char* mountPoint, int format, int sendPosition) override;
    int StartDataLink(int kind, const G2DataPosition* reference, double latitude, double longitude,
                      double height, int station) override;
    int StopDataLink() override;
    int SetRoverCorrections(int format) override;
    int StartBase() override;
    // Degrees, metres above the ground mark.
    int StartBase(double latitude, double longitude, double height, int station);
    int GetBaseConfig() override;
    // Degrees and metres; each may be absent.
    int GetBaseConfig(double* latitude, double* longitude, double* height);

    int ParseText(std::wstring_view reply, int& verdict) override;
    int JudgeModemLine(std::wstring_view reply, std::wstring_view command, int& verdict);
    int JudgeCasterLine(std::wstring_view reply, int& verdict);
    void JudgeLBandLine(std::wstring_view reply, std::wstring_view command);

    // Read-back state, for the operations and tests.
    int ModemKind() const { return modemKind_; }
    void SetModemKind(int kind) { modemKind_ = kind; }
    int SignalQuality() const { return signalQuality_; }
    double AntennaOffset(int n) const { return antennaOffset(n == 1 ? 0 : 1); }
    int AntennaConfirmed() const { return antennaConfirmed_; }
    const std::string& PortModes(int port, int output) const;
    const std::string& SimStatusLine() const { return simStatusLine_; }
    const char* DataPortName() const { return dataPortName_.c_str(); }
    // The 20-character antenna code the receiver is given for a catalogue antenna.
    // The catalogue id whose code the receiver holds for an antenna; 0 none.
    static int AntennaSource(int catalogueId);
    static std::string AntennaCode(int catalogueId, AntennaList& catalogue);
    // The code of a catalogue antenna: its IGS type and radome, or else one made of its name.
    static std::string IgsCode(const Antenna& antenna);
    // The restart thread runs (a modem link the modem reported terminated).
    bool Restarting() const { return restarting_ == 1; }
    void JoinRestart();

private:
    const structModelG2* model() const;
    bool isModel(std::initializer_list<std::uint32_t> codes) const;
    bool isDaisyChainModel() const { return isModel({0x10008, 0x80200002}); }
    bool isE2Model() const { return isModel({0x10001, 0x40000001}); }
    bool isAti7Model() const;
    int sendSecret(const char* format, ...);
    // A raw command without CR LF added.
    int sendRaw(const std::string& text, int waitSeconds = -1, int attempts = 1, bool secret = false);
    int restorePort(const char* port, const std::string& in, const std::string& out, const char* fallback);
    int powerExchange(const char* const* commands, int count);
    bool carriesCorrections(const std::string& outputModes) const;
    void waitFail(const CString& text);

    // Correction links.
    int modemEscape();
    int modemSocketOpen(const std::string& host, int port);
    void networkLogin();
    int modemLink(int kind, int& ok);
    int modemDialE2();
    int modemDialAti7(bool& dialled);
    int modemSocket(int kind);
    int radioLink(int kind);
    int internetLink();
    int casterExchange(const std::string& request, int waitSeconds, int attempts);
    int openCasterSocket(int listenTimeoutSeconds, int attempts);
    void startRestart();
    void restartThread();

    // SBF blocks.
    void pvtGeodetic(const SbfBlock& b) override;
    void asciiIn(const SbfBlock& b);
    int takeOwnBlock(const SbfBlock& b) override;
    const AltusSbfBlocks::Reading& reading() const override;
    int sendToBoard(const std::string& text) override { return SendCommandLine(text); }
    // Text replies.
    void powerLines(std::wstring_view reply, int& handled, int& verdict);
    void queryLines(std::wstring_view reply, std::wstring_view command);
    void antennaLine(std::wstring_view reply);
    void storageLine(std::wstring_view reply);
    int radioChannelLine(std::wstring_view reply, std::wstring_view command, int& verdict);

    std::uint32_t modelCode_;
    int modemKind_ = 0;
    std::uint64_t lastPowerCommandTick_ = 0;
    bool powerCommandSent_ = false;
    std::string dataPortName_;
    std::string com1In_, com1Out_, com2In_, com2Out_, com3In_, com3Out_;
    int antennaConfirmed_ = 0;
    int signalQuality_ = 99;
    std::atomic<int> captureReplies_{0};
    std::string simStatusLine_;
    int initialising_ = 0;
    std::string correctionInputMode_ = "none";
    std::atomic<int> restarting_{0};
    std::thread restartThread_;
};
