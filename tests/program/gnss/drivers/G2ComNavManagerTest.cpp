// A ComNav profile connected from the GNSS manager to the receiver stand-in: the factory makes the
// driver, the connect task configures it, and its epochs reach the bars, the map and the texts.
#include "platform/comm/PortMap.h"
#include "program/gnss/G2.h"
#include "program/gnss/framework/G2DriverServices.h"
#include "tests/program/gnss/G2TestSupport.h"
#include "tests/support/ComNavStandIn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

constexpr int kPort = 7;

// The application's route from the driver's publication to the manager's fan-out.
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

class ComNavManagerTest : public G2Test {
protected:
    void SetUp() override {
        G2Test::SetUp();
        CPortMap::SetDevicePath(kPort, receiver.SlavePath());
        structProfileG2& profile = g2->Profiles().CurrentProfile();
        profile.modelCode = 0x80120002;
        profile.profileType = structProfileG2::kTypeRover;
        profile.port.Port = kPort;
        profile.port.Baud = 9600;
        g2->Profiles().FindModel(profile.modelCode, profile.profileType);
    }
    void TearDown() override {
        G2Test::TearDown();
        CPortMap::ClearDevicePath(kPort);
    }

    ComNavStandIn receiver;
};

TEST_F(ComNavManagerTest, EpochsReachTheBarsTheMapAndTheStatusTexts) {
    FanOutRoute route(*g2);
    ASSERT_EQ(g2->Connect(nullptr), 1);
    ASSERT_NE(g2->Driver(), nullptr);
    // The DOP log follows the first position, so its text comes with the second epoch.
    for (int i = 0; i < 400 && g2->GetDOPText() == G2Base::Text(26474); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(g2->GetSatelliteCountText(), CString(L"12"));
    EXPECT_EQ(g2->CanMeasure(), 1);
    EXPECT_NE(g2->GetDOPText(), G2Base::Text(26474)) << "a DOP text once a fix arrived";
    EXPECT_TRUE(receiver.Saw("log bestposb ontime 1.0"));
    receiver.ClearCommands();
    EXPECT_EQ(g2->Disconnect(1, 0), 1);
    EXPECT_EQ(receiver.Commands(), std::vector<std::string>{"unlogall thisport"}) << "the output stops first";
    EXPECT_GT(services.measureUpdates + services.toolbarUpdates, 0) << "the bars saw the epochs";
    EXPECT_GT(services.trackPosts + services.panPosts, 0) << "the map followed";
}

} // namespace
