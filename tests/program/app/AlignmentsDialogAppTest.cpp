// The alignments dialog in the running program on the demo project: its Map button sets it aside
// for the map view bar, whose Back brings the dialog back in front, as the frame's modeless dialog.
#include "RunningAppSupport.h"
#include "program/cogo/CMapViewBar.h"
#include "program/roads/CAlignmentDlg.h"
#include "program/stakeout/StkManager.h"
#include "program/ui/CMainFrame.h"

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
