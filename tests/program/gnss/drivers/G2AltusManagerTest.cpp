// An Altus profile connected from the GNSS manager to the receiver stand-in: the factory makes the
// driver, the connect task configures it, and its epochs reach the bars, the map and the texts.
#include "platform/comm/PortMap.h"
#include "program/gnss/G2.h"
#include "program/gnss/framework/G2DriverServices.h"
#include "tests/program/gnss/G2TestSupport.h"
#include "tests/support/AltusStandIn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

constexpr int kPort = 7;

class FanOutRoute : public G2DriverServices {
public:
    explicit FanOutRoute(G2& g2) : g2_(g2) { G2DriverServices::Set(this); }
    ~FanOutRoute() override { G2DriverServices::Set(nullptr); }
    void OnPositionUpdate(G2Data& data, int newPosition, int notify) override {
        g2_.OnPositionUpdate(data, newPosition, notify);
    }

private:
    G2& g2_;
};

class AltusManagerTest : public G2Test {
protected:
    void SetUp() override {
        G2Test::SetUp();
        CPortMap::SetDevicePath(kPort, receiver.SlavePath());
        structProfileG2& profile = g2->Profiles().CurrentProfile();
        profile.modelCode = 0x40000004;
        profile.profileType = structProfileG2::kTypeRover;
        profile.port.Port = kPort;
        profile.port.Baud = 115200;
        g2->Profiles().FindModel(profile.modelCode, profile.profileType);
    }
    void TearDown() override {
        G2Test::TearDown();
        CPortMap::ClearDevicePath(kPort);
    }

    AltusStandIn receiver;
};

TEST_F(AltusManagerTest, EpochsReachTheBarsTheMapAndTheStatusTexts) {
    FanOutRoute route(*g2);
    ASSERT_EQ(g2->Connect(nullptr), 1);
    ASSERT_NE(g2->Driver(), nullptr);
    for (int i = 0;
         i < 400 && (g2->GetSatelliteCountText() != CString(L"14") || services.toolbarUpdates == 0); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(g2->GetSatelliteCountText(), CString(L"14"));
    EXPECT_EQ(g2->CanMeasure(), 1);
    EXPECT_NE(g2->GetDOPText(), G2Base::Text(26474)) << "a DOP text once a fix arrived";
    receiver.ClearCommands();
    EXPECT_EQ(g2->Disconnect(1, 0), 1);
    EXPECT_EQ(receiver.Commands(), (std::vector<std::string>{"setSBFOutput, Stream5, none, none, off",
                                                             "setSBFOutput, Stream6, none, none, off"}))
        << "the output stops first";
    EXPECT_GT(services.measureUpdates + services.toolbarUpdates, 0) << "the bars saw the epochs";
    EXPECT_GT(services.trackPosts + services.panPosts, 0) << "the map followed";
}

} // namespace
