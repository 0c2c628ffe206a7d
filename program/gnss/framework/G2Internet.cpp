// The correction source's object: its configuration, the connection's set-up and tear-down, the
// worker thread, the delivery of received blocks, and the network and text utilities the
// protocol loops share.
#include "program/gnss/framework/G2Internet.h"

#include "program/gnss/G2Services.h"
#include "program/gnss/framework/G2Base.h"
#include "program/gnss/framework/G2DriverServices.h"
#include "program/gnssdata/G2Codec.h"
#include "program/gnssdata/G2DataPosition.h"
#include "program/gnssdata/G2FixServices.h"
#include "program/link/CGPSSerial.h"
#include "program/link/CLinkServices.h"
#include "program/survey/CSurveyUtility.h"
#include "shared-library/computation/IntegerOf.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <cwchar>

namespace {

constexpr unsigned kPauseFlagWaitMs = 500;
constexpr unsigned kStopWaitMs = 12000;
// The longest single poll in wait(): stopping_ and the clock are read again after at most this
// long, even when no descriptor becomes ready.
constexpr unsigned kWaitSliceMs = 100;
constexpr int kRawBlocks = 1, kReceiverReadDelayMs = 200;
constexpr int kConnectTimeoutMs = 10000;
constexpr unsigned kReceiverPortText = 15598, kNoDataText = 15627;

// Refuses a text longer than its field (size counts the terminating zero) or one that would
// reshape the request it goes into.
int checkField(const char* label, const char* value, std::size_t size, bool blankAllowed, CString* why) {
    // A null value passes as "not given": SetServer and SetNetworkClient then keep the stored
    // text, while AddCaster stores an empty one.
    if (!value) return 1;
    CString reason;
    const std::size_t length = std::strlen(value);
    // The limit leaves room for the terminating zero: with a size of 32, 31 characters pass and 32
    // are refused.
    if (length >= size) {
        reason.Format(L"%hs is longer than %d characters.", label, int(size - 1));
    } else {
        for (std::size_t i = 0; i < length && reason.IsEmpty(); ++i) {
            // Unsigned, so that bytes from 0x80 up (UTF-8 text) do not turn negative and fall
            // under the control-character test.
            const unsigned char c = static_cast<unsigned char>(value[i]);
            if (c < 0x20 || c == 0x7F)
                reason.Format(L"%hs may not hold line breaks or control characters.", label);
            else if (c == ' ' && !blankAllowed)
                reason.Format(L"%hs may not hold blanks.", label);
        }
    }
    if (reason.IsEmpty()) return 1;
    // The reason goes to two places: to the caller if it asked for it, and to the driver services
    // as the failure text.
    if (why) *why = reason;
    G2DriverServices::Current().SetWaitFailText(reason);
    return 0;
}

// Adds one to the eventfd's counter, which makes the descriptor readable for poll. Several wakes
// before a drain merge into one signal, so a wake says that something happened, not how often.
void wake(int fd) {
    const std::uint64_t one = 1;
    if (fd >= 0) (void)!write(fd, &one, sizeof one);
}

// One read takes the whole count and resets it to zero, however many wakes it holds. The
// descriptors are non-blocking, so draining one that was not signalled returns at once.
void drain(int fd) {
    std::uint64_t count = 0;
    if (fd >= 0) (void)!read(fd, &count, sizeof count);
}

} // namespace

