#pragma once
// The correction source over TCP/IP: one connection at a time, run by a worker thread until
// Disconnect. Kind 8 is an NTRIP 1.0 client over an ordered caster list with fail-over, kind 16
// an NTRIP server forwarding a reference receiver's second port, kind 4 a raw network client
// that logs in with "$GPUID". It also fetches source tables and builds the GGA sentences and VRS
// commands that casters expect. The owner driver configures it, picks the delivery kind and
// calls Connect.
//
// Threads: the worker alone uses the socket once it runs. The driver's and the task thread call
// Connect, GetSourcetable, Disconnect and SetStopFlag; the user-interface thread the VRS
// requests. Disconnect always joins the worker: its waits are cut into short slices that look
// at the stop signal, so no thread outlives the object. Passwords are never traced or shown.
#include "platform/framework/CString.h"
#include "platform/net/TcpSocket.h"
#include "platform/system/Sync.h"
#include "program/gnss/framework/G2ChunkDecoder.h"
#include "program/gnss/framework/G2DataStatus.h"
#include "program/gnss/framework/G2InternetNTRIPClient.h"
#include "program/gnss/framework/G2InternetNTRIPServer.h"
#include "program/gnss/framework/G2InternetNetworkClient.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class CGPSSerial;
class CLinkClock;
class G2Base;

class G2Internet {
public:
    // Connection kinds.
    static constexpr int kNetworkClient = 4, kNTRIPClient = 8, kNTRIPServer = 16;
    // Delivery kinds: nowhere, the receiver-side port, the driver's WriteData, SendCorrections,
    // SendCorrectionsAlt.
    static constexpr int kDeliverNone = 0, kDeliverPort = 1, kDeliverWrite = 2, kDeliverCorrections = 4,
                         kDeliverCorrectionsAlt = 8;
    static constexpr int kBlockSize = 1000;
    static constexpr unsigned kGGAIntervalMs = 10000;
    static constexpr unsigned kStartWaitMs = 20000, kQuietStartWaitMs = 5000;
    static constexpr unsigned kServerSilenceMs = 20000;
    static constexpr unsigned kNetworkReceiveMs = 15000;
    static constexpr unsigned kAttemptPauseMs = 3000;
    static constexpr std::size_t kChallengeSize = 500;
    // The longest reply header read before it is judged.
    static constexpr std::size_t kMaxReplyHeader = 8192;
    static constexpr const char* kAgent = "NTRIP Pellarin";

    G2Internet();
    virtual ~G2Internet();
    G2Internet(const G2Internet&) = delete;
    G2Internet& operator=(const G2Internet&) = delete;

    void SetDriver(G2Base* driver) { driver_ = driver; }
    G2Base* Driver() const { return driver_; }

    // --- Configuration, before Connect. A text longer than its field, or holding CR, LF or
    // another control character (or a blank where it would split the request line), is refused:
    // 0 with the reason on the wait screen and in why, nothing stored. ---
    void SetReceiverPort(int port, int baud, int dataBits, int stopBits, int parity);
    // A null text keeps the stored one; the port is always stored.
    int SetServer(const char* host, int port, const char* mountPoint, const char* password,
                  CString* why = nullptr);
    int SetNetworkClient(const char* host, int port, const char* user, const char* password, int ggaFlag,
                         CString* why = nullptr);
    void RemoveAllCasters();
    // Correction interval in seconds.
    int AddCaster(const char* host, int port, const char* mountPoint, const char* user, const char* password,
                  int ggaFlag, double correctionInterval, int authentication, int attempts, int enabled,
                  CString* why = nullptr);
    int GetCasterCount() const { return int(casters_.size()); }
    G2InternetNTRIPClient* GetCaster(int index);
    G2InternetNTRIPClient* FindEnabledCaster(int start, int& index);
    G2InternetNTRIPClient* FindNextEnabledCaster(int first, int current, int& index);
    void SetDeliveryKind(int kind) { deliveryKind_ = kind; }
    int GetDeliveryKind() const { return deliveryKind_; }
    void SetConfiguredCaster(int index) { configuredCaster_ = index; }
    int GetConnectedCaster() const { return connectedCaster_; }
    void SetQuiet(int quiet) { quiet_ = quiet; }
    // The credentials of the relay caster that a receiver's own modem reaches ("user:password")
    // and the SOURCE password of its relay mount point, both from the profile.
    void SetRelayCredentials(const std::string& clientCredentials, const std::string& sourcePassword);

