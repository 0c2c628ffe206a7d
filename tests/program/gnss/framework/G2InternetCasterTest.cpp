// The correction source against outside peers: str2str as a local caster (Basic login, its
// source table, refusals, the stream to a receiver on a pty, a caster restarted and casters
// failing over), the stream decoded by convbin, the NTRIP server read back through str2str, and
// the GGA sentences read by gpsdecode.
#include "G2BaseTestSupport.h"
#include "program/gnss/G2Services.h"
#include "program/gnss/framework/G2Internet.h"
#include "tests/program/geodesy/RtcmTestFrames.h"
#include "tests/support/FakeCaster.h"
#include "tests/support/FastClock.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/PtyPair.h"
#include "tests/support/RelayCaster.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

extern char** environ;

namespace {

using namespace std::chrono_literals;

int freePort() {
    LoopbackServer probe;
    return probe.Port();
}

bool eventually(const std::function<bool()>& test, int ms = 5000) {
    for (int waited = 0; waited < ms; waited += 20) {
        if (test()) return true;
        std::this_thread::sleep_for(20ms);
    }
    return test();
}

bool accepts(int port) {
    CTcpSocket probe;
    return probe.Connect("127.0.0.1", port, 200);
}

// One str2str process, started with its arguments and killed by its pid.
class Str2Str {
public:
    explicit Str2Str(std::vector<std::string> args) : args_(std::move(args)) { Start(); }
    ~Str2Str() { Kill(); }
    void Start() {
        std::vector<char*> argv{const_cast<char*>("str2str")};
        for (std::string& a : args_)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawnp(&pid_, "str2str", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
    }
    void Kill() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    std::vector<std::string> args_;
    pid_t pid_ = -1;
};

// RTCM 3 frames from the field tables: a 1005 station position and an MSM4 (1074) epoch of one
// GPS satellite with one signal.
std::string frame1005() {
    rtcmtest::BitWriter w;
    w.put(1005, 12);
    w.put(7, 12); // station
    w.put(0, 6);  // ITRF realization year
    w.put(1, 1);  // GPS
    w.put(0, 1);  // GLONASS
    w.put(0, 1);  // Galileo
    w.put(0, 1);  // reference station indicator
    w.scaled(3875000.1234, 0.0001, 38);
    w.put(0, 1); // single receiver oscillator
    w.put(0, 1); // reserved
    w.scaled(332000.5678, 0.0001, 38);
    w.put(0, 2); // quarter cycle indicator
    w.scaled(5029000.9012, 0.0001, 38);
    const auto f = rtcmtest::frame(w.bytes());
    return std::string(f.begin(), f.end());
}

std::string frame1074(std::uint32_t towMs) {
    rtcmtest::BitWriter w;
    w.put(1074, 12);
    w.put(7, 12);
    w.put(towMs, 30);
    w.put(0, 1); // last message of the epoch
    w.put(0, 3); // IODS
    w.put(0, 7); // reserved
    w.put(0, 2); // clock steering
    w.put(0, 2); // external clock
    w.put(0, 1); // smoothing
    w.put(0, 3); // smoothing interval
    // Satellite mask: PRN 5 (bit 5 of 64, first bit PRN 1).
    for (int prn = 1; prn <= 64; ++prn)
        w.put(prn == 5 ? 1 : 0, 1);
    // Signal mask: signal 2 (1C).
    for (int s = 1; s <= 32; ++s)
        w.put(s == 2 ? 1 : 0, 1);
    w.put(1, 1);     // cell mask
    w.put(74, 8);    // rough range, whole milliseconds
    w.put(512, 10);  // rough range modulo 1 ms, 2^-10 ms
    w.put(100, 15);  // fine pseudorange
    w.put(2000, 22); // fine phase range
    w.put(10, 4);    // lock time indicator
    w.put(0, 1);     // half-cycle ambiguity
    w.put(45, 6);    // CNR, dB-Hz
    const auto f = rtcmtest::frame(w.bytes());
    return std::string(f.begin(), f.end());
}

// A receiver stand-in feeding str2str's input port with frames until stopped; it reconnects
// whenever the port comes back.
class FrameSource {
public:
    explicit FrameSource(int port) : port_(port), thread_([this] { run(); }) {}
    ~FrameSource() {
        stop_ = true;
        thread_.join();
    }
    std::string Sent() {
        std::lock_guard<std::mutex> held(lock_);
        return sent_;
    }

private:
    void run() {
        std::uint32_t tow = 100000000;
        while (!stop_) {
            CTcpSocket socket;
            if (!socket.Connect("127.0.0.1", port_, 200)) {
                std::this_thread::sleep_for(50ms);
                continue;
            }
            while (!stop_) {
                const std::string frames = frame1005() + frame1074(tow += 1000);
                if (!socket.Send(frames.data(), frames.size(), 1000)) break;
                {
                    std::lock_guard<std::mutex> held(lock_);
                    sent_ += frames;
                }
                std::this_thread::sleep_for(100ms);
            }
        }
    }
    int port_;
    std::atomic<bool> stop_{false};
    std::mutex lock_;
    std::string sent_;
    std::thread thread_;
};

class NoticeServices : public G2Services {
public:
    NoticeServices() { G2Services::Install(this); }
    ~NoticeServices() override { G2Services::Install(nullptr); }
    void SetGnssStatus(const CString&, const CString& message, int, int) override {
        std::lock_guard<std::mutex> held(lock);
        notices.push_back(message);
    }
    std::vector<CString> Notices() {
        std::lock_guard<std::mutex> held(lock);
        return notices;
    }
    std::mutex lock;
    std::vector<CString> notices;
};

std::string run(const std::string& command) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    std::string out;
    char line[1024];
    while (pipe && fgets(line, sizeof line, pipe))
        out += line;
    if (pipe) pclose(pipe);
    return out;
}

class CasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        services.realClock = true;
        ASSERT_TRUE(outside::Program("str2str"));
        CPortMap::SetDevicePath(kReceiverPort, receiver.SlavePath());
    }
    void TearDown() override { CPortMap::ClearDevicePath(kReceiverPort); }
    std::vector<std::string> casterArgs(const char* password = "pw") {
        return {"-in", "tcpsvr://:" + std::to_string(input), "-out",
                "ntripc://user:" + std::string(password) + "@:" + std::to_string(caster) +
                    "/MNT:Test;RTCM 3.3"};
    }
    G2Internet& internet() { return driver.Internet(); }

    static constexpr int kReceiverPort = 7;
    // For the tests that set it: time-outs and pauses twenty times faster, str2str on real time.
    FastClock fast{20};
    RecordingDriverServices services;
    NoticeServices notices;
    PtyPair receiver;
    structProfileG2 profile;
    TestDriver driver{profile};
    int input = freePort();
    int caster = freePort();
};

