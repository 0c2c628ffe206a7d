// The alignments dialog in the running program on the demo project: the stakeout menu's entry
// leads from it to staking through the button named for it, which opens the road stakeout settings
// and their Stake; its Map button sets it aside for the map view bar, whose Back brings the dialog
// back in front, as the frame's modeless dialog; its preview shows the current alignment as the
// map does, with the station labels that fit in it whole.
#include "RunningAppSupport.h"
#include "program/app/CQuovaleDoc.h"
#include "program/cogo/CMapViewBar.h"
#include "program/map/CNDCControl.h"
#include "program/roads/CAlignSettings.h"
#include "program/roads/CAlignStakeDlg.h"
#include "program/roads/CAlignmentDlg.h"
#include "program/stakeout/StkManager.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CPrompt.h"
#include "tests/support/ScreenPixels.h"

#include <algorithm>
#include <string>
#include <vector>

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

    // Taps the list's row of the name; false when there is none.
    bool tapRow(const wchar_t* name) {
        CGridCtrl& grid = dialog->Grid();
        for (int row = 0; row < grid.GetRowCount(); ++row) {
            if (grid.GetItemText(row, 0) != name) continue;
            const CRect cell = grid.GetCellRect(row, 0);
            POINT at{cell.CenterPoint().x, cell.CenterPoint().y};
            grid.ClientToScreen(&at);
            TestHarness::TapAlone(at);
            TestHarness::PumpUntilIdle();
            return true;
        }
        return false;
    }

    CMainFrame* frame = nullptr;
    StkManager* stake = nullptr;
    CAlignmentDlg* dialog = nullptr;
};

TEST_F(AlignmentsDialogAppTest, TheStakeAlignmentEntryLeadsFromTheListToStaking) {
    ASSERT_NE(stake->StakeAlignment(nullptr, 0), 0);
    TestHarness::PumpUntilIdle();
    ASSERT_TRUE(dialog->IsWindowVisible());
    ASSERT_TRUE(tapRow(L"Main Street"));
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

// The map draws the current alignment in this colour (the demo road's curve, as the map view
// shows it).
constexpr COLORREF kCurrentAlignment = RGB(0x00, 0x5A, 0xE6);

TEST_F(AlignmentsDialogAppTest, ThePreviewShowsTheCurrentAlignmentAsTheMapDoes) {
    ASSERT_TRUE(tapRow(L"Main Street"));
    RECT pane;
    ::GetWindowRect(dialog->GetDlgItem(CAlignmentDlg::kPreview)->GetSafeHwnd(), &pane);
    // The demo road's line, curve and line run well over a hundred pixels at the map's scale.
    EXPECT_GT(CountPixels(harness.Screen(), kCurrentAlignment, 8, pane), 100);
}

// Texts of the map's scale in the preview's pane, whole: the demo road's start label
// stands in it, and a drag that takes it down over the pane's bottom edge leaves it out rather
// than cut it there.
struct PreviewTexts {
    std::vector<std::string> whole;
    std::vector<std::string> cut;
};

PreviewTexts previewTexts(CNDCControl& preview) {
    CRect pane;
    preview.GetClientRect(&pane);
    PreviewTexts texts;
    for (const plg::DrawnText& t : plg::ShowDrawnTexts(preview.GetWindowKey())) {
        const bool inside =
            t.x >= 0 && t.y >= 0 && t.x + t.width <= pane.Width() && t.y + t.height <= pane.Height();
        (inside ? texts.whole : texts.cut).push_back(t.text);
    }
    return texts;
}

bool hasStart(const std::vector<std::string>& texts) {
    return std::any_of(texts.begin(), texts.end(),
                       [](const std::string& t) { return t.find("0+000.000") != std::string::npos; });
}

TEST_F(AlignmentsDialogAppTest, ThePreviewKeepsItsStationLabelsInsideThePane) {
    ASSERT_TRUE(tapRow(L"Main Street"));
    auto* preview = dynamic_cast<CNDCControl*>(dialog->GetDlgItem(CAlignmentDlg::kPreview));
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(hasStart(previewTexts(*preview).whole)) << "the start's label fits the pane";

    // The start's label (some 50 pixels high, turned) ends some 15 pixels above the pane's bottom.
    CRect pane;
    preview->GetWindowRect(&pane);
    const CPoint middle = pane.CenterPoint();
    TestHarness::StylusDown(middle);
    for (int dy = 10; dy <= 40; dy += 10)
        TestHarness::StylusMove(middle + CPoint(0, dy));
    TestHarness::StylusUp(middle + CPoint(0, 40));
    TestHarness::PumpUntilIdle();
    const PreviewTexts moved = previewTexts(*preview);
    EXPECT_TRUE(moved.cut.empty()) << moved.cut.front() << " is cut by the pane's edge";
    EXPECT_FALSE(hasStart(moved.whole)) << "the start's label no longer fits";
}

} // namespace
