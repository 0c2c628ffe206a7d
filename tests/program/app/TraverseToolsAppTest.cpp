// The traverse tools in the running program on the demo project: the offset intersection's store
// dialog and the traverse definition without legs, asserted by what their screens show.
//
// Demo points 1 (N 10000, E 5000) and 2 (N 10020, E 5050): a line north from 1 and one east from
// 2 cross at N 10020, E 5000, two lines in plan that give no elevation.
#include "RunningAppSupport.h"
#include "platform/framework/ModalResponders.h"
#include "program/points/CDlgEditPnts.h"
#include "program/totalstation/tools/COffsetX.h"
#include "program/totalstation/tools/CTravDefineDlg.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/MainFrameBars.h"
#include "tests/support/ShownTexts.h"

namespace {

class TraverseToolsAppTest : public RunningAppTest {};

TEST_F(TraverseToolsAppTest, TheOffsetIntersectionOffersNoElevation) {
    CMainFrame* frame = CMainFrame::Instance();
    ASSERT_NE(frame, nullptr);
    frame->ActivateOffsetIntersection(1);
    TestHarness::PumpUntilIdle();
    auto* bar = dynamic_cast<COffsetX*>(frame->GetBar(MainFrameBar::RunningOffset));
    ASSERT_NE(bar, nullptr);
    const struct {
        UINT field;
        const wchar_t* text;
        int line;
    } inputs[] = {{COffsetX::kPoint1, L"1", 1},      {COffsetX::kDirection1, L"0", 1},
                  {COffsetX::kOffset1, L"0", 1},     {COffsetX::kPoint2, L"2", 2},
                  {COffsetX::kDirection2, L"90", 2}, {COffsetX::kOffset2, L"0", 2}};
    for (const auto& input : inputs) {
        bar->SetDlgItemText(int(input.field), input.text);
        if (input.field == COffsetX::kPoint1 || input.field == COffsetX::kPoint2)
            bar->OnKillFocusPoint(input.line);
        if (input.field == COffsetX::kDirection1 || input.field == COffsetX::kDirection2)
            bar->OnKillFocusDirection(input.line);
        if (input.field == COffsetX::kOffset1 || input.field == COffsetX::kOffset2)
            bar->OnKillFocusOffset(input.line);
    }
    ASSERT_TRUE(bar->HasIntersection());
    std::vector<CString> shown;
    CString elevation = L"untouched";
    ModalResponders::AnswerDialogOfClass<CDlgEditPnts>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        shown = ShownTexts(d.GetSafeHwnd());
        elevation = TestHarness::Text(&d, CDlgEditPnts::kCoord2);
        d.EndDialog(IDCANCEL);
    });
    bar->OnStore();
    ModalResponders::Clear();
    EXPECT_TRUE(HasText(shown, L"10020.000m")) << "the crossing's north";
    EXPECT_TRUE(HasText(shown, L"5000.000m")) << "the crossing's east";
    EXPECT_EQ(elevation, CString()) << elevation.utf8();
    bar->OnClose();
}

// The demo's raw file has no traverse leg: the greyed Closure button has its reason beside it.
TEST_F(TraverseToolsAppTest, TheTraverseDefinitionSaysWhyClosureIsGreyed) {
    std::vector<CString> shown;
    bool closureEnabled = true;
    ModalResponders::AnswerDialogOfClass<CTravDefineDlg>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        shown = ShownTexts(d.GetSafeHwnd());
        closureEnabled = d.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
        d.EndDialog(IDCANCEL);
    });
    CTravDefineDlg definition;
    definition.DoModal();
    ModalResponders::Clear();
    EXPECT_FALSE(closureEnabled);
    EXPECT_TRUE(HasText(shown, L"Closure"));
    EXPECT_TRUE(HasText(shown, L"No traverse legs"));
}

} // namespace