G2Internet::G2Internet() : receiverLink_(std::make_unique<CGPSSerial>()) {
    // stopFd_ cuts the worker's waits short and receiverFd_ reports bytes from the receiver link.
    // Both live as long as the object, across connections, so each new connection drains what the
    // last one left on them.
    stopFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    receiverFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

G2Internet::~G2Internet() {
    // The order matters: Disconnect joins the worker and closes the receiver link before the
    // casters are destroyed and the descriptors closed, since the worker polls both descriptors
    // and the link's callback writes to receiverFd_.
    Disconnect();
    RemoveAllCasters();
    for (int fd : {stopFd_, receiverFd_})
        if (fd >= 0) close(fd);
}

CLinkClock& G2Internet::clock() const {
    return CLinkServices::Current().Clock();
}

// Only stored here; the settings take effect at the next openConnection that delivers to a port.
void G2Internet::SetReceiverPort(int port, int baud, int dataBits, int stopBits, int parity) {
    receiverPort_ = {port, baud, dataBits, stopBits, parity};
}

int G2Internet::SetServer(const char* host, int port, const char* mountPoint, const char* password,
                          CString* why) {
    using R = G2InternetNTRIPServer;
    // Every field is checked before any is stored, so a refused call leaves the server's settings
    // as they were.
    if (!checkField("The caster", host, R::kHostSize, false, why) ||
        !checkField("The mount point", mountPoint, R::kMountSize, false, why) ||
        !checkField("The password", password, R::kPasswordSize, false, why))
        return 0;
    if (host) server_.host = host;
    if (mountPoint) server_.mountPoint = mountPoint;
    if (password) server_.password = password;
    server_.port = static_cast<unsigned short>(port);
    return 1;
}

int G2Internet::SetNetworkClient(const char* host, int port, const char* user, const char* password,
                                 int ggaFlag, CString* why) {
    using R = G2InternetNetworkClient;
    // The login line is comma-separated: a comma would shift the password into another field.
    if (!checkField("The server", host, R::kHostSize, false, why) ||
        !checkField("The user", user, R::kUserSize, false, why) ||
        !checkField("The password", password, R::kPasswordSize, false, why))
        return 0;
    for (const char* text : {user, password}) {
        if (text && std::strchr(text, ',')) {
            // checkField does not look for commas, so this refusal reports its reason itself, to
            // the same two places.
            const CString reason = L"The user and password may not hold commas.";
            if (why) *why = reason;
            G2DriverServices::Current().SetWaitFailText(reason);
            return 0;
        }
    }
    if (host) network_.host = host;
    if (user) network_.user = user;
    if (password) network_.password = password;
    network_.port = static_cast<unsigned short>(port);
    network_.ggaFlag = ggaFlag;
    return 1;
}

// Pointers handed out by GetCaster and the Find methods dangle after this. Both indexes return to
// 0 so that they do not point past the list built next.
void G2Internet::RemoveAllCasters() {
    casters_.clear();
    configuredCaster_ = connectedCaster_ = 0;
}

int G2Internet::AddCaster(const char* host, int port, const char* mountPoint, const char* user,
                          const char* password, int ggaFlag, double correctionInterval, int authentication,
                          int attempts, int enabled, CString* why) {
    using R = G2InternetNTRIPClient;
    // The user goes into Digest's quoted values and, with the password, into Basic's "user:pw".
    if (!checkField("The caster", host, R::kHostSize, false, why) ||
        !checkField("The mount point", mountPoint, R::kMountSize, false, why) ||
        !checkField("The user", user, R::kUserSize, true, why) ||
        !checkField("The password", password, R::kPasswordSize, true, why))
        return 0;
    // Each caster has its own allocation, so a pointer from GetCaster stays valid while later
    // casters make the vector grow.
    auto caster = std::make_unique<G2InternetNTRIPClient>();
    caster->host = host ? host : "";
    caster->port = static_cast<unsigned short>(port);
    caster->mountPoint = mountPoint ? mountPoint : "";
    caster->user = user ? user : "";
    caster->password = password ? password : "";
    caster->ggaFlag = ggaFlag;
    caster->correctionInterval = correctionInterval;
    caster->authentication = authentication;
    caster->attempts = attempts;
    caster->enabled = enabled;
    casters_.push_back(std::move(caster));
    return 1;
}

G2InternetNTRIPClient* G2Internet::GetCaster(int index) {
    return index >= 0 && index < GetCasterCount() ? casters_[std::size_t(index)].get() : nullptr;
}

// Searches one full round from start, start included: with 3 casters and start 2 the order is 2,
// 0, 1. index is written only when an enabled caster is found.
G2InternetNTRIPClient* G2Internet::FindEnabledCaster(int start, int& index) {
    const int n = GetCasterCount();
    if (start < 0 || start >= n) return nullptr;
    for (int step = 0; step < n; ++step) {
        const int at = (start + step) % n;
        if (casters_[std::size_t(at)]->enabled == 1) {
            index = at;
            return casters_[std::size_t(at)].get();
        }
    }
    return nullptr;
}

// Goes on with a round that began at first and has reached current, ending before first comes up
// again. With 4 casters, first 1 and current 2, it tries 3 and then 0. Null means that the round
// holds no further enabled caster.
G2InternetNTRIPClient* G2Internet::FindNextEnabledCaster(int first, int current, int& index) {
    const int n = GetCasterCount();
    if (first < 0 || current < 0 || first >= n || current >= n) return nullptr;
    // s counts the casters the round has passed, current included. With 4 casters, first 2 and
    // current 0, it is -1, raised to 3, which leaves only caster 1. A value of 0 means that
    // current lies just before first, so the round is complete.
    int s = current - first + 1;
    if (s < 0) s += n;
    if (s <= 0) return nullptr;
    for (int at = (current + 1) % n; s < n; at = (at + 1) % n, ++s) {
        if (casters_[std::size_t(at)]->enabled == 1) {
            index = at;
            return casters_[std::size_t(at)].get();
        }
    }
    return nullptr;
}

void G2Internet::SetRelayCredentials(const std::string& clientCredentials,
                                     const std::string& sourcePassword) {
    relayCredentials_ = clientCredentials;
    relaySourcePassword_ = sourcePassword;
}

// Opens the link, starts the worker and then blocks until the worker signals data or failure, or
// the wait runs out. The kind is stored first because openConnection and threadProc both branch on
// it.
int G2Internet::Connect(int kind) {
    pause_ = 0;
    connectionKind_ = kind;
    unsigned waitMs = kStartWaitMs;
    int opened = 0;
    if (kind == kNetworkClient) {
        opened = openConnection(network_.host, network_.port, 1);
    } else if (kind == kNTRIPClient) {
        int index = 0;
        G2InternetNTRIPClient* caster = FindEnabledCaster(configuredCaster_, index);
        if (!caster) {
            Disconnect();
            return 0;
        }
        // Corrections may come only once per interval, so the interval is added to the usual wait:
        // 5 seconds add 5000 ms.
        waitMs = ClampedIntegerOf<unsigned>(caster->correctionInterval * 1000.0 + kStartWaitMs);
        opened = openConnection(caster->host, caster->port, 1);
    } else if (kind == kNTRIPServer) {
        opened = openConnection(server_.host, server_.port, 1);
    } else {
        Disconnect();
        return 0;
    }
    // No clean-up is needed here: openConnection has already disconnected on each path where it
    // returns 0.
    if (opened != 1) return 0;
    if (startThread() != 1) {
        Disconnect();
        return 0;
    }
    // Quiet mode replaces the wait worked out above, including the part added for a caster's
    // interval.
    if (quiet_ == 1) waitMs = kQuietStartWaitMs;
    const HANDLE events[] = {dataEvent_, failEvent_};
    const DWORD result = clock().WaitAny(2, events, waitMs);
    if (result == WAIT_OBJECT_0) return 1;
    // In quiet mode silence is no failure: the call succeeds without data and the worker keeps
    // running.
    if (result == WAIT_TIMEOUT && quiet_ == 1) return 1;
    // Only a time-out gets its text here. After the fail event the text set earlier, if any, is
    // left alone.
    if (result == WAIT_TIMEOUT) failText(G2Base::Text(kNoDataText));
    Disconnect();
    return 0;
}

int G2Internet::openConnection(const std::string& host, int port, int openReceiverPort) {
    // Stops the previous worker first, so that no other thread of this object uses the socket or
    // the receiver link while they are set up again.
    Disconnect();
    if (openReceiverPort == 1) {
        if (deliveryKind_ == kDeliverNone) {
            Disconnect();
            return 0;
        }
        if (deliveryKind_ == kDeliverPort) {
            CGPSSerial& link = *receiverLink_;
            // A signal left over from the previous link would make the first wait() report
            // receiver data that is not there.
            drain(receiverFd_);
            link.SetInactivityNotices(0);
            link.SetMode(kRawBlocks, kReceiverReadDelayMs);
            // The callback captures a copy of the descriptor rather than the object. It only
            // signals; the bytes are left for whoever is told kReceiverData by wait().
            const int fd = receiverFd_;
            link.SetDataEvent([fd] { wake(fd); });
            const PortSettings& p = receiverPort_;
            if (link.Open(p.port, p.baud, p.dataBits, p.stopBits, p.parity, 0,
                          connectionKind_ == kNTRIPServer ? 1 : 0, 0) != 1) {
                failText(G2Base::Text(kReceiverPortText));
                Disconnect();
                return 0;
            }
        }
    }
    // The NTRIP client connects each caster itself as it tries them: an unreachable first one
    // must leave the others to be tried.
    if (connectSocket(host, port) != 1 && connectionKind_ != kNTRIPClient) {
        Disconnect();
        return 0;
    }
    return 1;
}

int G2Internet::connectSocket(const std::string& host, int port) {
    closeSocket();
    if (CLinkServices::Current().SocketsStartup() != 1) return 0;
    // Remembered before the steps that can fail, so that the next closeSocket balances this
    // start-up even when resolving or connecting did not succeed.
    socketsStarted_ = 1;
    std::string address;
    if (ResolveHost(host.c_str(), address) != 1) return 0;
    return socket_.Connect(address.c_str(), port, kConnectTimeoutMs) ? 1 : 0;
}

int G2Internet::closeSocket() {
    socket_.Close();
    // The flag pairs each successful start-up with one clean-up, so calling closeSocket again does
    // not release the sockets twice.
    if (socketsStarted_ == 1) CLinkServices::Current().SocketsCleanup();
    socketsStarted_ = 0;
    return 1;
}

int G2Internet::startThread() {
    // The old worker must be joined before anything below is reset: it reads the same flags, and
    // assigning to a std::thread that is still joinable terminates the program.
    stopThread();
    // A count left on stopFd_ while stopping_ is false would make each poll in wait() return at
    // once, turning the wait into a busy loop.
    drain(stopFd_);
    stopping_ = false;
    linkDown_ = givenUp_ = false;
    lastDataMs_ = 0;
    moveRequested_ = positionRequested_ = false;
    // Both events reset themselves and start unsignalled, so one satisfied wait consumes a signal.
    dataEvent_ = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    failEvent_ = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    // An event that was created stays open here; Connect answers the 0 with Disconnect, and
    // stopThread closes it.
    if (!dataEvent_ || !failEvent_ || stopFd_ < 0) return 0;
    requestsOpen_ = true;
    // Set before the thread starts: set afterwards, they could overwrite the false that a quickly
    // ending threadProc has stored in running_.
    running_ = streaming_ = true;
    worker_ = std::thread([this] { threadProc(); });
    return 1;
}

void G2Internet::stopThread() {
    // Closed first, so that VRS requests made from now on are ignored.
    requestsOpen_ = false;
    // Also true for a worker whose loop has ended by itself; such a thread must still be joined.
    if (worker_.joinable()) {
        // The flag comes before the wake: a wait() roused by the descriptor must find stopping_
        // already true, or it would poll again.
        stopping_ = true;
        wake(stopFd_);
        // Every wait of the loops is cut at the stop signal, and a connect ends within its own
        // time-out, so joining never leaves a thread on a freed object.
        worker_.join();
        // Whatever uses the socket next (a source table fetched) is not stopped by this stop.
        stopping_ = false;
        drain(stopFd_);
    }
    // Closed only after the join, because threadProc signals failEvent_ as its last step.
    for (HANDLE* handle : {&dataEvent_, &failEvent_}) {
        if (*handle) CloseHandle(*handle);
        *handle = nullptr;
    }
}

void G2Internet::threadProc() {
    int result = 0;
    if (connectionKind_ == kNetworkClient) result = networkClientLoop();
    if (connectionKind_ == kNTRIPClient) result = ntripClientLoop();
    if (connectionKind_ == kNTRIPServer) result = ntripServerLoop();
    running_ = false;
    // Zero means that the loop gave up. After any other result the socket is left for Disconnect
    // to close.
    if (result != 0) return;
    // A loop that gave up leaves no link: IsConnected must not read a dead socket as one.
    closeSocket();
    // Stored before the event is signalled, so that a Connect woken by it finds the state
    // complete.
    givenUp_ = true;
    SetEvent(failEvent_);
}

double G2Internet::SecondsSinceData() const {
    // Read once into a local, since the value can change between the test and the subtraction. 0
    // stands for no data since the start and gives -1; data at tick 5000 read at tick 7500 gives
    // 2.5.
    const std::uint64_t last = lastDataMs_;
    return last == 0 ? -1.0 : double(clock().Now() - last) / 1000.0;
}

G2Internet::StreamState G2Internet::GetStreamState() const {
    if (!running_) return StreamState::kNone;
    return streaming_ ? StreamState::kStreaming : StreamState::kRecovering;
}

int G2Internet::Disconnect() {
    // The worker goes first, as it uses the socket and the receiver link closed below. With
    // nothing open the call still returns 1, so the failure paths can call it at any stage.
    stopThread();
    // No stream is left to be down or to have given up: the next connection starts afresh.
    linkDown_ = givenUp_ = false;
    const int closed = closeSocket();
    const int linkClosed = receiverLink_->IsOpen() ? receiverLink_->Close() : 1;
    pause_ = 0;
    return closed == 1 && linkClosed == 1 ? 1 : 0;
}

void G2Internet::SetStopFlag(int flag) {
    // Blocks that reach deliver() while this is 1 are dropped, not kept for later. Any flag other
    // than 1 resumes delivery.
    pause_ = flag == 1 ? 1 : 0;
    // A block that has already passed the test in deliver() may still be going out, so the caller
    // is held for a moment while a worker exists.
    if (flag == 1 && worker_.joinable()) clock().Pause(kPauseFlagWaitMs);
}

// Waits for the socket, for receiver data if asked, or for the stop signal, whichever comes first.
// When several are ready, stop wins over the receiver and the receiver over the socket. With ms 0
// nothing is polled: the result is kTimedOut, or kStopped during a stop.
int G2Internet::wait(short socketEvents, bool receiver, unsigned ms) {
    // A socket that is not there never becomes ready.
    if (socketEvents != 0 && !socket_.IsOpen()) return kTimedOut;
    CLinkClock& c = clock();
    const std::uint64_t start = c.Now();
    for (;;) {
        pollfd fds[3] = {
            {stopFd_, POLLIN, 0}, {receiverFd_, POLLIN, 0}, {socket_.Descriptor(), socketEvents, 0}};
        const nfds_t count = socketEvents != 0 && socket_.IsOpen() ? 3 : 2;
        // poll skips negative descriptors, so the receiver keeps its slot in the array without
        // being watched.
        if (!receiver) fds[1].fd = -1;
        const std::uint64_t before = c.Now();
        const std::uint64_t spent = before - start;
        if (stopping_) return kStopped;
        if (spent >= ms) return kTimedOut;
        // The last slice is cut to what is left: a wait of 250 ms polls for 100, 100 and 50 ms.
        const unsigned slice = unsigned(std::min<std::uint64_t>(kWaitSliceMs, ms - spent));
        const int ready = poll(fds, count, int(slice));
        if (stopping_) return kStopped;
        if (ready > 0 && receiver && (fds[1].revents & POLLIN)) {
            // Drained before returning, so bytes that arrive from here on raise a new signal. A
            // socket that was ready as well is not lost: poll reports it again at the next call.
            drain(receiverFd_);
            return kReceiverData;
        }
        // Any event counts, errors and hang-ups included, which poll reports unasked. The send or
        // receive that follows then meets the failure.
        if (ready > 0 && count == 3 && fds[2].revents != 0) return kReady;
        if (ready > 0) continue;
        // A clock that did not move over a real slice is a test clock: as its own waits do, the
        // whole wait counts as passed.
        if (c.Now() == before) c.Pause(unsigned(ms - spent));
    }
}

bool G2Internet::pauseUnlessStopped(unsigned ms) {
    // With no socket events and no receiver, only a stop can cut the wait short, so true means
    // that the full time has passed.
    return wait(0, false, ms) != kStopped;
}

int G2Internet::send(const std::string& text) {
    return socket_.Send(text.data(), text.size(), int(kStartWaitMs), stopFd_) ? 1 : 0;
}

void G2Internet::deliver(const std::uint8_t* bytes, int length) {
    // The one place where the pause takes effect, whichever way blocks are delivered.
    if (pause_ == 1 || length <= 0) return;
    switch (deliveryKind_) {
    case kDeliverPort:
        receiverLink_->Write(bytes, length);
        break;
    case kDeliverWrite:
        // Without a driver the block is dropped silently, here and in the two cases below.
        if (driver_) driver_->WriteData(bytes, length);
        break;
    case kDeliverCorrections:
        if (driver_) driver_->SendCorrections(bytes, length);
        break;
    case kDeliverCorrectionsAlt:
        if (driver_) driver_->SendCorrectionsAlt(bytes, length);
        break;
    default:
        break;
    }
}

void G2Internet::barNotice(unsigned title, const CString& text) const {
    G2Services::Current().SetGnssStatus(G2Base::Text(title), text, 0, 0);
}

void G2Internet::failText(const CString& text) {
    G2DriverServices::Current().SetWaitFailText(text);
}

// Only raises a flag, which sendVRSCommands takes later. Several requests before that become one
// command.
void G2Internet::RequestVRSMove() {
    if (socket_.IsOpen() && requestsOpen_) moveRequested_ = true;
}

void G2Internet::SetVRSPosition(double latitude, double longitude, double height) {
    if (!socket_.IsOpen() || !requestsOpen_) return;
    {
        // The lock keeps the three values together, so that sendVRSCommands cannot read the
        // latitude of one position with the longitude of another.
        std::lock_guard<std::mutex> held(vrsLock_);
        vrsLatitude_ = latitude;
        vrsLongitude_ = longitude;
        vrsHeight_ = height;
    }
    // Raised after the values are stored: whoever sees the flag finds this position or a newer
    // one.
    positionRequested_ = true;
}

int G2Internet::IsIPAddress(const char* text) {
    if (!text || !*text) return 0;
    for (const char* c = text; *c; ++c)
        if (!std::strchr(".0123456789", *c)) return 0;
    const char* at = text;
    for (int field = 0; field < 4; ++field) {
        const char* end = std::strchr(at, '.');
        const std::size_t length = end ? std::size_t(end - at) : std::strlen(at);
        // An empty field, as in "1..2.3", is refused. At most three digits reach atoi, which then
        // cannot overflow.
        if (length == 0 || length > 3) return 0;
        if (std::atoi(std::string(at, length).c_str()) > 255) return 0;
        // Too few fields: "10.0.1" ends here at its third.
        if (field < 3 && !end) return 0;
        at = end ? end + 1 : at + length;
    }
    return 1;
}

int G2Internet::GetAddressByte(const char* text, int n) {
    if (n < 0 || n > 3) return 0;
    in_addr address{};
    if (!text || inet_aton(text, &address) == 0) return 255;
    return int((ntohl(address.s_addr) >> (8 * (3 - n))) & 0xFF);
}

int G2Internet::ResolveHost(const char* name, std::string& out) {
    if (!name) return 0;
    // A dotted address is returned as it stands, without asking the resolver.
    if (IsIPAddress(name) == 1) {
        out = name;
        return 1;
    }
    addrinfo hints{};
    // Restricting the lookup to IPv4 is what makes the cast to sockaddr_in below valid. Only the
    // first address found is used.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &found) != 0 || !found) return 0;
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    const bool ok = inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr;
    // Freed only after inet_ntop has written the text, because address points into this list.
    freeaddrinfo(found);
    if (!ok) return 0;
    out = text;
    return 1;
}

int G2Internet::Base64Decode(const char* text, std::string& out) {
    static const auto table = [] {
        std::array<int, 256> t{};
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i)
            t[static_cast<unsigned char>(alphabet[i])] = i;
        return t;
    }();
    out.clear();
    const std::size_t length = text ? std::strlen(text) : 0;
    // Only whole groups of four are decoded, so padding is required. Null or empty text succeeds
    // with an empty result.
    if (length % 4 != 0) return 0;
    for (std::size_t at = 0; at < length; at += 4) {
        // Four characters of 6 bits make 24 bits, written out as three bytes. "TWE=" gives 19, 22,
        // 4 and 0, which is 0x4D6100: "M", "a" and a zero byte that the padding count removes
        // below.
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < 4; ++i)
            group = group << 6 |
                    std::uint32_t(text[at + i] == '=' ? 0 : table[static_cast<unsigned char>(text[at + i])]);
        for (int i = 2; i >= 0; --i)
            out += char((group >> (8 * i)) & 0xFF);
    }
    if (length >= 4) {
        const int pads = (text[length - 1] == '=') + (text[length - 2] == '=');
        out.resize(out.size() - std::size_t(pads));
    }
    return 1;
}

