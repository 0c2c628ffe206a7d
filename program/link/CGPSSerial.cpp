#include "program/link/CGPSSerial.h"

#include "Version.h"
#include "platform/system/Sync.h"
#include "program/link/CDemoReplay.h"
#include "program/link/CLinkRadio.h"
#include "program/link/CLinkServices.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace {

const char kDead[] = "COM_DEAD";
// The longest a socket reader sleeps without looking at the link again.
constexpr int kSocketWaitMs = 3000;
// The longest a reader waits for room before it looks at the oldest message's acknowledge again.
constexpr int kRoomWaitMs = 1000;

bool isGnss(int instType) {
    return instType == 4 || instType == 16;
}

// "0.1.0" as the four-part version of the trace header.
std::string fourPartVersion() {
    std::string v = PL_VERSION_QVTERVO;
    int dots = 0;
    for (char c : v)
        dots += c == '.';
    for (; dots < 3; ++dots)
        v += ".0";
    return v;
}

// The compiler's "Mmm dd yyyy" as yyyy-mm-dd.
std::string buildDate() {
    static const char months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const char* d = __DATE__;
    const char* m = std::strstr(months, std::string(d, 3).c_str());
    const int month = m ? int(m - months) / 3 + 1 : 0;
    const int day = std::atoi(d + 4);
    return FormatTextA(std::string_view("%s-%02d-%02d"), std::string(d + 7, 4), month, day);
}

// A failed trace write or open, told once for the trace's opening.
void tellTraceFailure(CLinkTrace& trace, CLinkServices& services) {
    if (trace.TakeWriteFailure()) services.TraceNotWritten(trace.GetPath());
}

} // namespace

// Gathers the messages of one read, all timed by the read, and hands them over together.
class CGPSSerial::FrameSink final : public CMessageFramer::Sink {
public:
    FrameSink(CGPSSerial& link, std::uint64_t now, std::uint64_t& lastActivity, std::uint64_t& reported)
        : link_(link), now_(now), lastActivity_(lastActivity), reported_(reported) {}
    void OnFrame(const BYTE* bytes, int length, LinkMessageKind kind) override {
        lastActivity_ = now_;
        reported_ = 0;
        if (length <= 0 || length >= kSlotSize) return;
        if (!batch_.Add(bytes, length, kind)) {
            Flush();
            batch_.Add(bytes, length, kind);
        }
    }
    // Hands the messages gathered over; a wait for the consumer to make room is no silence of
    // the line.
    void Flush() {
        if (link_.deliverBatch(batch_, now_)) lastActivity_ = link_.services().Clock().Now();
        batch_.Clear();
    }

private:
    CGPSSerial& link_;
    const std::uint64_t now_;
    std::uint64_t& lastActivity_;
    std::uint64_t& reported_;
    CLinkMessageBatch batch_;
};

CGPSSerial::CGPSSerial() = default;

CGPSSerial::~CGPSSerial() {
    // Owners close first; a link destroyed open still stops its thread before its buffers go.
    Close();
}

CLinkServices& CGPSSerial::services() const {
    return CLinkServices::Current();
}

void CGPSSerial::SetDataEvent(std::function<void()> setEvent) {
    std::lock_guard guard(consumerLock_);
    dataEvent_ = std::move(setEvent);
}

void CGPSSerial::SetDataEvent(HANDLE event) {
    if (!event) {
        SetDataEvent(std::function<void()>());
        return;
    }
    SetDataEvent([event] { SetEvent(event); });
}

void CGPSSerial::SetOwnerWindow(std::function<void(WPARAM, LPARAM)> postMessage) {
    std::lock_guard guard(consumerLock_);
    ownerWindow_ = std::move(postMessage);
}

void CGPSSerial::SetInactivityNotices(int on) {
    const int before = inactivityOn_.exchange(on);
    if (on && !before) inactivityRestart_ = true;
    stop_.Wake();
}

// Opening and closing

