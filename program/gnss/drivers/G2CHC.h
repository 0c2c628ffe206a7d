#pragma once
// The driver of receivers whose main processor speaks "$$" frames of two-letter commands:
//   "$$", two letters, attribute (high nibble 3 over Bluetooth, else 1; low nibble 8 the receiver,
//   11 its radio/modem module), payload length n, n payload bytes, XOR of bytes 2 .. 5 + n, CR LF.
// The GNSS board inside is of one of two families, learnt from the identity reply ("SI"): family
// 1 is configured with application files of the data-collector format and reports GSOF records
// (G2Gsof), family 2 takes NovAtel-style text commands and reports binary logs (G2NovatelLog)
// and NMEA sentences. Both configurations travel in "RZ" frames; the board's output comes back in
// "RG" frames, which the parser reassembles. The receiver sends output only for the number of
// messages last requested, so a timer thread renews the request while output is on.
//
// Results: operations 1 done, 0 failed; frame sends 0 confirmed, 1 refused, 2 no answer.
// Threads: operations on the caller's thread, ParseData on the monitor thread, the renewal on the
// driver's timer thread; every frame goes through the base's send mutex.
#include "platform/system/COleDateTime.h"
#include "program/gnss/drivers/G2InternetServices.h"
#include "program/gnss/framework/G2Base.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>
#include <thread>
#include <vector>

class G2CHC : public G2Base {
public:
    static constexpr std::size_t kIdentitySize = 128;
    static constexpr std::size_t kStreamSize = 2000;
    static constexpr std::size_t kGsofSize = 4000;
    static constexpr int kUsedPrns = 58;
    static constexpr int kOutputRequestCount = 100;
    static constexpr int kCorrectionChunk = 55;  // payload bytes of one "VD" frame
    static constexpr int kApplicationSlice = 55; // bytes of an application file per "RZ" frame
    static constexpr int kReceiver = 8, kRadioModule = 11;
    static constexpr unsigned kIdleRenewalMs = 10000;
    // Correction link kinds (the profile's Correction/Mode).
    static constexpr int kLinkDevice = 2;
    static constexpr int kLinkRadio = 4;
    static constexpr int kLinkModem = 8;
    static constexpr int kLinkInternet = 1024;

    G2CHC(structProfileG2& profile, std::uint32_t modelCode);
    ~G2CHC() override;
    void ResetParsing() override;

    // A "$$" frame: source and destination -1 take the link's nibble (3 Bluetooth, else 1). "VD"
    // frames are written raw (0 written, else 1); the others go through SendCommand (wait in
    // seconds, -1 the default; pause in milliseconds between attempts).
    int SendFrame(const char letters[2], int source, int destination, const std::uint8_t* payload, int length,
                  int waitSeconds = -1, int attempts = 1, int pauseMs = 1000);
    // The frame's bytes, for the sender and tests.
    std::vector<std::uint8_t> BuildFrame(const char letters[2], int source, int destination,
                                         const std::uint8_t* payload, int length) const;
    // A radio/modem packet (0x40, code, 255 - code, m, 0, data, XOR) in a "VS" frame.
    static std::vector<std::uint8_t> RadioPacket(int command, const std::uint8_t* data, int length);
    int SendRadioPacket(int command, const std::uint8_t* data = nullptr, int length = 0, int attempts = 1,
                        int pauseMs = 1000);
    // One NovAtel-style text line (CR LF appended) in an "RZ" frame.
    int SendBoardText(std::string_view text);
    // An application-file packet of these records, in "RZ" slices of 55 bytes; 0 when every slice
    // was confirmed. Records of more than 248 bytes are not sent (1).
    static std::vector<std::uint8_t> ApplicationFile(const std::uint8_t* records, int length);
    int SendApplicationFile(const std::uint8_t* records, int length);
    // The GSOF output records of the profile's rate, for family 1.
    std::vector<std::uint8_t> OutputRecords();
    // Message types 2 and 3 off on the port (family 1); 1 when both passed or for other families.
    int SwitchOffCorrectionOutput(int port);

    int Open() override;
    int Initialize() override;
    int Close() override { return StopOutput(); }
    int SetAntenna() override;
    int SetElevationMask() override;
    int QueryReceiverInfo() override;
    int QueryBaseInfo() override { return 1; }
    int SetSatelliteOutput(int) override { return 1; }
    int SetDynamics(int, int) override { return 1; }
    int RecordsPointEvents() override { return 1; }
    int IsConfigurable() override { return 1; }
    int GetBaseConfig() override { return 1; }
    int StartOutput() override;
    int StopOutput() override;
    int RestartOutput(int rateCode) override;
    int GetLogFile(CString& name, int& flag) override;
    int LogPointEvent(int kind, const char* pointName, const char* description) override;
    int GetSourcetable(int option) override;
    int ConnectNTRIP(const char* mountPoint, int format, int sendPosition) override;
    // Purpose 1 rover, 2 reference station, 3 read and 4 write the internal radio's settings.
    int StartDataLink(int purpose, const G2DataPosition* reference, double latitude, double longitude,
                      double height, int station) override;
    int StopDataLink() override;
    int SetRoverCorrections(int format) override;
    int StartBase() override;
    // Degrees, metres above the ground mark.
    int StartBase(double latitude, double longitude, double height, int station);
    std::uint32_t GetStatusInfoMask() override;
    int SendCorrections(const std::uint8_t* bytes, int length) override;