// Returns an empty string when there is no driver, no data or no solution, which sendGGA takes as
// nothing to send.
std::string G2Internet::CurrentGGA() const {
    G2Data data;
    if (!driver_ || driver_->GetData(data) != 1) return {};
    const G2DataPosition& p = data.position;
    if (p.solutionType == G2Solution::kNone || p.solutionType == 1) return {};
    // The fix time is held in GPS time; the caster wants UTC.
    COleDateTime time = p.GetDateTime();
    if (time.GetStatus() != COleDateTime::valid) {
        // Without a valid fix time the shorter BuildGGA is used, which takes the time from the
        // system clock, already in UTC.
        return BuildGGA(p.geodetic.latitude, p.geodetic.longitude, p.geodetic.height, p.solutionType,
                        data.satellites.satellitesUsed, data.correction.age, data.correction.stationId);
    }
    // With 18 leap seconds, 12:00:05 in GPS time becomes 11:59:47. The subtraction is made on the
    // full date and time, so it also carries over midnight.
    time -= COleDateTimeSpan(0, 0, 0, G2FixServices::Current().GetLeapSeconds());
    return BuildGGA(time.GetHour(), time.GetMinute(), time.GetSecond(), p.geodetic.latitude,
                    p.geodetic.longitude, p.geodetic.height, p.solutionType, data.satellites.satellitesUsed,
                    data.correction.age, data.correction.stationId);
}

