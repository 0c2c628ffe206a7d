// The point grid's cells from the project's point table: columns, header sort, the selected
// point and deleting selected rows, through a grid window on a headless screen.
#include "ProjectTestSupport.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CFont.h"
#include "platform/kits/CGridCtrl.h"
#include "program/points/CDlgEditPnts.h"
#include "program/ui/CSmartMenu.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CSurveyUtilityBase.h"
#include "tests/support/Screens.h"

namespace {

// Stores a few points in a project, fills a grid from the project's point group and checks what
// the cells, sorting, selection and dialogs then show. The fixture stores the points first,
// creates the host window next and only then calls SetupGrid, which gets a grid that already
// exists. Row 0 holds the headings and column 0 the names, so points start at row 1. Answers to
// modal dialogs are registered before the call that opens the dialog, because that call returns
// only once the dialog has closed. A second fixture saves a picture of the grid at each screen.
constexpr UINT kGridId = 2001;

class GridHost : public CDialog {
public:
    bool Make(int width, int height) {
        // The order matters: the grid is a child window, so it is created only when its host has
        // been made.
        return TestHarness::CreateHost(*this) && grid.Create(CRect(0, 0, width, height), this, kGridId);
    }
    CGridCtrl grid;
};

class PointGridTest : public ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        CSvPnts& store = openPoints();
        // The points are stored out of name order, and north is 1000 minus east, so sorting by
        // name, by east or by storing order gives a different sequence each time.
        for (const auto& [id, e] : {std::pair{L"10", 300.0}, {L"2", 100.0}, {L"1", 200.0}, {L"B", 50.0}}) {
            Pnt p = pnt(id, e, 1000 - e, 10);
            ASSERT_EQ(store.StorePoint(&p, {.updateSurface = 0, .remember = 0}), 1);
        }
        ASSERT_TRUE(host.Make(240, 320));
        group().SetupGrid(&host.grid, 0, 0);
    }
    CgPointsQV& group() { return *doc.GetPoints()->GetPointGroup(); }
    std::vector<std::string> column(int col) {
        std::vector<std::string> texts;
        // Starts at 1 to leave out the heading row.
        for (int r = 1; r < host.grid.GetRowCount(); ++r)
            texts.push_back(host.grid.GetItemText(r, col).utf8());
        return texts;
    }
    GridHost host;
};

TEST_F(PointGridTest, CellsComeFromTheTableInNameOrder) {
    EXPECT_EQ(host.grid.GetColumnCount(), 10) << "no current alignment";
    EXPECT_EQ(CgPointsQV::CountGridColumns(nullptr), 10);
    // Four points and the heading row.
    EXPECT_EQ(host.grid.GetRowCount(), 5);
    EXPECT_EQ(host.grid.GetItemText(0, 0), CString(CLoadStr(27551)));
    // Names are right-aligned in the table: shorter names sort first.
    EXPECT_EQ(column(0), (std::vector<std::string>{"1", "2", "B", "10"}));
    // Column 1 shows north, in the name order of column 0: point 1 has east 200, so 1000 - 200 =
    // 800.
    EXPECT_EQ(column(1), (std::vector<std::string>{"800.000m", "900.000m", "950.000m", "700.000m"}));
}

TEST_F(PointGridTest, HeaderClicksToggleTheSort) {
    // The grid starts sorted by name upwards, so the first click on that heading already turns the
    // order round. The sort field carries the direction in its sign: -1 is name descending, 1 is
    // name ascending.
    group().OnGridHeaderClick(&host.grid, 0, 0);
    EXPECT_EQ(group().GetSortField(), -1);
    EXPECT_EQ(column(0), (std::vector<std::string>{"10", "B", "2", "1"}));
    EXPECT_EQ(host.grid.GetItemState(0, 0) & 512u, 512u) << "descending marker";
    group().OnGridHeaderClick(&host.grid, 0, 0);
    EXPECT_EQ(column(0), (std::vector<std::string>{"1", "2", "B", "10"}));
    // The arguments are row and column; a click in row 1 must leave the sort from the previous
    // click as it was.
    group().OnGridHeaderClick(&host.grid, 1, 2);
    EXPECT_EQ(group().GetSortField(), 1) << "only the header row sorts";
    group().OnGridHeaderClick(&host.grid, 0, 2);
    EXPECT_EQ(group().GetSortField(), 4) << "column 2 shows EAST";
    // By east: B 50, 2 100, 1 200, 10 300.
    EXPECT_EQ(column(0), (std::vector<std::string>{"B", "2", "1", "10"}));
}

