// A ComNav profile connected from the GNSS manager to the receiver stand-in: the factory makes the
// driver, the connect task configures it, and its epochs reach the bars, the map and the texts.
#include "program/gnss/G2.h"
#include "tests/program/gnss/drivers/DriverManagerTestSupport.h"
#include "tests/support/ComNavStandIn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

class ComNavManagerTest : public DriverManagerTest<ComNavStandIn> {
protected:
    ComNavManagerTest() : DriverManagerTest(0x80120002, 9600) {}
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
    EXPECT_GT(services.toolbarUpdates, 0) << "the bar saw the epochs";
    EXPECT_GT(track.positions + services.panPosts, 0) << "the map followed";
}

} // namespace