namespace {

// Whole degrees and minutes rounded to 8 decimals, a minute value of 60 carried into the degrees.
std::string degreesMinutes(double value, const char* format, char positive, char negative) {
    // Works on the absolute value, as the sign is expressed by the letter alone.
    double whole = std::floor(std::fabs(value));
    // Rounded before printing, so that the format cannot round up to 60 by itself: 47.99999999999
    // has 59.9999999994 minutes, which become 60 here and then 48 degrees and 0 minutes.
    double minutes = std::round((std::fabs(value) - whole) * 60.0 * 1e8) / 1e8;
    if (minutes >= 60.0) {
        whole += 1.0;
        minutes = 0.0;
    }
    char text[40];
    // The format must take the degrees, the minutes and the letter in this order. 47.5 in the
    // latitude format gives "4730.00000000,N".
    std::snprintf(text, sizeof text, format, whole, minutes, value < 0 ? negative : positive);
    return text;
}

// Maps to the GGA quality codes, in which fixed is 4 and float is 5; every other type is reported
// as 1, a plain fix.
int ggaQuality(int solutionType) {
    switch (solutionType) {
    case G2Solution::kCodeDifferential:
        return 2;
    case G2Solution::kFloat:
        return 5;
    case G2Solution::kFixed:
        return 4;
    default:
        return 1;
    }
}

} // namespace

