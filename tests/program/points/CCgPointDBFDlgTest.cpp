// The coordinate database screen over an open project, driven by taps: the buttons follow the
// selection, the pages cycle, header taps sort both ways, and edit, delete, new points,
// calibration, the summary and the select mode do their work.
#include "PointToolsTestSupport.h"

#include "platform/framework/VirtualKeys.h"
#include "program/app/AppReplayServices.h"
#include "program/calibration/CTransform.h"
#include "program/map/CMapFrameNeighbours.h"
#include "program/points/CCgPointDBFDlg.h"
#include "program/points/CCoordAv_CollectionManager.h"
#include "program/points/CCoordAveragerDlg.h"
#include "program/points/CDlgEditPnts.h"
#include "program/points/CStorePointServices.h"
#include "program/projectmodel/ProjectServices.h"
#include "program/ui/CFrameNeighbourServices.h"
#include "program/ui/CPrompt.h"
#include "program/ui/CTextDlg.h"
#include "shared-library/appbase/CHiDpi.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/support/Screens.h"

namespace {

using Dlg = CCgPointDBFDlg;

// The store-point dialog stores into the open project, as the program's store does.
class ProjectStore : public CStorePointServices {
public:
    // Installs itself for as long as it lives, so a test creates it before the screen opens a
    // store dialog. The store and raw file belong to the fixture and must outlive it.
    explicit ProjectStore(CSvPnts& store, CTDSRaw* raw) : store_(store), raw_(raw) { Install(this); }
    ~ProjectStore() override { Install(nullptr); }
    int PointExists(const CString& id) override { return store_.GetPoint(id) ? 1 : 0; }
    CgPoint* GetStoredPoint(const CString& id) override { return store_.GetPoint(id); }
    // Passes the dialog's update flag on as the overwrite option, together with the role and
    // terrain attribute, and returns the store's own result. The last argument is ignored.
    int StorePoint(Pnt& p, int update, const StoreAttributes& a, int) override {
        return store_.StorePoint(&p, {.overwrite = update, .role = a.role, .dtm = a.dtmAttribute});
    }
    CTDSRaw* GetRawFile() override { return raw_; }

private:
    CSvPnts& store_;
    CTDSRaw* raw_;
};

// Holds ten points named 1 to 10, where point i has easting 100 + i, northing 200 + i and
// elevation 10. Row 0 of the grid is the header, so when the screen opens, row i shows point i and
// the grid has 11 rows. Many of the row numbers and coordinates expected below follow from this.
class PointTableTest : public PointToolsTest {
protected:
    void SetUp() override {
        PointToolsTest::SetUp();
        for (int i = 1; i <= 10; ++i)
            add(CString(std::to_wstring(i).c_str()).GetString(), 100 + i, 200 + i, 10);
        CRawReplayServices::Install(&replay);
        CFrameNeighbourServices::Install(&neighbours);
    }
    void TearDown() override {
        // The services are taken out in the reverse order of their installation, before the base
        // class takes down the project they work on.
        CFrameNeighbourServices::Install(nullptr);
        CRawReplayServices::Install(nullptr);
        PointToolsTest::TearDown();
    }
    void open() {
        ASSERT_EQ(dlg.ShowModeless(1), 1);
        // Lets the window finish its pending messages, so that cell positions are settled before a
        // test taps them.
        TestHarness::PumpUntilIdle();
    }
    CGridCtrl& grid() { return dlg.GetGrid(); }
    void tapCell(int row, int col, bool twice = false) {
        // The grid gives cell positions in its own client pixels, and the harness taps in screen
        // pixels, hence the conversion.
        CRect r = grid().GetCellRect(row, col);
        CPoint p = r.CenterPoint();
        grid().ClientToScreen(&p);
        TestHarness::TapAlone(p);
        if (twice) TestHarness::TapAt(p);
    }
    bool enabled(UINT id) { return dlg.GetDlgItem(int(id))->IsWindowEnabled() == TRUE; }
    // IsWindowVisible also looks at the parents, so this is false for every button while the
    // dialog itself is hidden.
    bool shown(UINT id) { return dlg.GetDlgItem(int(id))->IsWindowVisible() == TRUE; }
    // Has to be called before the tap that raises the question, because that tap does not return
    // until the prompt is closed. In these tests 1 means yes and 0 means no. The text is kept for
    // checking afterwards, since the prompt is gone by then.
    void answerPrompt(int answer) {
        ModalResponders::AnswerDialogOfClass<CPrompt>([this, answer](CDialog& d) {
            asked.push_back(static_cast<CPrompt&>(d).GetMessageText().utf8());
            d.EndDialog(answer);
        });
    }

