// The smart chooser over a caller's grid: preselection, fitted columns, OK and Cancel, digit keys.
#include "program/ui/CSmartMenu.h"

#include "ChooserTestSupport.h"
#include "platform/kits/CGridCtrl.h"

namespace {

// Runs CSmartMenu on a grid that the fixture owns and fills. Init hands over the grid and the
// title, members set between Init and Run steer the preselection and the column widths, and Run
// blocks until the script taps a button. Because the grid outlives the chooser, its selection can
// still be read after Run.
class CSmartMenuTest : public ChooserTest {
protected:
    void fillGrid(int rows) {
        grid.SetColumnCount(2);
        grid.SetRowCount(rows);
        // Rows count from 0 and names from 1, so row 3 holds P4. The counts are set first because
        // a text needs an existing cell.
        for (int r = 0; r < rows; ++r) {
            CString name;
            name.Format(L"P%d", r + 1);
            grid.SetItemText(r, 0, name);
            grid.SetItemText(r, 1, L"Control point");
        }
    }
    CGridCtrl grid;
    int owner = 0;
};

TEST_F(CSmartMenuTest, PreselectedRowIsSelectedAndOkReturnsOne) {
    fillGrid(5);
    CSmartMenu chooser;
    chooser.Init(&owner, &grid, L"Pick a point", 0);
    chooser.m_selectedRow = 3;
    Script<CSmartMenu>([&](CSmartMenu& c) {
        TestHarness::PumpUntilIdle();
        TestHarness::Tap(&c, IDOK);
    });
    EXPECT_EQ(chooser.Run(), IDOK);
    // Row 3 is the index given above, and column 1 is the last of two, so the selection spans to
    // the end of the row.
    EXPECT_EQ(grid.GetSelectedCellRange().GetMinRow(), 3);
    EXPECT_EQ(grid.GetSelectedCellRange().GetMaxCol(), 1);
}

TEST_F(CSmartMenuTest, CancelReturnsTwoAndANoPreselectionSelectsNothing) {
    fillGrid(3);
    CSmartMenu chooser;
    chooser.Init(nullptr, &grid, L"Pick", 0);
    // Starts as true, so the test fails if the script never gets to read the grid.
    bool anySelected = true;
    Script<CSmartMenu>([&](CSmartMenu& c) {
        TestHarness::PumpUntilIdle();
        anySelected = grid.GetSelectedCellRange().IsValid();
        TestHarness::PressKey('5'); // a digit only clicks
        TestHarness::Tap(&c, IDCANCEL);
    });
    EXPECT_EQ(chooser.Run(), IDCANCEL);
    EXPECT_FALSE(anySelected);
    // The digit's click is the only sound of the whole run; opening and Cancel add none.
    EXPECT_EQ(app.sounds, std::vector<int>{6});
}

TEST_F(CSmartMenuTest, FitColumnsOnAnEmptyGridLeavesTheMargin) {
    grid.SetColumnCount(2);
    CSmartMenu chooser;
    chooser.Init(&owner, &grid, L"Pick", 0);
    chooser.m_fitColumns = 1;
    // Stretching is off, so the width comes from fitting alone. With no rows there is no text to
    // measure and only the margin of 24 remains.
    chooser.m_expandColumns = 0;
    int width = 0;
    Script<CSmartMenu>([&](CSmartMenu& c) {
        TestHarness::PumpUntilIdle();
        width = grid.GetColumnWidth(0);
        TestHarness::Tap(&c, IDCANCEL);
    });
    chooser.Run();
    EXPECT_EQ(width, 24);
}

} // namespace