// k counts from 0. An empty field is treated like a missing one: in "a,,c" field 0 is "a", field 1
// returns 0 and field 2 is "c". out is left unchanged when 0 is returned.
int G2Internet::GetToken(const CString& text, wchar_t separator, int k, CString& out) {
    if (k < 0) return 0;
    const std::wstring_view all = text.view();
    std::size_t start = 0;
    for (int i = 0; i < k; ++i) {
        const std::size_t at = all.find(separator, start);
        if (at == std::wstring_view::npos) return 0;
        start = at + 1;
    }
    const std::size_t end = all.find(separator, start);
    const std::wstring_view field = all.substr(start, end == std::wstring_view::npos ? end : end - start);
    if (field.empty()) return 0;
    out = CString(field);
    return 1;
}

int G2Internet::GetTokenInt(const CString& text, wchar_t separator, int k, long& out) {
    CString field;
    if (GetToken(text, separator, k, field) != 1) return 0;
    // Reads the leading number only: "12abc" gives 12, and a field that starts with no number
    // gives 0 while the call still returns 1.
    out = std::wcstol(field.GetString(), nullptr, 10);
    return 1;
}

int G2Internet::GetTokenDouble(const CString& text, wchar_t separator, int k, double& out) {
    CString field;
    if (GetToken(text, separator, k, field) != 1) return 0;
    out = std::wcstod(field.GetString(), nullptr);
    return 1;
}