    // --- Connection. ---
    // 1 when the worker reported data (or, quiet, when it is still trying), else 0.
    int Connect(int kind);
    // 1 when the socket and the receiver-side link both closed cleanly.
    int Disconnect();
    // 1 while the socket is open and the NTRIP client has not reported its stream down.
    int IsConnected() const { return socket_.IsOpen() && !linkDown_ ? 1 : 0; }
    // What a status screen tells of the stream: none while no worker runs or after its loop gave
    // up, recovering while the NTRIP client tries to get its stream back, else streaming.
    enum class StreamState { kNone, kStreaming, kRecovering };
    StreamState GetStreamState() const;
    // 1 once the worker's loop gave up by itself (no caster answered): the link has stopped,
    // and a new Connect starts it again.
    int HasGivenUp() const { return givenUp_ ? 1 : 0; }
    // Seconds since the last block of the stream came, -1 before the first one.
    double SecondsSinceData() const;
    // The kind the last Connect was asked for (kNetworkClient, kNTRIPClient, kNTRIPServer).
    int GetConnectionKind() const { return connectionKind_; }
    // 1 holds back delivery of received corrections, 0 lets it go on; setting 1 while a worker
    // runs waits 500 ms so that a delivery under way ends first.
    void SetStopFlag(int flag);
    int GetStopFlag() const { return pause_; }

    // --- Source table: every "STR;" record of the caster's table into the record; 1 when the
    // table arrived whole and every record was good, else 0 with the list empty. ---
    int GetSourcetable(const char* host, int port, G2DataNTRIPSourcetable* table, const char* user = nullptr,
                       const char* password = nullptr);
    static int BuildSourcetableRequest(std::string& out, const char* user, const char* password);

    // --- VRS requests (user-interface thread): sent by the NTRIP client's next pass. ---
    void RequestVRSMove();
    // Degrees, degrees, metres.
    void SetVRSPosition(double latitude, double longitude, double height);

    // --- Requests and replies. ---
    // Authentication kind 0 none, 1 Basic, 2 Digest (with the stored challenge); 0 when a text is
    // missing.
    int ClientRequest(int kind, const char* mountPoint, const char* user, const char* password,
                      std::string& out);
    std::string BuildFixedClientRequest(const char* mountPoint) const;
    static int BuildServerRequest(const char* mountPoint, const char* password, std::string& out);
    std::string BuildFixedSourceRequest(const char* mountPoint) const;
    static int BuildLoginLine(const char* user, const char* password, std::string& out);
    // Sends the request on the connected socket and judges the reply: 1 stream granted (or, for
    // the Digest probe, kind 0 to a Digest caster, a challenge taken), else 0.
    int CheckResponse(G2InternetNTRIPClient& caster, int kind);
    int TryCaster(G2InternetNTRIPClient& caster);
    // The reply header's lines judged as CheckResponse does: failure texts, the chunked flag and
    // a Digest challenge stored.
    int JudgeReply(const std::string& header, G2InternetNTRIPClient& caster, int kind);
    // The length of the reply header at the start of a caster's answer, or npos while more must
    // come: it ends at its blank line, where binary bytes begin, or right after an "ICY 200 OK"
    // status line that no header line follows (NTRIP 1.0 sends the stream there). Whole: no more
    // will come, so what follows that status line is the stream unless it shows a header line.
    static std::size_t ReplyHeaderEnd(std::string_view text, bool whole = false);
    static int GetChallengeParam(const std::string& challenge, const char* name, std::string& out);
    int IsChunked() const { return chunked_; }
    const std::string& Realm() const { return realm_; }
    const std::string& Nonce() const { return nonce_; }

    // --- Digest (RFC 2617) over MD5; texts of 32 lower-case hexadecimal digits. ---
    static std::string HexDigest(const std::uint8_t digest[16]);
    static std::string DigestHA1(const char* algorithm, const char* user, const char* realm,
                                 const char* password, const char* nonce, const char* clientNonce);
    static std::string DigestResponse(const std::string& ha1, const char* nonce, const char* nonceCount,
                                      const char* clientNonce, const char* qop, const char* method,
                                      const char* uri, const std::string& entityHash);

    // --- Network utilities. ---
    static int IsIPAddress(const char* text);
    static int GetAddressByte(const char* text, int n);
    // A dotted IPv4 address of the name (IPv4 only, the first address found).
    static int ResolveHost(const char* name, std::string& out);
    // Empty when the length is not a multiple of 4.
    static int Base64Decode(const char* text, std::string& out);

