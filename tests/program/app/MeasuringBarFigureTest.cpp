// The measuring bar's figure button in the running program on the demo project: a figure made in
// the figure list becomes the bar's, and ending it there leaves the bar without a figure, whether
// the list is then closed with OK (no row is left to pick) or with Cancel.
#include "RunningAppSupport.h"
#include "platform/framework/ModalResponders.h"
#include "program/points/CDlgNewFig.h"
#include "program/points/CFigureListDlg.h"
#include "program/points/CFigureServices.h"
#include "program/points/CFigures.h"
#include "program/points/CTopoToolbar1.h"
#include "program/ui/CMainFrame.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/FigInfo.h"

namespace {

// Taps the bar's figure button twice, first to make a figure and then to end it, and takes the
// button that closes the list the second time as the test parameter. Each round registers its
// dialog responder before the tap, because the list opens and closes within that tap and the
// checks straight after it read the result. The bar pointer is looked up again in each set-up,
// once the program is running.
class MeasuringBarFigureTest : public RunningAppTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        RunningAppTest::SetUp();
        bar = dynamic_cast<CTopoToolbar1*>(CMainFrame::Instance()->GetBar(MainFrameBar::Topo1));
        ASSERT_NE(bar, nullptr);
    }
    void TearDown() override {
        // Responders are shared static state, so any left over from a test that stopped early goes
        // before the program is torn down.
        ModalResponders::Clear();
        RunningAppTest::TearDown();
    }
    CString figureText() { return TestHarness::Text(bar, CTopoToolbar1::kFigure); }
    // The cell's rectangle is in the grid's client coordinates, so its centre is converted to
    // screen coordinates before the tap.
    static void tapRow(CGridCtrl& grid, int row) {
        const CRect cell = grid.GetCellRect(row, 1);
        POINT p{cell.CenterPoint().x, cell.CenterPoint().y};
        grid.ClientToScreen(&p);
        TestHarness::TapAlone(p);
    }

    CTopoToolbar1* bar = nullptr;
};

TEST_P(MeasuringBarFigureTest, EndingTheBarsFigureInTheListLeavesTheBarWithoutAFigure) {
    bar->SetCode(L"EP");
    ModalResponders::AnswerDialogOfClass<CFigureListDlg>([](CDialog& d) {
        TestHarness::PumpUntilIdle();
        // Registered from inside the list's responder and before the tap on kNew, since that tap
        // opens the second dialog on top of the list.
        ModalResponders::AnswerDialogOfClass<CDlgNewFig>([](CDialog& n) {
            TestHarness::PumpUntilIdle();
            TestHarness::Tap(&n, IDOK);
        });
        TestHarness::Tap(&d, CFigureListDlg::kNew);
        TestHarness::Tap(&d, IDOK);
    });
    TestHarness::Tap(bar, CTopoToolbar1::kFigure);
    CFigures* figures = CFigureServices::Current().GetFigures();
    ASSERT_NE(figures, nullptr);
    FigInfo* made = figures->GetActiveFigure();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(figureText(), CFigures::GetFigureLabel(made));
    EXPECT_EQ(figureText().Left(3), CString(L"EP:"));

    const int close = GetParam();
    ModalResponders::AnswerDialogOfClass<CFigureListDlg>([made, close](CDialog& d) {
        TestHarness::PumpUntilIdle();
        auto& list = static_cast<CFigureListDlg&>(d);
        // The row is looked up by figure, so the test does not depend on the list's order.
        tapRow(list.GetGrid(), list.RowOf(made));
        TestHarness::Tap(&list, CFigureListDlg::kEndOrReopen);
        TestHarness::Tap(&list, close);
    });
    TestHarness::Tap(bar, CTopoToolbar1::kFigure);
    EXPECT_EQ(ModalResponders::Unanswered(), std::vector<CString>{});
    EXPECT_EQ(made->status, 1) << "ended";
    EXPECT_EQ(figures->GetActiveFigure(), nullptr);
    EXPECT_EQ(figureText(), CString(CLoadStr(CTopoToolbar1::kTextNoFigure)));
    EXPECT_EQ(app.GetLineCommand(), CFigures::kNoLine);
}

INSTANTIATE_TEST_SUITE_P(ClosedWith, MeasuringBarFigureTest, ::testing::Values(IDOK, IDCANCEL));

} // namespace