std::string G2Internet::BuildGGA(double latitude, double longitude, double height, int solutionType,
                                 int satellites, double age, const CString& stationId) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // The reentrant form, since gmtime's shared buffer could be overwritten by another thread.
    gmtime_r(&now, &utc);
    return BuildGGA(utc.tm_hour, utc.tm_min, utc.tm_sec, latitude, longitude, height, solutionType,
                    satellites, age, stationId);
}

std::string G2Internet::BuildGGA(int hour, int minute, int second, double latitude, double longitude,
                                 double height, int solutionType, int satellites, double age,
                                 const CString& stationId) {
    // The comma alone keeps the age and station fields in place but empty, so the sentence has the
    // same number of fields either way.
    std::string correction = ",";
    // An age of -1 stands for none. Age and station are written together or not at all: 1.5 and
    // station 12 give "1.5,0012".
    if (age != -1.0 && !stationId.IsEmpty()) {
        char text[40];
        std::snprintf(text, sizeof text, "%.1f,%04d", age,
                      ClampedIntegerOf<int>(CSurveyUtility::LeadingNumber(stationId)));
        correction = text;
    }
    char sentence[200];
    // The geoid separation is sent as 0.000, so altitude plus separation equals the height passed
    // in. The HDOP is a constant 2.0, not the receiver's value.
    std::snprintf(sentence, sizeof sentence, "$GPGGA,%02d%02d%02d.00,%s,%s,%d,%02d,2.0,%.3f,M,0.000,M,%s",
                  hour, minute, second, degreesMinutes(latitude, "%02.0f%011.8f,%c", 'N', 'S').c_str(),
                  degreesMinutes(longitude, "%03.0f%011.8f,%c", 'E', 'W').c_str(), ggaQuality(solutionType),
                  satellites, height, correction.c_str());
    std::string text = sentence;
    G2Codec::AppendNMEAChecksum(text);
    return text;
}

