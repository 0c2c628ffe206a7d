// The link against peers and consumers that misbehave: a slow consumer and a close from the
// consumer's own callback.
#include "LinkTestSupport.h"
#include "platform/comm/PortMap.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

} // namespace
