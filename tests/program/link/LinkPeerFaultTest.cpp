// The link against peers and consumers that misbehave: a slow consumer, a close from the
// consumer's own callback, a peer that stops reading and a peer that never answers.
#include "LinkTestSupport.h"
#include "platform/comm/PortMap.h"
#include "platform/system/Sync.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kPort = 7;

enum class Kind { Serial, Socket, Demo };

std::string kindName(const ::testing::TestParamInfo<Kind>& info) {
    return info.param == Kind::Serial ? "Serial" : info.param == Kind::Socket ? "Socket" : "Demo";
}

std::string zda(int second) {
    return "$GPZDA,10000" + std::to_string(second) + ".00,26,12,2026,00,00*00\r\n";
}

std::string lines(int count) {
    std::string s;
    for (int i = 0; i < count; ++i)
        s += "$GPGGA," + std::to_string(i) + "\r\n";
    return s;
}

// The far end of a link of one kind: a pty, a loopback server that accepts at once, or a
// recording to replay. Opening sends its lines at once, before the reader may have started.
class Peer {
public:
    explicit Peer(Kind kind) : kind_(kind) { CPortMap::SetDevicePath(kPort, pty_.SlavePath()); }
    ~Peer() {
        joinServer();
        CPortMap::ClearDevicePath(kPort);
        fs::remove(demoPath_);
    }

    int Open(CGPSSerial& link, int burst = 0) {
        switch (kind_) {
        case Kind::Serial: {
            const int result = link.Open(kPort, 9600, 8, 1, 0, 0, 1, 0);
            if (burst > 0) pty_.Send(lines(burst));
            return result;
        }
        case Kind::Socket:
            accepting_ = std::thread([this, burst] {
                server_.Accept();
                if (burst > 0) server_.Send(lines(burst));
            });
            return link.ConnectSocket(server_.Port(), L"127.0.0.1", 0);
        case Kind::Demo:
            // Two groups: the first is released whole when the second ZDA line is read.
            std::ofstream(demoPath_, std::ios::binary)
                << zda(0) << lines(burst) << zda(1) << lines(burst) << zda(2);
            return link.OpenDemo(CString::FromUtf8(demoPath_.string()), 0);
        }
        return 0;
    }
    // Sends to the link (a serial peer only).
    void Send(const std::string& bytes) { pty_.Send(bytes); }
    // Bytes the link has written that the peer has not read.
    int Pending() {
        joinServer();
        return kind_ == Kind::Serial ? pty_.Pending() : server_.Pending();
    }
    // Frees a writer that nothing else could free.
    void HangUp() {
        joinServer();
        pty_.CloseMaster();
        server_.ClosePeer();
    }

private:
    void joinServer() {
        if (accepting_.joinable()) accepting_.join();
    }

    Kind kind_;
    PtyPair pty_;
    LoopbackServer server_;
    std::thread accepting_;
    fs::path demoPath_ = fs::temp_directory_path() / ("peer-demo-" + std::to_string(getpid()) + ".txt");
};

TEST(SlowConsumer, CloseDoesNotWaitForEveryFrameAlreadyRead) {
    TestServices services;
    Peer peer(Kind::Serial);
    CGPSSerial link;
    link.SetInactivityNotices(0);
    std::atomic<int> taken{0};
    link.SetDataEvent([&] {
        std::this_thread::sleep_for(10ms);
        char buf[CGPSSerial::kSlotSize];
        int n = 0;
        link.ReadMessage(buf, &n);
        ++taken;
    });
    ASSERT_EQ(peer.Open(link, 400), 1);
    ASSERT_TRUE(eventually([&] { return taken.load() > 0; }));
    const int before = taken.load();
    EXPECT_EQ(link.Close(), 1);
    EXPECT_LE(taken.load() - before, 2) << "the frame being taken, and at most one begun before the stop";
}

// A consumer on a thread of its own that takes messages, a little slowly, only as far as the test
// allows.
class GatedConsumer {
public:
    explicit GatedConsumer(CGPSSerial& link)
        : link_(link), event_(CreateEvent(nullptr, FALSE, FALSE, nullptr)) {
        link.SetDataEvent(event_);
        thread_ = std::thread([this] { run(); });
    }
    ~GatedConsumer() {
        stop_ = true;
        thread_.join();
        link_.SetDataEvent(HANDLE(nullptr));
        CloseHandle(event_);
    }
    void Allow(int count) { allowed_ = count; }
    int Taken() {
        std::lock_guard lock(m_);
        return int(got_.size());
    }
    std::vector<Received> Messages() {
        std::lock_guard lock(m_);
        return got_;
    }

private:
    void run() {
        char buf[CGPSSerial::kSlotSize];
        while (!stop_) {
            WaitForSingleObject(event_, 5);
            while (!stop_ && Taken() < allowed_ && link_.GetWaitingMessages() > 0) {
                std::this_thread::sleep_for(20us);
                int n = 0;
                LinkMessageKind kind = LinkMessageKind::Data;
                if (link_.ReadMessage(buf, &n, &kind) != 1 || n == 0) break;
                std::lock_guard lock(m_);
                got_.push_back({std::string(buf, size_t(n)), kind, 0});
            }
        }
    }