    AppRawReplayServices replay{app};
    // The program's neighbours of the frame open the point database.
    CMapFrameNeighbours neighbours;
    Dlg dlg;
    std::vector<std::string> asked;
};

TEST_F(PointTableTest, ButtonsFollowTheSelectedRows) {
    open();
    EXPECT_FALSE(enabled(Dlg::kEdit));
    EXPECT_FALSE(enabled(Dlg::kDelete));
    EXPECT_TRUE(enabled(Dlg::kNewPoints));
    // Rows 3 to 7, which makes five. A selection set from code is followed by UpdateCommandButtons
    // here and in the tests below; after a tap, the screen brings the buttons up to date itself.
    grid().SetSelectedRange(3, 0, 7, 9);
    dlg.UpdateCommandButtons();
    EXPECT_EQ(dlg.GetSelectedRowCount(), 5);
    for (UINT id : {Dlg::kDelete, Dlg::kApplyCalibration, Dlg::kCalibrationTools, Dlg::kAverage})
        EXPECT_TRUE(enabled(id)) << id;
    // Edit needs exactly one row, and averaging needs more than one, as the single tap below shows
    // from the other side.
    EXPECT_FALSE(enabled(Dlg::kEdit));
    tapCell(4, 2);
    EXPECT_EQ(dlg.GetSelectedRowCount(), 1);
    EXPECT_TRUE(enabled(Dlg::kEdit));
    EXPECT_FALSE(enabled(Dlg::kAverage));
}

TEST_F(PointTableTest, PageButtonCyclesThreePages) {
    open();
    const UINT firstOfPage[3] = {Dlg::kEdit, Dlg::kCalibrationTools, Dlg::kAverage};
    // Four steps for three pages: the last one sees page 0 again and so proves that the button
    // wraps round.
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        const int page = step % 3;
        EXPECT_EQ(dlg.GetPage(), page);
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(shown(firstOfPage[p]), p == page);
        // The stake button stays hidden on all three pages of the browse screen.
        EXPECT_FALSE(shown(Dlg::kStake));
        TestHarness::Tap(&dlg, Dlg::kNextPage);
    }
}

TEST_F(PointTableTest, HeaderTapsSortBothWays) {
    open();
    // The list opens sorted by name, ascending, so the first tap on that header already reverses
    // it. Having 10 on top shows that names are compared as numbers; as text, 9 would come first.
    tapCell(0, 0);
    EXPECT_EQ(grid().GetItemText(1, 0), L"10") << "descending after the first tap on the sorted column";
    tapCell(0, 0);
    EXPECT_EQ(grid().GetItemText(1, 0), L"1");
    // A column that was not the sorted one starts ascending. Northings run from 201 for point 1 to
    // 210 for point 10, so the order matches the names.
    tapCell(0, 1);
    EXPECT_EQ(grid().GetItemText(1, 0), L"1") << "northing ascending";
    tapCell(0, 1);
    EXPECT_EQ(grid().GetItemText(1, 0), L"10");
}

TEST_F(PointTableTest, EditOpensTheStoreDialogOnTheTappedRow) {
    app.OnProjectOpened(0);
    open();
    tapCell(5, 1);
    CString shownId;
    // The id is read while the dialog is still open. Capturing by reference works because the tap
    // on Edit returns only after the dialog has closed.
    ModalResponders::AnswerDialogOfClass<CDlgEditPnts>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        shownId = TestHarness::Text(&d, CDlgEditPnts::kId);
        d.EndDialog(IDCANCEL);
    });
    TestHarness::Tap(&dlg, Dlg::kEdit);
    EXPECT_EQ(shownId, L"5");
    EXPECT_TRUE(records("SP").empty()) << "nothing recorded after Cancel";
}