    // One "$$" frame without its CR LF (or a block of other bytes); 1 when it confirmed the
    // waiting command, with the verdict.
    int ParseData(const char* message, int length, int& verdict) override;

    // Read-back state, for the operations and tests.
    int BoardFamily() const { return boardFamily_; }
    int RadioFamily() const { return radioFamily_; }
    int MessagesLeft() const { return messagesLeft_; }
    const std::vector<int>& UsedPrns() const { return usedPrns_; }
    int RenewalEnabled() const { return renewal_; }
    // Milliseconds between output renewals: a third of the requested output plus 3 s for board
    // families 1 and 2, else the idle interval.
    DWORD RenewalIntervalMs() const;
    unsigned Renewals() const { return renewals_; }
    unsigned Bumps() const { return bumps_; }
    // Board output dropped: pieces beyond the stream buffer, GSOF records past their data,
    // packets with a bad checksum, used satellites beyond 58.
    unsigned DroppedPieces() const { return droppedPieces_; }
    unsigned DroppedRecords() const { return droppedRecords_; }
    unsigned DroppedPrns() const { return droppedPrns_; }
    unsigned PublishedPositions() const { return publishedPositions_; }

private:
    G2InternetServices& internet() { return G2InternetServices::Current(internetCalls_); }
    int send(const char letters[2], std::initializer_list<std::uint8_t> payload, int waitSeconds = -1,
             int attempts = 1);
    int sendText(const char* format, ...);
    int outputConfiguration();
    int linkSwitches(int port);
    int linkRadio(int purpose);
    int linkModem();
    int linkInternet();
    int eventRecord(int type, const std::vector<std::uint8_t>& data, const G2Data& fix);
    void timerThread();
    void bump(int which);

    // Parser.
    int notFrame(const std::uint8_t* b, int length, int& verdict);
    bool waitingFor(const char* letters) const;
    int boardOutput(const std::uint8_t* payload, int n, int& verdict);
    void boardTrailer(const std::uint8_t* payload, int n);
    int batteryReply(const std::uint8_t* payload, int n, int& verdict);
    int identityReply(const std::uint8_t* payload, int n, int& verdict);
    void identityComplete();
    int radioReply(const std::uint8_t* payload, int n, int& verdict);
    void boardMessage();
    void novatelLog(const std::uint8_t* log, std::size_t length);
    void nmeaSentence(const std::uint8_t* text, std::size_t length);
    void gsofPacket(const std::uint8_t* packet, std::size_t length);
    void setUsedPrns(const class G2Fields& sentence, bool append);
    void addUsedPrn(int prn);
    void publishSatellites();

    std::array<std::uint8_t, kIdentitySize> identityBuffer_{};
    int identityParts_ = 0;
    std::atomic<int> boardFamily_{0};
    std::atomic<int> radioFamily_{0};
    std::array<std::uint8_t, kStreamSize> streamBuffer_{};
    std::size_t streamLength_ = 0;
    int streamKind_ = 0;
    std::atomic<int> messagesLeft_{0};
    std::array<std::uint8_t, kGsofSize> gsofBuffer_{};
    std::size_t gsofLength_ = 0;
    std::vector<int> usedPrns_;
    // The board's NMEA sentence being read, kept so that each one is widened into the same room.
    CString sentence_;
    COleDateTime occupationStart_;
    int expectedModemStatus_ = 255;
    std::uint64_t modemStartTick_ = 0;
    int radioSettingPresent_ = 0;
    std::uint32_t modelCode_ = 0;

    // The output renewal: "Bump", "BumpOn", "BumpOff", "BumpClose", manual-reset.
    enum { kBump, kBumpOn, kBumpOff, kBumpClose, kEvents };
    HANDLE events_[kEvents] = {};
    std::atomic<int> renewal_{0};
    std::atomic<unsigned> renewals_{0};
    std::atomic<unsigned> bumps_{0};
    std::thread timer_;

    std::atomic<unsigned> droppedPieces_{0};
    std::atomic<unsigned> droppedRecords_{0};
    std::atomic<unsigned> droppedPrns_{0};
    std::atomic<unsigned> publishedPositions_{0};
    G2InternetServices internetCalls_{&Internet()};
};