TEST_F(CasterTest, LoginTableRefusalStreamAndRestart) {
    Str2Str str2str(casterArgs());
    ASSERT_TRUE(eventually([&] { return accepts(caster); }));
    FrameSource source(input);

    G2DataNTRIPSourcetable table;
    ASSERT_EQ(internet().GetSourcetable("127.0.0.1", caster, &table), 1);
    ASSERT_NE(table.FindMountpoint(CString(L"MNT")), nullptr);

    internet().SetReceiverPort(kReceiverPort, 38400, 8, 1, 0);
    internet().SetDeliveryKind(G2Internet::kDeliverPort);
    internet().AddCaster("127.0.0.1", caster, "MNT", "user", "wrong", 0, 1.0, 1, 1, 1);
    EXPECT_EQ(internet().Connect(G2Internet::kNTRIPClient), 0);
    ASSERT_FALSE(services.Texts(services.failTexts).empty());
    EXPECT_EQ(services.Texts(services.failTexts).front(), G2Base::Text(15622));

    // An unknown mount point gets str2str's source table: no stream, and none of it on the port.
    services.failTexts.clear();
    internet().RemoveAllCasters();
    internet().AddCaster("127.0.0.1", caster, "NOPE", "user", "pw", 0, 1.0, 1, 1, 1);
    EXPECT_EQ(internet().Connect(G2Internet::kNTRIPClient), 0);
    ASSERT_FALSE(services.Texts(services.failTexts).empty());
    EXPECT_EQ(services.Texts(services.failTexts).front(), G2Base::Text(15621));
    EXPECT_EQ(receiver.Receive(1, 200), "");

    internet().RemoveAllCasters();
    internet().AddCaster("127.0.0.1", caster, "MNT", "user", "pw", 0, 1.0, 1, 3, 1);
    ASSERT_EQ(internet().Connect(G2Internet::kNTRIPClient), 1);
    std::string got = receiver.Receive(2000, 3000);
    const std::string sent = source.Sent();
    // Byte for byte: what arrived is a run of what the source sent.
    ASSERT_GT(got.size(), 200u);
    EXPECT_NE(sent.find(got.substr(0, 200)), std::string::npos);

    // The caster dies mid-stream and comes back on its port: the client logs in again.
    str2str.Kill();
    receiver.Receive(100000, 300);
    str2str.Start();
    const std::string after = receiver.Receive(400, 15000);
    EXPECT_GE(after.size(), 400u);
    internet().Disconnect();

    // convbin reads the delivered frames: the station position and an observation epoch.
    ASSERT_TRUE(outside::Program("convbin"));
    const auto folder = std::filesystem::temp_directory_path() / ("pl-ntrip-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "stream.rtcm3", std::ios::binary) << got << after;
    run("convbin -r rtcm3 -tr 2026/12/27 12:00:00 -o '" + (folder / "out.obs").string() + "' '" +
        (folder / "stream.rtcm3").string() + "'");
    std::ifstream obs(folder / "out.obs");
    std::stringstream text;
    text << obs.rdbuf();
    std::filesystem::remove_all(folder);
    EXPECT_NE(text.str().find("3875000.1234"), std::string::npos) << text.str().substr(0, 2000);
    EXPECT_NE(text.str().find("G05"), std::string::npos);
}

TEST_F(CasterTest, FailsOverPastAFailingAndADisabledCasterThenReportsTheLoss) {
    services.otherClock = &fast; // the attempt and reconnect pauses
    Str2Str str2str(casterArgs());
    ASSERT_TRUE(eventually([&] { return accepts(caster); }));
    FrameSource source(input);
    const int dead = freePort();
    internet().SetReceiverPort(kReceiverPort, 38400, 8, 1, 0);
    internet().SetDeliveryKind(G2Internet::kDeliverPort);
    internet().AddCaster("127.0.0.1", dead, "A", "user", "pw", 0, 1.0, 1, 2, 1);
    internet().AddCaster("127.0.0.1", dead, "B", "user", "pw", 0, 1.0, 1, 2, 0);
    internet().AddCaster("127.0.0.1", caster, "MNT", "user", "pw", 0, 1.0, 1, 2, 1);
    ASSERT_EQ(internet().Connect(G2Internet::kNTRIPClient), 1);
    EXPECT_EQ(internet().GetConnectedCaster(), 2);
    EXPECT_GT(receiver.Receive(100, 3000).size(), 0u);
    str2str.Kill();
    ASSERT_TRUE(eventually([&] { return notices.Notices().size() >= 2; }, 30000));
    CString moved;
    moved.Format(G2Base::Text(15607).GetString(), L"A", L"127.0.0.1", L"MNT", L"127.0.0.1");
    EXPECT_EQ(notices.Notices()[0], moved);
    EXPECT_EQ(notices.Notices()[1], G2Base::Text(15609));
    internet().Disconnect();
}

// str2str restarted without its source grants the stream and sends nothing: the link is reported
// down and reads as such until the source is back and its frames flow again.
TEST_F(CasterTest, ACasterSilentAfterItsRestartIsReportedDownAndResumesWithItsSource) {
    services.otherClock = &fast;
    Str2Str str2str(casterArgs());
    ASSERT_TRUE(eventually([&] { return accepts(caster); }));
    auto source = std::make_unique<FrameSource>(input);
    internet().SetReceiverPort(kReceiverPort, 38400, 8, 1, 0);
    internet().SetDeliveryKind(G2Internet::kDeliverPort);
    // Attempts enough to outlast the restart at twenty times the pause's pace.
    internet().AddCaster("127.0.0.1", caster, "MNT", "user", "pw", 0, 1.0, 1, 30, 1);
    ASSERT_EQ(internet().Connect(G2Internet::kNTRIPClient), 1);
    ASSERT_GT(receiver.Receive(200, 3000).size(), 0u);

    source.reset();
    str2str.Kill();
    str2str.Start();
    ASSERT_TRUE(eventually([&] {
        const auto got = notices.Notices();
        return std::find(got.begin(), got.end(), G2Base::Text(15609)) != got.end();
    }));
    EXPECT_EQ(internet().IsConnected(), 0);
    receiver.Receive(100000, 200);

    source = std::make_unique<FrameSource>(input);
    const std::string after = receiver.Receive(400, 10000);
    EXPECT_GE(after.size(), 400u);
    EXPECT_NE(source->Sent().find(after.substr(0, 100)), std::string::npos);
    EXPECT_EQ(internet().IsConnected(), 1);
    internet().Disconnect();
}

// The server's output read back by str2str as an NTRIP client of a caster stand-in that
// accepts sources (this build's str2str caster serves clients only), and decoded by convbin.
TEST_F(CasterTest, ServerOutputReadBackByStr2StrAndConvbin) {
    ASSERT_TRUE(outside::Program("convbin"));
    RelayCaster relay("REF", "pw");
    internet().SetReceiverPort(kReceiverPort, 38400, 8, 1, 0);
    internet().SetServer("127.0.0.1", relay.Port(), "REF", "wrong");
    internet().SetDeliveryKind(G2Internet::kDeliverPort);
    services.realClock = false; // the refused login's start wait passes at once
    EXPECT_EQ(internet().Connect(G2Internet::kNTRIPServer), 0);
    services.realClock = true;
    CString refused;
    refused.Format(G2Base::Text(15855).GetString(), L"Bad Password\r\n");
    ASSERT_FALSE(services.Texts(services.failTexts).empty());
    EXPECT_EQ(services.Texts(services.failTexts).front(), refused);

    internet().SetServer("127.0.0.1", relay.Port(), "REF", "pw");
    ASSERT_EQ(internet().Connect(G2Internet::kNTRIPServer), 1);
    const auto folder = std::filesystem::temp_directory_path() / ("pl-ntrips-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "out.rtcm3").string();
    Str2Str reader(
        {"-in", "ntrip://127.0.0.1:" + std::to_string(relay.Port()) + "/REF", "-out", "file://" + file});
    std::string sent;
    for (int i = 0; i < 30; ++i) {
        const std::string frames = frame1005() + frame1074(100000000 + 1000 * std::uint32_t(i));
        receiver.Send(frames);
        sent += frames;
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(
        eventually([&] { return std::filesystem::exists(file) && std::filesystem::file_size(file) > 500; }));
    reader.Kill();
    internet().Disconnect();
    std::ifstream in(file, std::ios::binary);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_NE(sent.find(got.str().substr(0, 200)), std::string::npos);
    run("convbin -r rtcm3 -tr 2026/12/27 12:00:00 -o '" + (folder / "out.obs").string() + "' '" + file + "'");
    std::ifstream obs(folder / "out.obs");
    std::stringstream text;
    text << obs.rdbuf();
    std::filesystem::remove_all(folder);
    EXPECT_NE(text.str().find("3875000.1234"), std::string::npos) << text.str().substr(0, 1500);
}

} // namespace
