// The distance meters' quick set-up in the controller: code 9 opens it with the working record
// only while connected, 10 takes its record back and draws it, 11 makes the meter's measurement
// the backsight of the set-up in force.
#include "TraverseCtrlTestSupport.h"

#include <gtest/gtest.h>

namespace {

using DistoSetupCodesTest = TraverseCtrlFixture;

TEST_F(DistoSetupCodesTest, OpensOnlyWhileConnected) {
    controller.GetWorkingSetup().m_circleReading = 12.5;
    controller.SetupDistoStation(9);
    ASSERT_EQ(screens.distoRecords.size(), 1u);
    EXPECT_EQ(screens.distoRecords[0].m_circleReading, 12.5);
    driver.connected = 0;
    controller.SetupDistoStation(9);
    EXPECT_EQ(screens.distoRecords.size(), 1u) << "the profile dialog did not connect";
}

TEST_F(DistoSetupCodesTest, AcceptAndBacksight) {
    structOrientate record;
    record.m_backsightByAzimuth = 1;
    record.m_orientate = SetupPoints::Setup(L"STN", L"BS", 0, 1.5);
    record.m_orientate.m_backsightObserved = 0;
    record.m_orientate.m_backsightAzimuth = 90.0;
    const size_t drawn = screens.drawings.size();
    controller.SetupDistoStation(10, &record);
    EXPECT_EQ(controller.GetWorkingSetup().m_orientate.m_backsightAzimuth, 90.0);
    EXPECT_GT(screens.drawings.size(), drawn);

    Shot backsight;
    backsight.InitShot(30.0, 89.0, 10.002, 0);
    controller.SetupDistoStation(11, &record, &backsight);
    const COrientate inForce = controller.CopySetup();
    EXPECT_EQ(inForce.m_backsightObserved, 1);
    EXPECT_EQ(inForce.m_backsightShot.hzCircle, 30.0);
    EXPECT_EQ(inForce.m_backsightShot.slopeDist, 10.002);
    controller.SetupDistoStation(11, &record, nullptr);
    EXPECT_EQ(controller.CopySetup().m_backsightShot.hzCircle, 30.0) << "no measurement changes nothing";
}

} // namespace