    // --- Text utilities. ---
    // Field k of the text cut at the separator (field 0 before the first one); 1 when it exists
    // and is not empty, else 0 with out unchanged. No quoting.
    static int GetToken(const CString& text, wchar_t separator, int k, CString& out);
    static int GetTokenInt(const CString& text, wchar_t separator, int k, long& out);
    static int GetTokenDouble(const CString& text, wchar_t separator, int k, double& out);
    // One "STR;" line into the record; 1 when its mount point field was found.
    static int ParseSourcetableEntry(const CString& line, G2DataNTRIPMountpoint& record);
    static int ParseSourcetableEntry(std::string_view line, G2DataNTRIPMountpoint& record);
    // One GGA sentence, checksum and CR LF included, at the current UTC time: latitude and
    // longitude in degrees, height in metres, the solution type's code, the used satellites, the
    // correction age in seconds (-1 none) and the reference station's id.
    static std::string BuildGGA(double latitude, double longitude, double height, int solutionType,
                                int satellites, double age, const CString& stationId);
    // The same at a time of day (UTC hours, minutes, seconds).
    static std::string BuildGGA(int hour, int minute, int second, double latitude, double longitude,
                                double height, int solutionType, int satellites, double age,
                                const CString& stationId);
    // The GGA of the owner driver's published fix at the fix's UTC time; empty without a fix.
    std::string CurrentGGA() const;

private:
    enum Wait { kReady = 1, kTimedOut = 0, kStopped = -1, kReceiverData = 2 };
    static constexpr int kOverlongHeader = -1;

    CLinkClock& clock() const;
    int openConnection(const std::string& host, int port, int openReceiverPort);
    int connectSocket(const std::string& host, int port);
    int closeSocket();
    int startThread();
    void stopThread();
    void threadProc();
    bool stopping() const { return stopping_; }
    // Waits for the socket (POLLIN or POLLOUT; 0: not at all), the receiver-side data or the stop.
    int wait(short socketEvents, bool receiver, unsigned ms);
    bool pauseUnlessStopped(unsigned ms);
    int send(const std::string& text);
    void deliver(const std::uint8_t* bytes, int length);
    int handleBlock(const std::uint8_t* bytes, int length);
    // 1 with the header (and the stream bytes after it in streamStart_), 0 when no reply came,
    // kOverlongHeader when none ended within kMaxReplyHeader bytes.
    int readReplyHeader(unsigned timeoutMs, std::string& header);
    int startStream();
    int reconnect(const G2InternetNTRIPClient* configured);
    void reportLinkDown();
    int sendGGA(unsigned timeoutMs);
    int sendVRSCommands(unsigned timeoutMs, int& sent);
    std::string digestLine(const G2InternetNTRIPClient& caster, const char* user, const char* password);
    int ntripClientLoop();
    int ntripServerLoop();
    int networkClientLoop();
    int serverLogin();
    void barNotice(unsigned title, const CString& text) const;
    static void failText(const CString& text);

    G2Base* driver_ = nullptr;
    std::atomic<int> connectionKind_{kNTRIPClient}; // read by the user interface's task menu
    std::atomic<int> deliveryKind_{kDeliverNone};
    struct PortSettings {
        int port = 1, baud = 38400, dataBits = 8, stopBits = 1, parity = 0;
    } receiverPort_;
    std::unique_ptr<CGPSSerial> receiverLink_;
    CTcpSocket socket_;
    int socketsStarted_ = 0;
    std::thread worker_;
    int stopFd_ = -1;     // eventfd: the stop signal for polls
    int receiverFd_ = -1; // eventfd: the receiver-side link read a message
    std::atomic<bool> stopping_{false};
    // From the worker's start until its loop returns; streaming_ is cleared while the NTRIP
    // client recovers.
    std::atomic<bool> running_{false};
    std::atomic<bool> streaming_{false};
    std::atomic<bool> givenUp_{false};
    // The link clock's time of the last block; 0 before the first.
    std::atomic<std::uint64_t> lastDataMs_{0};
    HANDLE dataEvent_ = nullptr;
    HANDLE failEvent_ = nullptr;
    std::atomic<int> pause_{0};
    int chunked_ = 0;
    G2ChunkDecoder chunks_;
    std::string streamStart_; // stream bytes that came with the reply header
    // The NTRIP client's stream is down (reported, socket closed) until its next block.
    std::atomic<bool> linkDown_{false};
    int quiet_ = 0;
    std::string realm_, qop_, nonce_, opaque_, algorithm_;
    unsigned nonceCount_ = 0;
    std::string countedNonce_;
    int configuredCaster_ = 0;
    int connectedCaster_ = 0;
    std::vector<std::unique_ptr<G2InternetNTRIPClient>> casters_;
    G2InternetNTRIPServer server_;
    G2InternetNetworkClient network_;
    // Set from the profile before each relay login.
    std::string relayCredentials_;
    std::string relaySourcePassword_;
    std::atomic<bool> requestsOpen_{false};
    std::atomic<bool> moveRequested_{false};
    std::atomic<bool> positionRequested_{false};
    std::mutex vrsLock_;
    double vrsLatitude_ = 0, vrsLongitude_ = 0, vrsHeight_ = 0; // degrees, degrees, metres
};