int CGPSSerial::Open(int port, int baud, int dataBits, int stopBits, int parity, int keepLineSettings,
                     int startReader, int userValue, const CLinkRadio* radio) {
    const bool radioOnly = radio && (radio->GetLinkType() == 8 || radio->GetLinkType() == 10);
    if (!socketHeld_ && !radioOnly) {
        const int result = OpenComPort(port, baud, dataBits, stopBits, parity, 1, keepLineSettings);
        if (result != 1) return result;
    }
    CLinkServices& s = services();
    if (s.GetTraceSetting() == 1) {
        const int instType = s.GetInstType();
        OpenTrace();
        s.NotifyTraceOn(instType);
        if (isGnss(instType)) s.Clock().Pause(2000);
    }
    if (startReader != 1) return 1;
    userValue_ = userValue;
    {
        std::lock_guard guard(consumerLock_);
        if (!dataEvent_) return 1;
    }
    if (readByOwner_ && !socketHeld_ && port_.IsOpen()) {
        startOwnerRead();
        return 1;
    }
    return startThread(socketHeld_ ? &CGPSSerial::SocketReadThread : &CGPSSerial::ComReadThread) ? 1 : 0;
}

int CGPSSerial::OpenComPort(int port, int baud, int dataBits, int stopBits, int parity, int openDevice,
                            int keepLineSettings) {
    const int result = [&] {
        if (openDevice == 1) {
            if (demoOpen_) return 4;
            const CString name = FormatText(L"%s%d:", portPrefix_, port);
            if (!port_.Open(name)) return 4;
        }
        CLinkClock& clock = services().Clock();
        clock.Pause(500);
        DCB dcb;
        if (!port_.GetState(dcb)) return 8;
        dcb.BaudRate = DWORD(baud);
        dcb.ByteSize = BYTE(dataBits);
        dcb.Parity = BYTE(parity);
        dcb.StopBits = stopBits == 2 ? TWOSTOPBITS : ONESTOPBIT;
        if (keepLineSettings == 0) {
            dcb.fBinary = 1;
            dcb.fDtrControl = DTR_CONTROL_ENABLE;
            dcb.fRtsControl = RTS_CONTROL_ENABLE;
            dcb.fTXContinueOnXoff = 1;
            dcb.fOutxCtsFlow = dcb.fOutxDsrFlow = dcb.fDsrSensitivity = 0;
            dcb.fOutX = dcb.fInX = dcb.fNull = dcb.fAbortOnError = 0;
        }
        if (!port_.SetState(dcb)) return 8;
        COMMTIMEOUTS t;
        if (keepLineSettings == 0) {
            t.ReadIntervalTimeout = readIntervalTimeout_;
            boundWrites(t, baud);
            if (!port_.Purge(PURGE_TXCLEAR) || !port_.Purge(PURGE_RXCLEAR) || !port_.SetMask(EV_RXCHAR) ||
                !port_.SetTimeouts(t))
                return 8;
            return 1;
        }
        // Kept line settings keep the read time-outs, but a write is bounded all the same.
        port_.GetTimeouts(t);
        boundWrites(t, baud);
        return port_.SetTimeouts(t) ? 1 : 8;
    }();
    appliedPort_ = port;
    appliedBaud_ = baud;
    appliedDataBits_ = dataBits;
    appliedStopBits_ = stopBits;
    appliedParity_ = parity;
    appliedFlow_ = keepLineSettings;
    services().Clock().Pause(500);
    return result;
}

void CGPSSerial::boundWrites(COMMTIMEOUTS& t, int baud) const {
    // Ten bits a byte, rounded up to whole milliseconds: a peer that stops reading cannot hold a
    // writer for ever.
    t.WriteTotalTimeoutMultiplier = baud > 0 ? DWORD((10000 + baud - 1) / baud) : 0;
    t.WriteTotalTimeoutConstant = writeTimeoutMs_;
}

int CGPSSerial::Reconfigure(int baud, int dataBits, int stopBits, int parity) {
    return OpenComPort(appliedPort_, baud, dataBits, stopBits, parity, 0, 0);
}