TEST_F(PointTableTest, DeleteAsksThenDeletesTheSelectedPointsOnRecord) {
    open();
    grid().SetSelectedRange(2, 0, 4, 9);
    dlg.UpdateCommandButtons();
    answerPrompt(1);
    TestHarness::Tap(&dlg, Dlg::kDelete);
    EXPECT_EQ(asked, std::vector<std::string>{CLoadStr(20728).utf8()});
    EXPECT_EQ(store->GetCount(), 7);
    EXPECT_EQ(point(L"2"), nullptr);
    EXPECT_EQ(point(L"4"), nullptr);
    // The rows go from the bottom up, so removing one does not shift the rows still to be deleted.
    // The records therefore run 4, 3, 2.
    EXPECT_EQ(records("DP"), (std::vector<std::string>{"DP,PN4", "DP,PN3", "DP,PN2"}));
    // The header and the seven points left.
    EXPECT_EQ(grid().GetRowCount(), 8);

    tapCell(1, 1);
    answerPrompt(0);
    TestHarness::Tap(&dlg, Dlg::kDelete);
    EXPECT_EQ(store->GetCount(), 7) << "no keeps the points";
}

// Escape (or the cancel button) in the progress window stops after the row in hand; the grid
// then lists what is left.
TEST_F(PointTableTest, CancelStopsTheDeleteAfterTheRowInHand) {
    // Presses Escape from inside the deletion of the first point. The key is posted and not sent,
    // so it waits in the queue until messages are next handled, by which time the row in hand is
    // finished. The grid pointer is null until the screen is open, and calls before that do
    // nothing.
    struct CancelAfterFirst : CFeatureCodeServices {
        void DeletePointFromFigures(const CString&) override {
            if (grid && ++deleted == 1) grid->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        }
        CGridCtrl* grid = nullptr;
        int deleted = 0;
    } cancel;
    CFeatureCodeServices::Install(&cancel);
    open();
    cancel.grid = &grid();
    grid().SetSelectedRange(2, 0, 6, 9);
    dlg.UpdateCommandButtons();
    answerPrompt(1);
    TestHarness::Tap(&dlg, Dlg::kDelete);
    // Taken out before the checks, because the object is local and must not stay installed once
    // the test ends.
    CFeatureCodeServices::Install(nullptr);
    EXPECT_EQ(cancel.deleted, 1);
    EXPECT_EQ(point(L"6"), nullptr) << "the bottom row goes first";
    EXPECT_NE(point(L"5"), nullptr);
    EXPECT_EQ(records("DP"), std::vector<std::string>{"DP,PN6"});
    // Five rows were selected but only point 6 is gone, which leaves nine points and the header.
    // Row 6 has moved up to point 7.
    EXPECT_EQ(grid().GetRowCount(), 10);
    EXPECT_EQ(grid().GetItemText(6, 0), L"7");
}

TEST_F(PointTableTest, NewPointsAreEnteredUntilCancelAndListed) {
    ProjectStore storing(*store, raw);
    open();
    // Two answers are queued, and the dialogs take them in turn: the first enters a point and
    // accepts, the second cancels. Without the second, the screen would keep asking for another
    // point.
    ModalResponders::AnswerDialogOfClass<CDlgEditPnts>([](CDialog& d) {
        TestHarness::PumpUntilIdle();
        for (auto [id, text] : {std::pair{CDlgEditPnts::kId, L"50"},
                                {CDlgEditPnts::kCoord0, L"300"},
                                {CDlgEditPnts::kCoord1, L"400"}}) {
            CWnd* field = d.GetDlgItem(int(id));
            field->SetFocus();
            // Selects the whole field, so that the typed text replaces what the dialog put there
            // and is not added to it.
            field->SendMessage(EM_SETSEL, 0, -1);
            TestHarness::TypeText(text);
        }
        TestHarness::Tap(&d, IDOK);
    });
    ModalResponders::AnswerDialogOfClass<CDlgEditPnts>([](CDialog& d) { d.EndDialog(IDCANCEL); });
    TestHarness::Tap(&dlg, Dlg::kNewPoints);
    ASSERT_NE(point(L"50"), nullptr);
    EXPECT_EQ(grid().GetRowCount(), 12);
    // Point 50 sorts behind 10 and lands in the last row.
    EXPECT_EQ(grid().GetItemText(11, 0), L"50");
    // Only the accepted dialog leaves a record; the cancelled one adds none.
    EXPECT_EQ(records("SP").size(), 1u);
}

