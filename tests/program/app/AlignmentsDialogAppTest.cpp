// The alignments dialog in the running program on the demo project: the stakeout menu's entry
// leads from it to staking through the button named for it, which opens the road stakeout settings
// and their Stake; its Map button sets it aside for the map view bar, whose Back brings the dialog
// back in front, as the frame's modeless dialog.
#include "RunningAppSupport.h"
#include "program/cogo/CMapViewBar.h"
#include "program/roads/CAlignSettings.h"
#include "program/roads/CAlignStakeDlg.h"
#include "program/roads/CAlignmentDlg.h"
#include "program/stakeout/StkManager.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CPrompt.h"

namespace {

class AlignmentsDialogAppTest : public RunningAppTest {
protected:
    void SetUp() override {
        RunningAppTest::SetUp();
        frame = CMainFrame::Instance();
        ASSERT_NE(frame, nullptr);
        stake = app.GetStakeManager();
        ASSERT_NE(stake, nullptr);
        ASSERT_NE(stake->ShowAlignmentsDlg(), 0);
        TestHarness::PumpUntilIdle();
        dialog = stake->GetAlignmentsDlg();
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override {
        if (dialog && dialog->GetSafeHwnd()) dialog->CloseModeless();
        RunningAppTest::TearDown();
    }

    CMainFrame* frame = nullptr;
    StkManager* stake = nullptr;
    CAlignmentDlg* dialog = nullptr;
};

TEST_F(AlignmentsDialogAppTest, TheStakeAlignmentEntryLeadsFromTheListToStaking) {
    ASSERT_NE(stake->StakeAlignment(nullptr, 0), 0);
    TestHarness::PumpUntilIdle();
    ASSERT_TRUE(dialog->IsWindowVisible());
    CGridCtrl& grid = dialog->Grid();
    int road = -1;
    for (int row = 0; row < grid.GetRowCount(); ++row)
        if (grid.GetItemText(row, 0) == L"Main Street") road = row;
    ASSERT_GE(road, 0);
    const CRect cell = grid.GetCellRect(road, 0);
    POINT at{cell.CenterPoint().x, cell.CenterPoint().y};
    grid.ClientToScreen(&at);
    TestHarness::TapAlone(at);
    TestHarness::PumpUntilIdle();
    ASSERT_TRUE(dialog->GetDlgItem(CAlignmentDlg::kSettings)->IsWindowEnabled());

    TestHarness::Tap(dialog, CAlignmentDlg::kSettings);
    TestHarness::PumpUntilIdle();
    CAlignSettings* settings = stake->GetAlignSettings();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->IsWindowVisible());
    CWnd* stakeButton = settings->GetDlgItem(CPrompt::kThirdResult);
    ASSERT_NE(stakeButton, nullptr);
    EXPECT_TRUE(stakeButton->IsWindowEnabled());
    EXPECT_EQ(TestHarness::Text(dialog, CAlignmentDlg::kSettings),
              TestHarness::Text(settings, CPrompt::kThirdResult))
        << "the list's way to staking says so";
    TestHarness::Tap(settings, CPrompt::kThirdResult);
    TestHarness::PumpUntilIdle();
    ASSERT_NE(stake->GetAlignStakeDlg(), nullptr);
    EXPECT_TRUE(stake->GetAlignStakeDlg()->IsWindowVisible());
    stake->GetAlignStakeDlg()->CloseModeless();
}

TEST_F(AlignmentsDialogAppTest, BackFromTheMapReturnsToTheDialog) {
    EXPECT_EQ(frame->GetCurrentModelessDlg(), dialog);
    TestHarness::Tap(dialog, CAlignmentDlg::kMap);
    EXPECT_EQ(frame->GetUIMode(), CMapViewBar::kUIMode);
    EXPECT_FALSE(dialog->IsWindowVisible()) << "set aside for the map";
    auto* bar = dynamic_cast<CMapViewBar*>(frame->GetBar(MainFrameBar::MapView));
    ASSERT_NE(bar, nullptr);
    TestHarness::Tap(bar, CMapViewBar::kBack);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(frame->GetUIMode(), 3);
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_EQ(frame->GetCurrentModelessDlg(), dialog) << "the frame keeps taps for the dialog again";
    EXPECT_EQ(::GetActiveWindow(), dialog->GetSafeHwnd()) << "the dialog is in front of the map";
}

} // namespace
