// A rover's correction link run by the ComNav driver against RTKLIB's str2str as a local NTRIP
// caster: the driver starts the link (the caster's source table read over the handheld's
// internet), connects the mountpoint and the caster's stream reaches the receiver on its pty,
// each block whole, until the link is stopped.
#include "platform/comm/PortMap.h"
#include "platform/net/TcpSocket.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/gnss/CGPSConfig.h"
#include "program/gnss/drivers/G2ComNav.h"
#include "program/gnssdata/G2FixServices.h"
#include "tests/program/gnss/GnssTestSupport.h"
#include "tests/program/gnss/framework/G2BaseTestSupport.h"
#include "tests/support/ComNavStandIn.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/OutsideTools.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr int kPort = 8;
constexpr std::uint32_t kModel = 0x80120004;
// Stands for the corrections: str2str relays the caster's input as it comes.
const std::string kBlock = "\xD3\x00\x13RTCM-STAND-IN-0123456789";

int freePort() {
    LoopbackServer probe;
    return probe.Port();
}

template <class F> bool eventually(F done, int ms = 8000) {
    for (int waited = 0; waited < ms && !done(); waited += 20)
        std::this_thread::sleep_for(20ms);
    return done();
}

class RoverServices : public G2FixServices {
public:
    int GetInstrumentType() override { return 4; }
};

// str2str relaying its TCP input to a caster mountpoint, killed by its pid.
class Str2StrCaster {
public:
    Str2StrCaster(int input, int caster) {
        std::vector<std::string> args = {"str2str", "-in", "tcpsvr://:" + std::to_string(input), "-out",
                                         "ntripc://user:pw@:" + std::to_string(caster) +
                                             "/MNT:Test;RTCM 3.3"};
        pid_ = outside::SpawnQuiet(std::move(args));
    }
    ~Str2StrCaster() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_ = -1;
};

// The base's stream into str2str's input port, block after block until stopped.
class BlockSource {
public:
    explicit BlockSource(int port) : thread_([this, port] { run(port); }) {}
    ~BlockSource() {
        stop_ = true;
        thread_.join();
    }

private:
    void run(int port) {
        while (!stop_) {
            CTcpSocket socket;
            if (!socket.Connect("127.0.0.1", port, 200)) {
                std::this_thread::sleep_for(50ms);
                continue;
            }
            while (!stop_ && socket.Send(kBlock.data(), kBlock.size(), 1000))
                std::this_thread::sleep_for(50ms);
        }
    }
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

int blocks(const std::string& got) {
    int n = 0;
    for (std::size_t at = got.find(kBlock); at != std::string::npos; at = got.find(kBlock, at + 1))
        ++n;
    return n;
}

bool accepts(int port) {
    CTcpSocket probe;
    return probe.Connect("127.0.0.1", port, 200);
}

TEST(ComNavRoverLink, TheCastersStreamReachesTheReceiverUntilTheLinkStops) {
    ASSERT_TRUE(outside::Program("str2str"));
    ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
    RecordingDriverServices services;
    services.realClock = true;
    RoverServices rover;
    G2FixServices::Install(&rover);
    GnssTestApp app;
    ComNavStandIn receiver;
    CPortMap::SetDevicePath(kPort, receiver.SlavePath());
    const int input = freePort(), caster = freePort();
    Str2StrCaster str2str(input, caster);
    ASSERT_TRUE(eventually([&] { return accepts(caster); }));
    BlockSource source(input);

    CGPSConfig config;
    config.FindModel(kModel, structProfileG2::kTypeRover);
    structProfileG2 profile;
    profile.profileType = structProfileG2::kTypeRover;
    profile.port.Port = kPort;
    profile.port.Baud = 9600;
    profile.correctionMode = G2ComNav::kLinkInternet;
    profile.internetMode = 8;
    profile.ntripIPAddress.Set(std::string_view("127.0.0.1"));
    profile.ntripPort = GnssTcpPort(caster);
    profile.ntripUsername.Set(std::string_view("user"));
    profile.ntripPassword.Set(std::string_view("pw"));
    {
        G2ComNav driver(profile, kModel);
        driver.SetProfileSet(&config);
        ASSERT_EQ(driver.ConnectTask(), 1);
        ASSERT_EQ(driver.StartDataLink(1, nullptr, 0, 0, 0, 0), 1);
        ASSERT_NE(driver.sourcetable.FindMountpoint(CString(L"MNT")), nullptr) << "the caster's table";
        ASSERT_EQ(driver.ConnectNTRIP("MNT", 0, 0), 1);
        // Each block arrives whole; the driver's own records may come between two of them.
        EXPECT_TRUE(eventually([&] { return blocks(receiver.Received()) >= 3; }))
            << blocks(receiver.Received()) << " blocks";
        const int running = blocks(receiver.Received());
        std::this_thread::sleep_for(1s);
        EXPECT_GE(blocks(receiver.Received()) - running, 10)
            << "the stream keeps coming (one block each 50 ms)";
        EXPECT_EQ(driver.StopDataLink(), 1);
        const int stopped = blocks(receiver.Received());
        std::this_thread::sleep_for(500ms);
        EXPECT_EQ(blocks(receiver.Received()), stopped) << "nothing more once stopped";
    }
    CPortMap::ClearDevicePath(kPort);
    G2FixServices::Install(nullptr);
}

} // namespace