TEST_F(PointTableTest, AveragingTwoPointsOffersTheirMeanAsANewPoint) {
    ProjectStore storing(*store, raw);
    open();
    grid().SetSelectedRange(1, 0, 2, 9);
    dlg.UpdateCommandButtons();
    // The averaging dialog comes up first, and accepting it leads to the store dialog with the
    // mean filled in. Both answers must be queued before the tap, since it runs through both
    // dialogs.
    ModalResponders::AnswerDialogOfClass<CCoordAveragerDlg>([](CDialog& d) {
        TestHarness::PumpUntilIdle();
        TestHarness::Tap(&d, IDOK);
    });
    std::vector<CString> offered;
    ModalResponders::AnswerDialogOfClass<CDlgEditPnts>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        for (UINT id : {CDlgEditPnts::kCoord0, CDlgEditPnts::kCoord1})
            offered.push_back(TestHarness::Text(&d, int(id)));
        CWnd* field = d.GetDlgItem(CDlgEditPnts::kId);
        field->SetFocus();
        field->SendMessage(EM_SETSEL, 0, -1);
        TestHarness::TypeText(L"60");
        TestHarness::Tap(&d, IDOK);
    });
    // Two taps reach the third page, where the average button is visible.
    TestHarness::Tap(&dlg, Dlg::kNextPage);
    TestHarness::Tap(&dlg, Dlg::kNextPage);
    TestHarness::Tap(&dlg, Dlg::kAverage);
    // The first field is the northing, (201 + 202) / 2 = 201.5, and the second the easting, (101 +
    // 102) / 2 = 101.5. Only the id is typed, so the stored point takes its coordinates from what
    // was offered.
    EXPECT_EQ(offered, (std::vector<CString>{L"201.500m", L"101.500m"}));
    CgPoint* mean = point(L"60");
    ASSERT_NE(mean, nullptr);
    EXPECT_DOUBLE_EQ(mean->getEasting(), 101.5);
    EXPECT_EQ(mean->getRole(), 4) << "the store dialog's calculated role";
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(grid().GetRowCount(), 12);

    // Cancelling the averaging stores nothing and brings the screen back.
    grid().SetSelectedRange(1, 0, 2, 9);
    dlg.UpdateCommandButtons();
    ModalResponders::AnswerDialogOfClass<CCoordAveragerDlg>([](CDialog& d) {
        TestHarness::PumpUntilIdle();
        TestHarness::Tap(&d, IDCANCEL);
    });
    // The screen is still on the third page from the first round, so no page taps are needed.
    TestHarness::Tap(&dlg, Dlg::kAverage);
    // Ten points from the fixture and the mean from the first round.
    EXPECT_EQ(store->GetCount(), 11);
    EXPECT_TRUE(dlg.IsWindowVisible());
}

TEST_F(PointTableTest, ApplyCalibrationMovesTheSelectionAndRecordsIt) {
    CTransform& calibration = *app.GetTransform();
    calibration.Type = CTransform::kTypeSimilarity;
    // A plain shift of 10 in easting: 101 becomes 111 and 102 becomes 112, while point 3 is not
    // selected and keeps 103.
    calibration.Similarity.TransX = 10;
    calibration.Publish();
    open();
    grid().SetSelectedRange(1, 0, 2, 9);
    dlg.UpdateCommandButtons();
    answerPrompt(1);
    TestHarness::Tap(&dlg, Dlg::kNextPage);
    TestHarness::Tap(&dlg, Dlg::kApplyCalibration);
    EXPECT_DOUBLE_EQ(point(L"1")->getEasting(), 111.0);
    EXPECT_DOUBLE_EQ(point(L"2")->getEasting(), 112.0);
    EXPECT_DOUBLE_EQ(point(L"3")->getEasting(), 103.0);
    // One record for each point that was moved.
    EXPECT_EQ(records("AP").size(), 2u);
}