int CGPSSerial::ConnectSocket(int port, const CString& host, int userValue) {
    CLinkServices& s = services();
    if (socketHeld_ || socket_.IsOpen()) Close();
    if (!s.SocketsStartup()) {
        s.SocketsCleanup();
        return 0;
    }
    // Dotted IPv4 only: a host text with any other character is no address.
    std::string address;
    for (wchar_t c : host.view())
        address += c < 0x80 ? char(c) : '?';
    if (!socket_.Connect(address.c_str(), port, kConnectTimeoutMs)) {
        s.SocketsCleanup();
        return 0;
    }
    socketHeld_ = true;
    socketReported_ = false;
    socketLayerStarted_ = true;
    if (Open(0, 0, 0, 0, 0, 0, 1, userValue) == 1) return 1;
    socket_.Close();
    socketHeld_ = false;
    socketLayerStarted_ = false;
    s.SocketsCleanup();
    return 0;
}

bool CGPSSerial::startThread(void (CGPSSerial::*body)()) {
    if (onReaderThread()) return false;
    // An owner that opens again without closing still gets one reader, never two.
    std::lock_guard owner(ownerLock_);
    joinThread();
    stop_.Reset();
    // Only now that no reader is left: one would go on pushing into what is cleared.
    queue_.Clear();
    framer_.Reset();
    std::lock_guard guard(threadLock_);
    thread_ = std::thread(body, this);
    readerId_ = thread_.get_id();
    return true;
}

bool CGPSSerial::onReaderThread() {
    std::lock_guard guard(threadLock_);
    return readerId_ == std::this_thread::get_id();
}

void CGPSSerial::joinThread() {
    std::thread reader;
    {
        std::lock_guard guard(threadLock_);
        if (!thread_.joinable()) return;
        stopDelivery();
        reader = std::move(thread_);
    }
    reader.join();
    std::lock_guard guard(threadLock_);
    readerId_ = std::thread::id();
}

int CGPSSerial::Close() {
    SetTerminator("\r");
    // Delivery ends first, and a reader waiting for room or a writer waiting on a peer is freed,
    // before anything waits.
    stopDelivery();
    writeStop_.Stop();
    if (onReaderThread()) {
        // The stop stays given: the reader delivers nothing more and ends as its callback
        // returns, touching nothing that is released here.
        releaseLink();
        return 0;
    }
    std::lock_guard owner(ownerLock_);
    joinThread();
    {
        // The stop has woken an owner that polls the port: it lets go before anything is closed.
        std::lock_guard reading(ownerReadLock_);
        ownerReading_ = false;
        releaseLink();
    }
    stop_.Reset();
    // An owner that left the link alone while it closed looks at it again.
    if (readByOwner_) stop_.Wake();
    return 1;
}

void CGPSSerial::stopDelivery() {
    stop_.Stop();
    queue_.CancelWaits();
}

void CGPSSerial::releaseLink() {
    // Close has woken the writers: no descriptor is closed while a write still uses it.
    std::lock_guard writing(writeLock_);
    port_.Close();
    if (socket_.IsOpen()) {
        socket_.Close();
        socketHeld_ = false;
        OnSocketClosed();
        if (socketLayerStarted_) services().SocketsCleanup();
        socketLayerStarted_ = false;
    }
    if (demo_) fclose(demo_);
    demo_ = nullptr;
    demoOpen_ = false;
    trace_.Close();
    queue_.Clear();
    writeStop_.Reset();
}

void CGPSSerial::OnSocketClosed() {}

bool CGPSSerial::IsOpen() const {
    return port_.IsOpen() || socketHeld_;
}

void CGPSSerial::GetPortNumbers(std::vector<int>& list) {
    list.clear();
    for (int i = 1; i <= 10; ++i)
        list.push_back(i);
}

void CGPSSerial::SetBreak(int on) {
    if (!port_.IsOpen()) return;
    if (on == 1)
        port_.SetBreak();
    else
        port_.ClearBreak();
}

void CGPSSerial::SetLineSignal(int on) {
    if (!port_.IsOpen()) return;
    port_.EscapeFunction(on == 1 ? SETDTR : CLRDTR);
    port_.EscapeFunction(on == 1 ? SETRTS : CLRRTS);
}

// Writing

int CGPSSerial::Write(const void* data, int length) {
    return writeBytes(data, length, false);
}

int CGPSSerial::WriteSecret(const void* data, int length) {
    return writeBytes(data, length, true);
}

