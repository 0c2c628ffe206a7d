// The application's one stake manager: what library code sees of it and the project close.
#include "ProjectTestSupport.h"
#include "program/stakeout/StkManager.h"

namespace {

TEST_F(ProjectTest, TheApplicationsStakeManagerIsTheLibrarysAndTheProjectCloseEndsSurfaceStaking) {
    StkManager* stake = app.GetStakeManager();
    ASSERT_NE(stake, nullptr);
    EXPECT_EQ(app.GetStakeManagerBase(), stake);
    EXPECT_EQ(app.GetStakeManager(), stake);        // made once
    EXPECT_EQ(stake->GetShowStoredStakedPnts(), 1); // the manager's defaults, not the library's zeros
    stake->SetStakeSurface(1);
    stake->SetStakeFade(1);
    doc.DeleteContents();
    EXPECT_EQ(stake->GetStakeSurface(), 0);
    EXPECT_EQ(stake->GetStakeFade(), 1);
}

} // namespace
