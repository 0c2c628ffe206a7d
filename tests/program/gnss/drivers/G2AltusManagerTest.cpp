// An Altus profile connected from the GNSS manager to the receiver stand-in: the factory makes the
// driver, the connect task configures it, and its epochs reach the bars, the map and the texts.
#include "program/gnss/G2.h"
#include "tests/program/gnss/drivers/DriverManagerTestSupport.h"
#include "tests/support/AltusStandIn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

class AltusManagerTest : public DriverManagerTest<AltusStandIn> {
protected:
    AltusManagerTest() : DriverManagerTest(0x40000004, 115200) {}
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
    EXPECT_GT(services.toolbarUpdates, 0) << "the bar saw the epochs";
    EXPECT_GT(track.positions + services.panPosts, 0) << "the map followed";
}

} // namespace