int CGPSSerial::writeBytes(const void* data, int length, bool secret) {
    if (!data) return 0;
    if (length == 0) length = int(std::strlen(static_cast<const char*>(data)));
    std::unique_lock writing(writeLock_);
    if (!IsOpen()) return 0;
    const bool serial = port_.IsOpen();
    const int result = serial ? writePort(data, length) : writeSocket(data, length);
    writing.unlock();
    // A failed serial write is traced all the same; a failed socket write is not.
    if (length > 0 && (serial || result == 1)) WriteTrace(data, length, CLinkTrace::TX, secret);
    if (!serial && result != 1) return 0;
    if (writeDelayOn_ == 1 && writeDelay_ > 0) services().Clock().Pause(unsigned(writeDelay_ * 1000));
    return result;
}

int CGPSSerial::writePort(const void* data, int length) {
    if (length <= 0) return 1;
    DWORD written = 0;
    const bool ok = port_.Write(data, DWORD(length), &written, writeStop_.Fd()) && written == DWORD(length);
    if (!ok && port_.LastError() == ERROR_OPERATION_ABORTED_CODE) port_.ClearError();
    return ok ? 1 : 0;
}

int CGPSSerial::writeSocket(const void* data, int length) {
    if (length <= 0 || socket_.Send(data, size_t(length), int(writeTimeoutMs_.load()), writeStop_.Fd()))
        return 1;
    // Close has woken the write and takes the socket down itself.
    if (writeStop_.IsStopped()) return 0;
    // Wake the reader, which ends once the link holds no socket.
    socketHeld_ = false;
    socket_.Shutdown();
    reportSocketClosed();
    return 0;
}

void CGPSSerial::reportSocketClosed() {
    if (!socketReported_.exchange(true)) services().PostSocketClosed();
}

// Framing settings and delivery

int CGPSSerial::SetMode(int mode, int readDelay) {
    mode_ = mode;
    readDelay_ = readDelay;
    trace_.SetBinary(mode == 16);
    return IsOpen() ? 1 : 0;
}

void CGPSSerial::SetTerminator(const char* text) {
    std::lock_guard guard(terminatorLock_);
    std::memset(terminator_, 0, sizeof terminator_);
    if (text) std::strncpy(terminator_, text, 7);
    terminatorChanged_ = true;
}

void CGPSSerial::GetTerminator(char* out8) const {
    std::lock_guard guard(terminatorLock_);
    std::memcpy(out8, terminator_, sizeof terminator_);
}

int CGPSSerial::ReadMessage(char* buffer, int* length, LinkMessageKind* kind) {
    if (!IsOpen() && !demoOpen_) return 0;
    int n = 0;
    LinkMessageKind k = LinkMessageKind::Data;
    bool more = false;
    if (!queue_.Pop(buffer, n, k, more)) buffer[0] = 0;
    if (length) *length = n;
    if (kind) *kind = k;
    if (more && !stop_.IsStopped()) signalConsumer();
    return 1;
}

int CGPSSerial::TakeWaitingMessages(CLinkMessageBatch& out) {
    out.Clear();
    if (!IsOpen() && !demoOpen_) return 0;
    queue_.PopInto(out);
    return 1;
}

void CGPSSerial::signalConsumer() {
    std::function<void()> event;
    std::function<void(WPARAM, LPARAM)> window;
    {
        std::lock_guard guard(consumerLock_);
        event = dataEvent_;
        window = ownerWindow_;
    }
    if (window)
        window(0, LPARAM(userValue_));
    else if (event)
        event();
}

bool CGPSSerial::DeliverMessage(const BYTE* bytes, int length, LinkMessageKind kind) {
    CLinkMessageBatch message;
    message.Add(bytes, length, kind);
    return deliverBatch(message, services().Clock().Now());
}

bool CGPSSerial::deliverBatch(CLinkMessageBatch& batch, std::uint64_t now) {
    // Once Close has asked, the rest of a read is dropped: Close need not wait for a slow
    // consumer to take every frame of it, and nothing reaches the consumer after Close.
    if (batch.Waiting() == 0 || stop_.IsStopped()) return false;
    for (int i = 0; i < batch.Waiting(); ++i) {
        const CLinkMessageBatch::Message m = batch.At(i);
        WriteTrace(m.bytes, m.length, CLinkTrace::RX);
    }
    {
        std::lock_guard guard(consumerLock_);
        if (!ownerWindow_ && !dataEvent_) return false;
    }
    return queueBatch(batch, now);
}