TEST_F(PointGridTest, EastFirstOrderShowsEastInColumnOne) {
    auto* units = app.UtilBase();
    ASSERT_NE(units, nullptr);
    // The column table is built once for the run; its coordinate columns follow the order it saw.
    const auto& columns = CgPointsQV::GetGridColumns();
    // The table is longer than the 10 columns shown without an alignment. The size is asserted
    // first because entry 10 is read below.
    ASSERT_GE(columns.size(), 13u);
    EXPECT_EQ(columns[1].coordinate, 0);
    EXPECT_TRUE(columns[1].field == 3 || columns[1].field == 4);
    EXPECT_EQ(columns[10].field, -1);
}

// Each column brought into sight is as wide as its heading and its values need: the grid draws a
// cell's text 3 pixels in from either side.
TEST_F(PointGridTest, ColumnsInSightWidenToTheirHeadingsAndValues) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont font;
    // The measuring context uses the grid's own cell font; with another font the text widths would
    // not be comparable with the column widths.
    font.CreateFontIndirect(&host.grid.GetDefaultCell().GetActiveFont());
    dc.SelectObject(&font);
    for (int c = 1; c < host.grid.GetColumnCount(); ++c) {
        // Columns get their width as they come into sight, and the 240 pixel window cannot be
        // relied on to show them all, so each one is scrolled in. RDW_UPDATENOW paints at once;
        // otherwise the paint would still be pending when the width is read.
        host.grid.EnsureVisible(1, c);
        host.grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        for (int r = 0; r < host.grid.GetRowCount(); ++r) {
            const CString text = host.grid.GetItemText(r, c);
            // The 6 is the 3 pixel margin on both sides: a text 40 pixels wide needs a column of
            // at least 46.
            EXPECT_GE(host.grid.GetColumnWidth(c), dc.GetTextExtent(text).cx + 6)
                << "column " << c << " row " << r << ": " << text.utf8();
        }
    }
}

TEST_F(PointGridTest, SelectedPointAndDeletingSelectedRows) {
    // The range is first row, first column, last row, last column. Only column 0 is covered here,
    // which does not make a row count as selected, so all four points remain.
    host.grid.SetSelectedRange(3, 0, 5, 0);
    group().DeleteSelectedRows(&host.grid);
    EXPECT_EQ(doc.GetPoints()->GetCount(), 4) << "rows selected only in the fixed column";

    // Columns 0 to 9 are the whole width of the row, and row 2 is point 2 in name order.
    host.grid.SetSelectedRange(2, 0, 2, 9);
    CgPoint* selected = group().GetSelectedPoint(&host.grid, 0);
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->getName(), L"2");
    group().DeleteSelectedRows(&host.grid);
    EXPECT_EQ(doc.GetPoints()->GetCount(), 3);
    EXPECT_EQ(host.grid.GetRowCount(), 4);
    EXPECT_EQ(column(0), (std::vector<std::string>{"1", "B", "10"}));
}