TEST_F(PointTableTest, SummaryReportShowsTheTable) {
    open();
    CString shown;
    ModalResponders::AnswerDialogOfClass<CTextDlg>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        static_cast<CTextDlg&>(d).GetTextField().GetWindowTextW(shown);
        d.EndDialog(IDOK);
    });
    TestHarness::Tap(&dlg, Dlg::kNextPage);
    TestHarness::Tap(&dlg, Dlg::kReport);
    EXPECT_NE(shown.Find(L"Points: 10"), -1) << shown.utf8();
    // Names that follow one another are reported as one range.
    EXPECT_NE(shown.Find(L"1-10"), -1) << shown.utf8();
}

TEST_F(PointTableTest, ShowInMapMarksTheSelectionAndPansToASinglePoint) {
    open();
    tapCell(3, 1);
    TestHarness::Tap(&dlg, Dlg::kNextPage);
    TestHarness::Tap(&dlg, Dlg::kShowInMap);
    // The whole log is compared, so the order of the calls matters and an extra call would fail
    // the test. The pan is expected because exactly one point is selected.
    EXPECT_EQ(tools.Log(),
              (std::vector<CString>{L"ShowViewControl 1", L"ClearMarkers 0", L"InsertMarker 3 3175",
                                    L"PanToPoint 3", L"ShowViewControl 0", L"ActivateWorkerTool"}));
    EXPECT_FALSE(dlg.IsWindowVisible());
}

TEST_F(PointTableTest, SelectModeHandsBackTheDoubleTappedPoint) {
    Dlg chooser;
    // SelectPoint does not return until the screen closes, so everything done on it happens in
    // this answer.
    ModalResponders::AnswerDialogOfClass<Dlg>([this](CDialog& d) {
        TestHarness::PumpUntilIdle();
        Dlg& table = static_cast<Dlg&>(d);
        EXPECT_FALSE(table.GetDlgItem(Dlg::kEdit)->IsWindowVisible());
        CRect r = table.GetGrid().GetCellRect(6, 2);
        CPoint p = r.CenterPoint();
        table.GetGrid().ClientToScreen(&p);
        // The first tap only selects the row and enables OK. The second tap at the same place
        // completes the double tap, which chooses the point and closes the screen without OK.
        TestHarness::TapAlone(p);
        EXPECT_TRUE(table.GetFooterButton(IDOK)->IsWindowEnabled());
        TestHarness::TapAt(p);
    });
    ASSERT_EQ(chooser.SelectPoint(Dlg::kSelect, 0), 1);
    ASSERT_NE(chooser.chosenPoint, nullptr);
    EXPECT_EQ(chooser.chosenPoint->getName(), L"6");

    ModalResponders::AnswerDialogOfClass<Dlg>([](CDialog& d) { TestHarness::Tap(&d, IDCANCEL); });
    EXPECT_EQ(chooser.SelectPoint(Dlg::kSelect, 0), 0);
    // Cancelling also clears the point left from the earlier choice, so a caller cannot mistake it
    // for a new one.
    EXPECT_EQ(chooser.chosenPoint, nullptr);
}

// With the averaged-only flag the list holds one row per averager and OK returns its point.
TEST_F(PointTableTest, SelectModeListsTheAveragedPointsOnly) {
    CCoordAv_CollectionManager& averaging = CStorePointServices::Current().GetCoordAvManager();
    // The manager belongs to the installed services and not to this test, so it is emptied both
    // before use and at the end.
    averaging.Clear();
    // Created in the order 7, 4, so that a list in creation order would differ from one in name
    // order.
    for (const wchar_t* id : {L"7", L"4"})
        ASSERT_NE(averaging.GetOrCreateForPoint(point(id)), nullptr);
    Dlg chooser;
    ModalResponders::AnswerDialogOfClass<Dlg>([](CDialog& d) {
        TestHarness::PumpUntilIdle();
        Dlg& table = static_cast<Dlg&>(d);
        // The header and the two averaged points; the other eight stay out.
        EXPECT_EQ(table.GetGrid().GetRowCount(), 3);
        table.GetGrid().SetSelectedRange(2, 0, 2, 9);
        table.UpdateCommandButtons();
        TestHarness::Tap(&d, IDOK);
    });
    ASSERT_EQ(chooser.SelectPoint(Dlg::kSelect, 1), 1);
    ASSERT_NE(chooser.chosenPoint, nullptr);
    EXPECT_EQ(chooser.chosenPoint->getName(), L"7") << "averagers run in name order";
    averaging.Clear();
}