int G2Internet::sendGGA(unsigned timeoutMs) {
    const std::string gga = CurrentGGA();
    // No position yet counts as success, so that a caller does not take it for a broken link.
    if (gga.empty()) return 1;
    if (wait(POLLOUT, false, timeoutMs) != kReady) return 0;
    return send(gga);
}

int G2Internet::sendVRSCommands(unsigned timeoutMs, int& sent) {
    // sent and the result say different things: sent tells whether a command went out, and the
    // result is 0 only when a send failed. A dropped request leaves the result at 1.
    sent = 0;
    int result = 1;
    // A request the socket cannot take within the time-out is dropped.
    if (moveRequested_.exchange(false) && wait(POLLOUT, false, timeoutMs) == kReady) {
        if (send("$GPMOV\r\n") == 1)
            sent = 1;
        else
            result = 0;
    }
    // The exchange takes the request and clears it in one step, so a position set while this one
    // is being sent raises the flag again for the next call.
    if (positionRequested_.exchange(false)) {
        double latitude, longitude, height;
        {
            // Held only while copying: the wait for the socket below may take the whole time-out,
            // and SetVRSPosition must not be blocked for that long.
            std::lock_guard<std::mutex> held(vrsLock_);
            latitude = vrsLatitude_;
            longitude = vrsLongitude_;
            height = vrsHeight_;
        }
        char command[200];
        std::snprintf(command, sizeof command, "$GPVPT,,%s,%s,,,,%.3f,M,0.000,M,,\r\n",
                      degreesMinutes(latitude, "%02.0f%011.8f,%c", 'N', 'S').c_str(),
                      degreesMinutes(longitude, "%03.0f%011.8f,%c", 'E', 'W').c_str(), height);
        if (wait(POLLOUT, false, timeoutMs) == kReady) {
            if (send(command) == 1)
                sent = 1;
            else
                result = 0;
        }
    }
    return result;
}
