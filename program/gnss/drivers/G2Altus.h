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
#include "program/gnss/drivers/G2InternetCalls.h"
#include "program/gnss/drivers/SbfBlock.h"
#include "program/gnss/framework/G2Base.h"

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

class G2Altus : public G2Base {
public:
    // Correction link kinds (the profile's Correction/Mode).
    static constexpr int kLinkDevice = 2;
    static constexpr int kLinkRadio = 4;
    static constexpr int kLinkModem = 8;
    static constexpr int kLinkInternet = 1024;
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
    static constexpr std::uint32_t kUpTimeSettleSeconds = 20;
    // Constellation bits of the driver's satellite list beside G2Constellation's.
    static constexpr int kLBandSatellite = 0x80;

    G2Altus(structProfileG2& profile, std::uint32_t modelCode);
    ~G2Altus() override;
    void ResetParsing() override;

    // The text plus CR LF through SendCommand, the reply state reset first (wait in seconds, -1
    // the reply time-out; delay in milliseconds between attempts).
    int SendCommandLine(std::string_view text, int waitSeconds = -1, int attempts = 1, int delayMs = 1000);
    // Port pass-through: COM3 coupled to COM2 (on 1) or back to commands (on 0).
    int CoupleCorrectionPort(int on);
    // The modem's power through the controller on COM1; power commands at least 20 s apart.
    int SwitchModemPower(int on);
    // The three output lines that route the correction device: states 0 to 3; others send nothing.
    int SetRouting(int state);
    // Mode names joined by '+'.
    int EditPVTMode(const std::string& add, const std::string& remove);
    // Degrees: the PVT mask as given, the tracking mask at most 5.
    int SetReceiverElevationMask(int degrees);

    int Open() override;
    int Initialize() override;
    // The manager's disconnect: the receiver stops its output before the link closes.
    int Close() override { return StopOutput(); }
    int SetAntenna() override;
    // The message is set when the firmware lacks the selected antenna.
    int SetAntennaWithReason(CString& reason) override;
    int SetElevationMask() override;
    int QueryReceiverInfo() override;
    int QueryBaseInfo() override { return 1; }
    int SetSatelliteOutput(int) override { return 1; }
    int SetDynamics(int, int) override { return 1; }
    int CanResetRTK() override { return 1; }
    int IsConfigurable() override { return 1; }
    int StartOutput() override;
    int StopOutput() override;
    int SetConstellations(std::uint32_t mask) override;
    int GetConstellations(std::uint32_t& mask) override;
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

    // One framed message: an SBF block or a text line or prompt.
    int ParseData(const char* message, int length, int& verdict) override;
    // A text message; 1 when it settles the command in flight.
    int ParseText(std::wstring_view reply, int& verdict);
    int JudgeModemLine(std::wstring_view reply, std::wstring_view command, int& verdict);
    int JudgeCasterLine(std::wstring_view reply, int& verdict);
    void JudgeLBandLine(std::wstring_view reply, std::wstring_view command);

    // Read-back state, for the operations and tests.
    int ModemKind() const { return modemKind_; }
    void SetModemKind(int kind) { modemKind_ = kind; }
    int SignalQuality() const { return signalQuality_; }
    int ReplyState() const { return replyState_; }
    std::uint32_t ReceiverUpTime() const { return receiverUpTime_; }
    const std::string& PvtModeList() const { return pvtModeList_; }
    const std::string& TrackingList() const { return trackingList_; }
    const std::string& FirmwareAntennaId() const { return firmwareAntennaId_; }
    double AntennaOffset(int n) const { return n == 1 ? antennaOffset1_ : antennaOffset2_; }
    int AntennaConfirmed() const { return antennaConfirmed_; }
    const std::string& PortModes(int port, int output) const;
    const std::string& SimStatusLine() const { return simStatusLine_; }
    const char* DataPortName() const { return dataPortName_.c_str(); }
    const G2DataPosGeod& StaticPosition() const { return staticPosition_; }
    // The 20-character antenna code the receiver is given for a catalogue antenna.
    // The catalogue id whose code the receiver holds for an antenna; 0 none.
    static int AntennaSource(int catalogueId);
    static std::string AntennaCode(int catalogueId, AntennaList& catalogue);
    // The code of a catalogue antenna: its IGS type and radome, or else one made of its name.
    static std::string IgsCode(const Antenna& antenna);
    // SBF blocks dropped for a bad length, CRC or sub-block list.
    unsigned DroppedBlocks() const { return droppedBlocks_; }
    unsigned PublishedEpochs() const { return publishedEpochs_; }
    // The restart thread runs (a modem link the modem reported terminated).
    bool Restarting() const { return restarting_ == 1; }
    void JoinRestart();

private:
    G2InternetCalls& internet() { return G2InternetCalls::Get(internetCalls_); }
    const structModelG2* model() const;
    bool isModel(std::initializer_list<std::uint32_t> codes) const;
    bool isDaisyChainModel() const { return isModel({0x10008, 0x80200002}); }
    bool isE2Model() const { return isModel({0x10001, 0x40000001}); }
    bool isAti7Model() const;
    int instrumentType() const;
    double antennaHeight(int kind);
    // Counted sends: 0 passed, else the failure of SendCommandLine.
    int send(const char* format, ...);
    int sendSecret(const char* format, ...);
    // A raw command without CR LF added.
    int sendRaw(const std::string& text, int waitSeconds = -1, int attempts = 1, bool secret = false);
    int restorePort(const char* port, const std::string& in, const std::string& out, const char* fallback);
    int powerExchange(const char* const* commands, int count);
    // 1 when every text may go into a command, else 0 with the reason on the wait screen.
    static int checkTexts(std::initializer_list<std::pair<const char*, std::string_view>> texts);
    bool carriesCorrections(const std::string& outputModes) const;
    void waitStatus(const CString& text);
    void waitStatus(unsigned id) { waitStatus(Text(id)); }
    void waitFail(const CString& text);
    void pause(unsigned ms);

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
    void pvtGeodetic(const SbfBlock& b);
    void asciiIn(const SbfBlock& b);
    int parseBlock(const SbfBlock& b, int& verdict);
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
    std::atomic<int> replyState_{2};
    std::string dataPortName_;
    std::string com1In_, com1Out_, com2In_, com2Out_, com3In_, com3Out_;
    std::string trackingList_;
    std::string pvtModeList_;
    std::string savedNamingType_;
    std::string savedFileName_;
    G2DataPosGeod lastPosition_;
    G2DataPosGeod staticPosition_;
    int antennaConfirmed_ = 0;
    double antennaOffset1_ = 0, antennaOffset2_ = 0;
    std::string firmwareAntennaId_;
    int firstOffsetSeen_ = 0, secondOffsetSeen_ = 0;
    std::uint32_t receiverUpTime_ = 0;
    int signalQuality_ = 99;
    std::atomic<int> captureReplies_{0};
    std::string simStatusLine_;
    int initialising_ = 0;
    std::uint32_t lastCorrectionCount_ = 0;
    std::string correctionInputMode_ = "none";
    std::atomic<int> restarting_{0};
    std::thread restartThread_;
    std::atomic<unsigned> droppedBlocks_{0};
    std::atomic<unsigned> publishedEpochs_{0};
    G2InternetCalls internetCalls_{&Internet()};
};
