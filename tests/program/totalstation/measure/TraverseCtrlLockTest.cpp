// The prism lock before a backsight observation is processed: off while the driver tracks a prism,
// kept on the robot whose internal radio holds the lock through the set-up, and left alone while
// nothing is tracked.
#include "TraverseCtrlTestSupport.h"
#include "program/totalstation/CRadio.h"

#include <gtest/gtest.h>

namespace {

class TraverseCtrlLockTest : public TraverseCtrlFixture {};

TEST_F(TraverseCtrlLockTest, TheLockGoesOffForTheSetupUnlessTheRobotsInternalRadioKeepsIt) {
    struct Case {
        std::uint32_t model;
        int link;
        int tracking; // 0 lock off, 1 locked, 2 lock on with the prism lost
        int lockAfter;
    } cases[] = {
        {0x10001, CRadio::kDirect, 1, 0}, {0x10001, CRadio::kDirect, 2, 0},
        {0x10001, CRadio::kDirect, 0, 1}, {0x20001, CRadio::kInternal, 1, 1},
        {0x20001, CRadio::kDirect, 1, 0}, {0x20008, CRadio::kInternal, 1, 0},
    };
    for (const Case& c : cases) {
        driver.GetTSProfile()->SetModelCode(c.model);
        driver.GetRadio().SetLinkType(c.link);
        driver.SetLock(1);
        ASSERT_EQ(driver.GetLockState(), 1);
        driver.SetTrackingFlag(c.tracking);
        controller.SuspendLock();
        EXPECT_EQ(driver.GetLockState(), c.lockAfter)
            << std::hex << c.model << " link " << c.link << " tracking " << c.tracking;
    }
    driver.SetTrackingFlag(0);
}

} // namespace