bool CGPSSerial::queueBatch(CLinkMessageBatch& batch, std::uint64_t now) {
    bool wasEmpty = false;
    // The owner's thread is also the consumer, which takes the messages once its turn is done.
    if (!onReaderThread()) {
        queue_.PushGrowing(batch, now, wasEmpty);
        if (wasEmpty) signalConsumer();
        return false;
    }
    const int cap = services().Clock().MaxSleepMs();
    const int waitMs = cap >= 0 ? std::min(cap, kRoomWaitMs) : kRoomWaitMs;
    bool waited = false;
    for (int wait = 0;; wait = waitMs) {
        const bool all = queue_.PushWhenRoom(batch, now, wait, wasEmpty);
        // The consumer is woken for what was stored before the reader waits for room.
        if (wasEmpty) signalConsumer();
        if (all || stop_.IsStopped()) return waited;
        waited = true;
        // The consumer has been woken for the oldest message; it may have stopped taking them.
        checkAcknowledge();
        now = services().Clock().Now();
    }
}

void CGPSSerial::checkAcknowledge() {
    if (queue_.OldestOverdue(services().Clock().Now(), kAcknowledgeTimeoutMs))
        services().AcknowledgeTimedOut();
}

bool CGPSSerial::checkInactivity(std::uint64_t& lastActivity, std::uint64_t& reported) {
    const std::uint64_t now = services().Clock().Now();
    if (inactivityRestart_.exchange(false)) {
        lastActivity = now;
        reported = 0;
    }
    if (!inactivityOn_) {
        lastActivity = now;
        reported = 0;
        return false;
    }
    const std::uint64_t elapsed = now - lastActivity;
    if (elapsed < reported + std::uint64_t(inactivitySeconds_) * 1000) return false;
    reported = elapsed;
    const std::string text = FormatTextA(std::string_view("COM_INACTIVE %d"), int(elapsed / 1000));
    DeliverMessage(reinterpret_cast<const BYTE*>(text.data()), int(text.size()), LinkMessageKind::Inactive);
    return true;
}

int CGPSSerial::readerTimeoutMs(std::uint64_t lastActivity, std::uint64_t reported) {
    CLinkClock& clock = services().Clock();
    int timeout = -1;
    if (inactivityOn_) {
        const std::int64_t due =
            std::int64_t(lastActivity + reported + std::uint64_t(inactivitySeconds_) * 1000);
        timeout = int(std::max<std::int64_t>(0, due - std::int64_t(clock.Now())));
    }
    // A waiting message is looked at now and then for its acknowledge time-out.
    if (queue_.Size() > 0) timeout = timeout < 0 ? 1000 : std::min(timeout, 1000);
    const int cap = clock.MaxSleepMs();
    if (cap >= 0) timeout = timeout < 0 ? cap : std::min(timeout, cap);
    return timeout;
}

void CGPSSerial::handleRead(const BYTE* bytes, size_t length, std::uint64_t& lastActivity,
                            std::uint64_t& reported) {
    if (checkInactivity(lastActivity, reported)) framer_.Reset();
    framer_.SetMode(mode_);
    if (terminatorChanged_.exchange(false)) {
        char t[8];
        GetTerminator(t);
        framer_.SetTerminator(t);
    }
    FrameSink sink(*this, services().Clock().Now(), lastActivity, reported);
    framer_.Feed(bytes, length, sink);
    sink.Flush();
}

// Reader threads

void CGPSSerial::ComReadThread() {
    std::uint64_t lastActivity = services().Clock().Now(), reported = 0;
    terminatorChanged_ = true;
    while (!stop_.IsStopped() &&
           comReadTurn(port_.WaitReadable(readerTimeoutMs(lastActivity, reported), stop_.Fd()), lastActivity,
                       reported)) {
    }
}