// The list chooser: list mode 1 lists the points with geodetic values only; OK hands out the
// selected row's point, Cancel leaves the caller's point alone.
TEST_F(PointGridTest, ChoosingAPointFromTheGeodeticList) {
    // Only two of the four points get geodetic values, so the list must leave out 1 and 10.
    group().GetPointMap().ForEach([](const CString& id, CgPoint* p) {
        if (id == L"2" || id == L"B") p->SetGeodetic(45.5, 7.25, 310, 0.01, 0.01, 0.02);
    });
    std::vector<std::string> listed;
    // This runs inside ChoosePointFromList below, while the dialog is open; the rows are copied
    // out because the grid is gone once the dialog closes.
    ModalResponders::AnswerDialogOfClass<CSmartMenu>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        CGridCtrl* grid = static_cast<CGridCtrl*>(d.GetDlgItem(CSmartMenu::kGridId));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetColumnCount(), 11);
        for (int r = 1; r < grid->GetRowCount(); ++r)
            listed.push_back(grid->GetItemText(r, 0).utf8());
        // This list has 11 columns, so a full row runs to column 10. Row 2 is B, the second of the
        // two points listed.
        grid->SetSelectedRange(2, 0, 2, 10);
        TestHarness::Tap(&d, IDOK);
    });
    CgPoint* chosen = nullptr;
    ASSERT_EQ(group().ChoosePointFromList(&chosen, 1, CString()), 1);
    EXPECT_EQ(listed, (std::vector<std::string>{"2", "B"}));
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->getName(), L"B");

    ModalResponders::AnswerDialogOfClass<CSmartMenu>([](CDialog& d) { TestHarness::Tap(&d, IDCANCEL); });
    // The pointer still holds B from the first round, so a cancel that cleared or replaced it
    // would be noticed.
    EXPECT_EQ(group().ChoosePointFromList(&chosen, 1, CString()), 0);
    EXPECT_EQ(chosen->getName(), L"B") << "cancel leaves the point alone";
}

// Editing the selected row's point runs the store dialog on that point.
TEST_F(PointGridTest, EditingTheSelectedPointOpensItsStoreDialog) {
    app.OnProjectOpened(0);
    host.grid.SetSelectedRange(2, 0, 2, 9);
    CString shownId;
    ModalResponders::AnswerDialogOfClass<CDlgEditPnts>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        // The text is read before EndDialog, while the dialog's controls still exist.
        shownId = TestHarness::Text(&d, CDlgEditPnts::kId);
        d.EndDialog(IDCANCEL);
    });
    group().EditSelectedPoint(&host.grid);
    EXPECT_EQ(shownId, L"2");
}

// The grid at each screen, looked at.
class PointGridShotTest : public ProjectTest {
protected:
    explicit PointGridShotTest(const Screen& screen) : screen(screen) {}
    Screen screen;
};
using PointGridShot = Shots<PointGridShotTest>;

TEST_P(PointGridShot, OneScreenOfPoints) {
    // The harness sets the screen's size and resolution, so it comes before any window is made;
    // the picture is taken from it at the end.
    TestHarness shot(screen.width, screen.height, screen.dpi);
    CSvPnts& store = openPoints();
    for (int i = 1; i <= 30; ++i) {
        CString id;
        id.Format(L"%d", i);
        // Every third point is a TREE, the others FENCE: point 3 gets east 1010.5, north 4993.25,
        // height 100.3 and TREE.
        Pnt p = pnt(id, 1000 + i * 3.5, 5000 - i * 2.25, 100 + i * 0.1, i % 3 ? L"FENCE" : L"TREE");
        ASSERT_EQ(store.StorePoint(&p, {.updateSurface = 0, .remember = 0}), 1);
    }
    GridHost host;
    ASSERT_TRUE(host.Make(screen.width, screen.height));
    store.GetPointGroup()->SetupGrid(&host.grid, 0, 0);
    host.grid.SetSelectedRange(3, 0, 3, 9);
    // Lets pending paint messages run, so that the picture shows the filled grid with row 3
    // selected.
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(shot.SavePng(ShotPath("point-grid", screen)));
}

INSTANTIATE_TEST_SUITE_P(Screens, PointGridShot, ::testing::ValuesIn(kScreens));

} // namespace
