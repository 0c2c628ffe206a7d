// Corrections on the handheld's second port, from a fresh start: a plain NMEA rover on its first
// port, the correction link page set to the second port and started, and every block the second
// port receives written to the receiver once and in order, until the page stops the link.
#include "AppTestSupport.h"
#include "DemoAppRun.h"
#include "platform/comm/PortMap.h"
#include "platform/framework/CWinApp.h"
#include "program/app/CQuovaleApp.h"
#include "program/gnss/CGPSConfig.h"
#include "program/gnss/G2.h"
#include "program/gnss/setup/CPageGPSCfgLnk.h"
#include "program/gnssdata/G2Codec.h"
#include "tests/support/PtyPair.h"

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr int kCorrectionLinkEntry = 8;
constexpr int kLinkSecondPort = 256;
constexpr std::uint32_t kBasicNmea = 0x00400001;
constexpr int kReceiverPort = 7, kSecondPort = 6;

// A plain NMEA receiver on the far end of the first port: a GGA every 100 ms, and every byte the
// handheld writes to it kept.
class NmeaReceiver {
public:
    NmeaReceiver() {
        // A closed far end must not block the sentences, nor the receiver's end.
        fcntl(pty_.MasterFd(), F_SETFL, fcntl(pty_.MasterFd(), F_GETFL) | O_NONBLOCK);
        thread_ = std::thread([this] { run(); });
    }
    ~NmeaReceiver() {
        stop_ = true;
        thread_.join();
    }
    const std::string& SlavePath() const { return pty_.SlavePath(); }
    std::string Received() {
        std::lock_guard<std::mutex> lock(lock_);
        return received_;
    }

private:
    void run() {
        for (int second = 0; !stop_; second = (second + 1) % 60) {
            std::string gga = "$GPGGA,1236" + std::to_string(10 + second % 50) +
                              ",4807.038,N,01131.000,E,4,08,0.9,545.4,M,46.9,M,1.0,0007";
            G2Codec::AppendNMEAChecksum(gga);
            pty_.Send(gga + "\r\n");
            const std::string got = pty_.Receive(1, 100);
            std::lock_guard<std::mutex> lock(lock_);
            received_ += got;
        }
    }

    PtyPair pty_;
    std::mutex lock_;
    std::string received_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// RTCM 3 frames of different lengths (the stand-in bytes need no valid CRC: the handheld passes
// them on unread).
std::string rtcmBlock(int index) {
    std::string body(std::size_t(5 + index * 7), char('A' + index));
    std::string block = "\xD3";
    block += char(0);
    block += char(body.size());
    return block + body + "CRC";
}

template <class F> bool eventually(F done, std::chrono::milliseconds limit = 8000ms) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < until) {
        TestHarness::PumpUntilIdle();
        std::this_thread::sleep_for(20ms);
    }
    return done();
}

class GnssSecondPortApp : public AppFolderTest {
protected:
    void TearDown() override {
        CPortMap::ClearDevicePath(kReceiverPort);
        CPortMap::ClearDevicePath(kSecondPort);
        AppFolderTest::TearDown();
    }
    // The link page's button pressed once; whether the page then shows its stop button.
    static int pressLinkButton(G2& gnss) {
        int stops = -1;
        ModalResponders::AnswerDialogOfClass<CPageGPSCfgLnk>([&](CDialog& d) {
            auto& page = static_cast<CPageGPSCfgLnk&>(d);
            page.OnOK();
            stops = page.IsStartButton() == 0 ? 1 : 0;
            if (d.ModalResult() == -1) d.EndDialog(IDCANCEL);
        });
        gnss.RunTaskAction(kCorrectionLinkEntry);
        return stops;
    }

    NmeaReceiver receiver;
    PtyPair second;
};

TEST_F(GnssSecondPortApp, EveryBlockOfTheSecondPortReachesTheReceiverOnceInOrderUntilTheLinkStops) {
    DemoAppRun run(folder);
    ASSERT_TRUE(run.Start());
    CQuovaleApp& app = run.app;
    G2& gnss = *app.GetG2();

    CPortMap::SetDevicePath(kReceiverPort, receiver.SlavePath());
    CPortMap::SetDevicePath(kSecondPort, second.SlavePath());
    // The rover profile made current as a connect makes it, then set to the two ports.
    gnss.Profiles().SelectStoredProfile(G2::kRover);
    structProfileG2& profile = gnss.Profiles().CurrentProfile();
    profile.modelCode = kBasicNmea;
    profile.profileType = structProfileG2::kTypeRover;
    profile.port.Port = kReceiverPort;
    profile.port.Baud = 9600;
    profile.correctionMode = kLinkSecondPort;
    profile.serialRTKPort.Port = kSecondPort;
    profile.serialRTKPort.Baud = 38400;
    app.SetInstType(G2::kRover);
    ASSERT_EQ(gnss.Connect(AfxGetMainWnd()), 1);
    ASSERT_NE(gnss.Driver(), nullptr);
    ASSERT_EQ(gnss.Profiles().CurrentProfile().correctionMode, kLinkSecondPort)
        << "the model offers the link";

    EXPECT_EQ(pressLinkButton(gnss), 1) << "the page's button stops the link once it runs";
    G2Serial& source = gnss.Driver()->SerialSource();
    EXPECT_EQ(source.IsRunning(), 1);

    // Blocks one by one and in bursts, as a radio modem on the second port hands them over.
    std::string sent;
    for (int i = 0; i < 12; ++i) {
        const std::string block = rtcmBlock(i);
        ASSERT_TRUE(second.Send(block));
        sent += block;
        std::this_thread::sleep_for(i % 3 == 0 ? 250ms : 10ms);
    }
    EXPECT_TRUE(eventually([&] { return receiver.Received().size() >= sent.size(); }));
    std::this_thread::sleep_for(400ms); // time for a block written twice to show
    EXPECT_EQ(receiver.Received(), sent);

    EXPECT_EQ(pressLinkButton(gnss), 0) << "stopped, the page offers the start again";
    EXPECT_EQ(source.IsRunning(), 0) << "the stop ends the worker";
    ASSERT_TRUE(second.Send(rtcmBlock(0)));
    std::this_thread::sleep_for(400ms);
    EXPECT_EQ(receiver.Received(), sent) << "nothing is passed on after the stop";

    gnss.Disconnect(1, 0);
}

} // namespace