// The data menu's command reaches the frame's neighbours, which keep one browse screen and
// show it again with a fresh grid; the point browse of an input field gets a select screen.
TEST_F(PointTableTest, TheFrameKeepsOneBrowseScreen) {
    Dlg& first = CCgPointDBFDlg::ShowBrowser();
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(first.IsWindowVisible());
    EXPECT_EQ(first.GetGrid().GetRowCount(), 11);
    // Cancel only hides this screen. The reference stays valid, and the address check below
    // depends on that.
    first.OnCancel();
    EXPECT_FALSE(first.IsWindowVisible());
    EXPECT_EQ(tools.Log().back(), L"PostProgramMenu") << "Cancel goes back to the program menu";
    // Added while the screen is hidden, so the twelfth row can appear only if showing it again
    // refills the grid.
    add(L"20", 1, 2);
    CFrameNeighbourServices::Current().ShowPointDatabase();
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(&CCgPointDBFDlg::ShowBrowser(), &first);
    EXPECT_TRUE(first.IsWindowVisible());
    EXPECT_EQ(first.GetGrid().GetRowCount(), 12);
    EXPECT_EQ(first.GetMode(), Dlg::kBrowse);
    first.OnCancel();

    ModalResponders::AnswerDialogOfClass<Dlg>([](CDialog& d) {
        TestHarness::PumpUntilIdle();
        static_cast<Dlg&>(d).GetGrid().SetSelectedRange(1, 0, 1, 9);
        static_cast<Dlg&>(d).UpdateCommandButtons();
        TestHarness::Tap(&d, IDOK);
    });
    // Runs a select screen of its own until it closes and returns the chosen point, here the one
    // in row 1. The shared browse screen was hidden before this.
    CgPoint* browsed = CFrameNeighbourServices::Current().BrowsePoint(0);
    ASSERT_NE(browsed, nullptr);
    EXPECT_EQ(browsed->getName(), L"1");
}

class PointTableShotTest : public PointToolsTest {
protected:
    explicit PointTableShotTest(const Screen& screen) : screen(screen) {}
    Screen screen;
};
using PointTableShot = Shots<PointTableShotTest>;

TEST_P(PointTableShot, BrowseAndSelectModes) {
    // The screen size and resolution are set up before the scaling is computed and before a dialog
    // is created, so that the layout fits the screen under test.
    TestHarness shot(screen.width, screen.height, screen.dpi);
    app.GetHiDpi()->InitScaling();
    // Thirty points with varied coordinates fill the table; every third has the code TREE and the
    // others FENCE.
    for (int i = 1; i <= 30; ++i)
        add(CString(std::to_wstring(i).c_str()).GetString(), 1000 + i * 3.5, 5000 - i * 2.25, 100 + i * 0.1,
            i % 3 ? L"FENCE" : L"TREE");
    Dlg browse;
    ASSERT_EQ(browse.ShowModeless(1), 1);
    // Several selected rows put the highlight and the multi-row button states into the picture.
    // The select screen below gets a single row.
    browse.GetGrid().SetSelectedRange(3, 0, 5, 9);
    browse.UpdateCommandButtons();
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(shot.SavePng(ShotPath("point-table-browse", screen)));
    browse.OnCancel();

    Dlg chooser;
    ModalResponders::AnswerDialogOfClass<Dlg>([&](CDialog& d) {
        Dlg& table = static_cast<Dlg&>(d);
        table.GetGrid().SetSelectedRange(2, 0, 2, 9);
        table.UpdateCommandButtons();
        TestHarness::PumpUntilIdle();
        EXPECT_TRUE(shot.SavePng(ShotPath("point-table-select", screen)));
        // Closes the modal screen once the picture is taken; otherwise SelectPoint would never
        // return.
        TestHarness::Tap(&d, IDCANCEL);
    });
    chooser.SelectPoint(Dlg::kSelect, 0);
}

// Repeats the shots for each entry in the shared list of screens.
INSTANTIATE_TEST_SUITE_P(Screens, PointTableShot, ::testing::ValuesIn(kScreens));

} // namespace