bool CGPSSerial::comReadTurn(WaitResult w, std::uint64_t& lastActivity, std::uint64_t& reported) {
    if (w == WaitResult::Stopped) {
        stop_.Drain();
        if (stop_.IsStopped()) return false;
    }
    if (w == WaitResult::Hangup) {
        DeliverMessage(reinterpret_cast<const BYTE*>(kDead), int(sizeof kDead - 1), LinkMessageKind::Dead);
        return false;
    }
    DWORD got = 0;
    BYTE buffer[kSlotSize - 1];
    if (w == WaitResult::Readable) {
        if (mode_ == 1 && readDelay_ > 0 && services().Clock().WaitStop(stop_, unsigned(readDelay_.load())))
            return false;
        if (!port_.ReadAvailable(buffer, sizeof buffer, &got)) {
            if (port_.LastError() == ERROR_INVALID_HANDLE_CODE) {
                DeliverMessage(reinterpret_cast<const BYTE*>(kDead), int(sizeof kDead - 1),
                               LinkMessageKind::Dead);
                return false;
            }
            if (port_.LastError() == ERROR_OPERATION_ABORTED_CODE) port_.ClearError();
        }
    }
    if (got > 0)
        handleRead(buffer, got, lastActivity, reported);
    else if (checkInactivity(lastActivity, reported))
        framer_.Reset();
    checkAcknowledge();
    return true;
}

// Read by the owner's thread

CGPSSerial::OwnerPoll CGPSSerial::PrepareOwnerRead() {
    OwnerPoll poll;
    poll.wake = {stop_.Fd(), POLLIN, 0};
    poll.port = {-1, POLLIN, 0};
    // A link closing or being set up is left alone: Close or Open takes the hold and wakes the
    // owner once it is done.
    if (stop_.IsStopped() || ownerSetup_) return poll;
    poll.hold = std::unique_lock(ownerReadLock_);
    if (!ownerReading_ || stop_.IsStopped()) return poll;
    poll.port.fd = port_.Descriptor();
    poll.timeoutMs = readerTimeoutMs(ownerActivity_, ownerReported_);
    return poll;
}

void CGPSSerial::FinishOwnerRead(OwnerPoll& poll) {
    const bool woken = (poll.wake.revents & POLLIN) != 0;
    if (woken) stop_.Drain();
    if (poll.port.fd < 0 || stop_.IsStopped()) return;
    const WaitResult w = poll.port.revents ? port_.PolledReadable(poll.port.revents) : WaitResult::Timeout;
    // A wake-up alone is a turn as the link's own reader takes it: silence and overdue acknowledges
    // are looked at.
    if (!comReadTurn(w, ownerActivity_, ownerReported_)) ownerReading_ = false;
    poll.hold = {};
}

void CGPSSerial::startOwnerRead() {
    // The owner lets go of the link while it is set up anew, and looks at it again after.
    ownerSetup_ = true;
    stop_.Wake();
    {
        std::lock_guard reading(ownerReadLock_);
        queue_.Clear();
        framer_.Reset();
        ownerActivity_ = services().Clock().Now();
        ownerReported_ = 0;
        terminatorChanged_ = true;
        ownerReading_ = true;
    }
    ownerSetup_ = false;
    stop_.Wake();
}

int CGPSSerial::socketWaitMs(std::uint64_t lastActivity, std::uint64_t reported) {
    const int timeout = readerTimeoutMs(lastActivity, reported);
    return timeout < 0 ? kSocketWaitMs : std::min(timeout, kSocketWaitMs);
}

void CGPSSerial::SocketReadThread() {
    CLinkClock& clock = services().Clock();
    std::uint64_t lastActivity = clock.Now(), reported = 0;
    terminatorChanged_ = true;
    BYTE buffer[512];
    while (!stop_.IsStopped() && socketHeld_) {
        const WaitResult w = socket_.WaitReadable(socketWaitMs(lastActivity, reported), stop_.Fd());
        if (w == WaitResult::Stopped) {
            stop_.Drain();
            continue;
        }
        checkAcknowledge();
        if (w != WaitResult::Readable) {
            // A peer that accepts and never answers is reported as a silent serial line is.
            if (checkInactivity(lastActivity, reported)) framer_.Reset();
            if (w != WaitResult::Timeout && clock.WaitStop(stop_, 100)) break;
            continue;
        }
        if (!socketHeld_) break;
        if (readDelay_ > 0 && clock.WaitStop(stop_, unsigned(readDelay_.load()))) break;
        const long n = socket_.Receive(buffer, sizeof buffer);
        if (n == -2) continue;
        if (n <= 0) {
            if (socketHeld_) reportSocketClosed();
            break;
        }
        handleRead(buffer, size_t(n), lastActivity, reported);
    }
}