    CGPSSerial& link_;
    HANDLE event_;
    std::atomic<int> allowed_{0};
    std::atomic<bool> stop_{false};
    std::mutex m_;
    std::vector<Received> got_;
    std::thread thread_;
};

// One character and its terminator a message: a read of the link takes nearly a thousand.
char burstCharacter(int i) {
    static const char alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    return alphabet[i % (sizeof alphabet - 1)];
}

TEST(SlowConsumer, BurstsOfAThousandMessagesAReadLoseNothingAndTheLineLostNoticeStillComes) {
    TestServices services;
    Peer peer(Kind::Serial);
    CGPSSerial link;
    link.SetInactivityNotices(0);
    GatedConsumer consumer(link);
    ASSERT_EQ(peer.Open(link), 1);
    constexpr int kBursts = 2, kBurst = 1000, kSent = kBursts * kBurst;
    constexpr int kFull = CLinkMessageQueue::kCapacity;
    // The writes wait on the line while the reader waits on the consumer.
    std::thread sender([&] {
        for (int b = 0; b < kBursts; ++b) {
            std::string burst;
            for (int i = b * kBurst; i < (b + 1) * kBurst; ++i)
                burst += std::string(1, burstCharacter(i)) + "\r";
            peer.Send(burst);
        }
    });
    // Everything read while the queue stays full: the line-lost notice has to wait for room.
    consumer.Allow(kSent - kFull);
    const bool allFramed = eventually(
        [&] { return consumer.Taken() == kSent - kFull && link.GetWaitingMessages() == kFull; }, 20000);
    if (!allFramed) peer.HangUp();
    sender.join();
    ASSERT_TRUE(allFramed) << "taken " << consumer.Taken() << ", waiting " << link.GetWaitingMessages();
    peer.HangUp();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(link.GetWaitingMessages(), kFull);
    consumer.Allow(kSent + 1);
    ASSERT_TRUE(eventually([&] { return consumer.Taken() == kSent + 1; }, 5000)) << consumer.Taken();
    const std::vector<Received> got = consumer.Messages();
    for (int i = 0; i < kSent; ++i) {
        ASSERT_EQ(got[size_t(i)].text, std::string(1, burstCharacter(i))) << "message " << i;
        ASSERT_EQ(got[size_t(i)].kind, LinkMessageKind::Data);
    }
    EXPECT_EQ(got.back().text, "COM_DEAD");
    EXPECT_EQ(got.back().kind, LinkMessageKind::Dead);
}

TEST(SlowConsumer, AReaderWaitingForRoomEndsWithCloseFromTheConsumersThreadOrTheDestructor) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destructor" : "Close");
        TestServices services;
        Peer peer(Kind::Serial);
        auto link = std::make_unique<CGPSSerial>();
        link->SetInactivityNotices(0);
        std::atomic<int> closeResult{-1};
        HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
        link->SetDataEvent(event);
        // The consumer's thread, woken for the first message, closes while the reader waits.
        std::thread consumer([&] {
            WaitForSingleObject(event, 5000);
            eventually([&] { return link->GetWaitingMessages() == CLinkMessageQueue::kCapacity; });
            std::this_thread::sleep_for(20ms);
            if (!destroy) closeResult = link->Close();
        });
        ASSERT_EQ(peer.Open(*link, 400), 1);
        const auto start = std::chrono::steady_clock::now();
        consumer.join();
        if (destroy) link.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
        if (!destroy) {
            EXPECT_EQ(closeResult.load(), 1);
        }
        link.reset();
        CloseHandle(event);
    }
}

class CloseFromTheCallback : public ::testing::TestWithParam<Kind> {};

TEST_P(CloseFromTheCallback, StopsDeliveryAndTheLinkCanGoAtOnce) {
    TestServices services;
    Peer peer(GetParam());
    auto link = std::make_unique<CGPSSerial>();
    CGPSSerial* raw = link.get();
    link->SetInactivityNotices(0);
    std::atomic<bool> closed{false};
    std::atomic<int> closeResult{-1}, afterClose{0};
    link->SetDataEvent([&, raw] {
        if (closed) {
            ++afterClose;
            return;
        }
        closeResult = raw->Close();
        closed = true;
    });
    ASSERT_EQ(peer.Open(*link, 12), 1);
    ASSERT_TRUE(eventually([&] { return closed.load(); }));
    EXPECT_EQ(closeResult.load(), 0) << "the reader cannot wait for its own end";
    EXPECT_FALSE(link->IsOpen());
    // The reader is still running out of the callback; the destructor waits for it.
    link.reset();
    EXPECT_EQ(afterClose.load(), 0) << "the rest of the read is never delivered";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, CloseFromTheCallback,
                         ::testing::Values(Kind::Serial, Kind::Socket, Kind::Demo), kindName);