// Demo replay

int CGPSSerial::OpenDemo(const CString& path, int userValue) {
    if (IsOpen() || demoOpen_) return 0;
    userValue_ = userValue;
    SetMode(2, 0);
    demo_ = std::fopen(services().ToHostPath(path).c_str(), "rb");
    if (!demo_) return 0;
    demoOpen_ = true;
    services().Clock().Pause(4000);
    return startThread(&CGPSSerial::DemoReplayThread) ? 1 : 0;
}

void CGPSSerial::DemoReplayThread() {
    CLinkClock& clock = services().Clock();
    CDemoReplay replay;
    CDemoReplay::Release release;
    char line[kSlotSize];
    // The stop is looked at before every use of the file: a Close from the consumer's callback
    // has closed it by the time the delivery returns.
    while (!stop_.IsStopped() && std::fseek(demo_, 0, SEEK_SET) == 0) {
        replay.BeginPass();
        while (!stop_.IsStopped() && std::fgets(line, sizeof line, demo_)) {
            size_t n = std::strlen(line);
            while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r'))
                line[--n] = 0;
            if (!replay.Feed(std::string(line, n), clock.Now(), release)) continue;
            if (release.waitMs > 0 && clock.WaitStop(stop_, unsigned(release.waitMs))) break;
            for (const std::string& l : release.lines)
                DeliverMessage(reinterpret_cast<const BYTE*>(l.data()), int(l.size()), LinkMessageKind::Data);
        }
        // A pause at the end of every pass: a file without ZDA lines never spins.
        if (!stop_.IsStopped()) clock.WaitStop(stop_, 1000);
    }
}

// Trace

std::string CGPSSerial::PortDescription() const {
    if (socketHeld_ || socket_.IsOpen()) return "Bluetooth Socket";
    const char parity = appliedParity_ == 1 ? 'O' : appliedParity_ == 2 ? 'E' : 'N';
    return FormatTextA(std::string_view("COM%d-%d-%d-%c-%d"), appliedPort_, appliedBaud_, appliedDataBits_,
                       parity, appliedStopBits_);
}

std::string CGPSSerial::TraceHeader() const {
    CLinkServices& s = services();
    const int instType = s.GetInstType();
    if (instType != 2 && instType != 256 && !isGnss(instType)) return {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    int y = -1, mo = -1, d = -1, h = -1, mi = -1;
    if (localtime_r(&now, &local)) {
        y = local.tm_year + 1900;
        mo = local.tm_mon + 1;
        d = local.tm_mday;
        h = local.tm_hour;
        mi = local.tm_min;
    }
    const std::string program = "Quovale v " + fourPartVersion() + " (" + buildDate() + ")";
    return FormatTextA(std::string_view("** TRACE STARTED %d-%02d-%02d %02d:%02d ** %s ** %s ** %s **"), y,
                       mo, d, h, mi, PortDescription(), program, s.GetInstrumentName(instType).narrow());
}

int CGPSSerial::OpenTrace() {
    CLinkServices& s = services();
    const int open = trace_.Follow(
        s.GetTraceSetting(), IsOpen(), [&s](const CString& path) { return s.ToHostPath(path); },
        [this] { return TraceHeader(); }, s.Clock());
    tellTraceFailure(trace_, s);
    return open;
}

void CGPSSerial::WriteTrace(const void* data, int length, int kind, bool secret) {
    if (!data) return;
    if (length == -1) length = int(std::strlen(static_cast<const char*>(data)));
    if (OpenTrace() != 1 || length <= 0) return;
    trace_.WriteLine(static_cast<const BYTE*>(data), length, kind, secret, services().Clock());
    tellTraceFailure(trace_, services());
}