class StoppedPeer : public ::testing::TestWithParam<Kind> {
protected:
    // Writes chunks until one fails, on a thread of its own: its result, or -1 while it still waits.
    int writeUntilAFailure(CGPSSerial& link, size_t chunk, int chunks, std::chrono::seconds bound) {
        const std::string data(chunk, 'w');
        auto writes = std::async(std::launch::async, [&] {
            int result = 1;
            for (int i = 0; i < chunks && result == 1; ++i)
                result = link.Write(data.data(), int(data.size()));
            return result;
        });
        if (writes.wait_for(bound) == std::future_status::ready) return writes.get();
        peer.HangUp();
        writes.wait();
        return -1;
    }

    TestServices services;
    Peer peer{GetParam()};
    CGPSSerial link;
};

TEST_P(StoppedPeer, AWriteEndsWithAFailureAfterItsTimeOut) {
    link.SetWriteTimeout(100);
    link.SetDataEvent([] {});
    link.SetInactivityNotices(0);
    ASSERT_EQ(peer.Open(link), 1);
    // Small serial chunks keep each write's line time short; the socket's buffers are large.
    const bool serial = GetParam() == Kind::Serial;
    EXPECT_EQ(writeUntilAFailure(link, serial ? 128 : 1 << 20, serial ? 8192 : 256, 10s), 0);
    if (serial) {
        EXPECT_TRUE(link.IsOpen()) << "a serial port stays held";
        return;
    }
    EXPECT_FALSE(link.IsOpen()) << "the socket is given up";
    EXPECT_TRUE(eventually([&] { return services.socketClosed.load() == 1; })) << "and the owner is told";
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(services.socketClosed.load(), 1) << "once";
}

TEST_P(StoppedPeer, CloseFreesAWriterBeforeItReleasesTheDescriptor) {
    link.SetDataEvent([] {});
    link.SetInactivityNotices(0);
    ASSERT_EQ(peer.Open(link), 1);
    const std::string big(size_t(32) << 20, 'w');
    auto writing = std::async(std::launch::async, [&] { return link.Write(big.data(), int(big.size())); });
    ASSERT_TRUE(eventually([&] { return peer.Pending() > 0; })) << "the write has begun";
    EXPECT_EQ(link.Close(), 1);
    const bool ended = writing.wait_for(2s) == std::future_status::ready;
    if (!ended) peer.HangUp();
    EXPECT_TRUE(ended) << "Close woke the writer";
    EXPECT_EQ(writing.get(), 0);
    EXPECT_EQ(services.socketClosed.load(), 0) << "an owner's own close is no lost peer";
}

INSTANTIATE_TEST_SUITE_P(SerialAndSocket, StoppedPeer, ::testing::Values(Kind::Serial, Kind::Socket),
                         kindName);

// Tells when the reader has first looked at the clock, so that time moved afterwards is silence.
class ReaderClock : public TestClock {
public:
    std::uint64_t Now() override {
        if (std::this_thread::get_id() != owner_) readerLooked = true;
        return TestClock::Now();
    }
    std::atomic<bool> readerLooked{false};

private:
    std::thread::id owner_ = std::this_thread::get_id();
};

class ReaderClockServices : public TestServices {
public:
    CLinkClock& Clock() override { return readerClock; }
    ReaderClock readerClock;
};

TEST(SilentTcpPeer, IsReportedInactiveAsASilentSerialLineIs) {
    ReaderClockServices services;
    Peer peer(Kind::Socket);
    CGPSSerial link;
    Consumer consumer(link, services.readerClock);
    ASSERT_EQ(peer.Open(link), 1);
    ASSERT_TRUE(eventually([&] { return services.readerClock.readerLooked.load(); }));
    services.readerClock.Advance(4000);
    ASSERT_TRUE(consumer.WaitFor(1));
    services.readerClock.Advance(4000);
    ASSERT_TRUE(consumer.WaitFor(2));
    const auto got = consumer.Messages();
    EXPECT_EQ(got[0].text, "COM_INACTIVE 4");
    EXPECT_EQ(got[0].kind, LinkMessageKind::Inactive);
    EXPECT_EQ(got[1].text, "COM_INACTIVE 8");
    EXPECT_TRUE(link.IsOpen()) << "silence is reported, not taken for a closed peer";
    EXPECT_EQ(services.socketClosed.load(), 0);
}

} // namespace
